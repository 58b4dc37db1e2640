#pragma once

// The short lines of dated obligations, as the overview's coming-up list, the calendar and the tray panel show
// them.
//
//     short(gpt-4o retirement of "Notes")                  -> "gpt-4o retires · Notes"
//     merged({gpt-4o of Notes, gpt-4o of Pay}, false)      -> one deadline whose app reads "2 apps"
//     merged({gpt-4o of Notes, gpt-4o of Pay}, true)       -> one deadline whose app reads "Notes and Pay"

#include <string>
#include <vector>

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

}  // namespace quillmere::DeadlineText
