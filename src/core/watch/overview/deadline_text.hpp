#pragma once

// The short lines of dated obligations, as the overview's coming-up list, the calendar and the tray panel show
// them.
//
//     short(gpt-4o retirement of "Notes")                  -> "gpt-4o retires · Notes"
//     asRead(the same, its page failing since 8 Dec)        -> "gpt-4o retires · Notes · as read on 8 Dec; couldn't
//                                                             be read since"
//     merged({gpt-4o of Notes, gpt-4o of Pay}, false)      -> one deadline whose app reads "2 apps"
//     merged({gpt-4o of Notes, gpt-4o of Pay}, true)       -> one deadline whose app reads "Notes and Pay"

#include <string>
#include <vector>

#include "core/model/calendar.hpp"
#include "core/model/date.hpp"
#include "core/stack/deadlines/deadline.hpp"

namespace quillmere::DeadlineText {

// Folds the same obligation shared by several apps into one: deadlines of the same kind and subject on the
// same UTC day become the first of them, in the order the keys first come up. When two or more of them name an
// app, the kept one names all those apps (`names`) or counts them ("3 apps") and carries all their evidence;
// otherwise it is kept as it stands.
std::vector<Deadline> merged(const std::vector<Deadline>& deadlines, bool names);

// One line of text for a deadline: its subject and what happens to it, with the app for retirements and
// runtime ends.
std::string shortLine(const Deadline& deadline);

// The short line followed, for a date kept from an earlier reading, by how it was read (Lines::deadlineReading).
std::string asRead(const Deadline& deadline, Date now, const Calendar& calendar);

}  // namespace quillmere::DeadlineText
