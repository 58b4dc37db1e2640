#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/date.hpp"
#include "core/watch/items/attention_item.hpp"

namespace quillmere {

// The act-now items of a pass to hand out for notification, in the given (overview) order, recording each in
// `notified`. Taken over the items in order:
//   - only act-now items, and only those not in `notified` yet;
//   - during quiet hours only incidents; the others are left unrecorded, so a later pass hands them out;
//   - an incident that came and went while the computer slept (its incident id in `whileAsleep`) is left
//     unrecorded;
//   - every other item is recorded under its id; a deadline dated before `now` that was recorded under its id
//     without the day (see shorterDeadlineID) has that older record dropped and is not handed out again.
std::vector<AttentionItem> selectNotify(const std::vector<AttentionItem>& items, std::set<std::string>& notified,
                                        const std::set<std::string>& whileAsleep, bool quiet, Date now);

// The incident id in an incident item's id ("incident:" + app + ":" + incident id): the id split at ":" into at
// most three pieces, empty pieces left out, the last piece keeping any further ":"; its last piece, none when
// it has no piece at all.
//   "incident:Shop:stripe:abc"  -> "stripe:abc"
//   "incident:Shop"             -> "Shop"
std::optional<std::string_view> incidentKeyOfItem(std::string_view itemID);

// A deadline item's id without its day (the last 11 characters, ":" + year-month-day), as ids were once
// recorded; none for an id of 11 characters or fewer.
//   "deadline:cert:shop.example.com:2026-03-01" -> "deadline:cert:shop.example.com"
std::optional<std::string_view> shorterDeadlineID(std::string_view itemID);

}  // namespace quillmere
