#pragma once

#include <string>

#include "core/model/calendar.hpp"
#include "core/model/catalogue/catalogue.hpp"
#include "core/model/date.hpp"

namespace quillmere::Lines {

// The catalogue's line in the settings window:
//   serial 12, published "2027-09-05T09:00:00Z", now in 2027  -> "Version 12, updated 5 Sept"
//   serial 12, published in another year                      -> "Version 12, updated 5 Sept 2026"
//   serial 12, no readable published date                     -> "Version 12"
//   serial 0 or none                                          -> "Built in"
// The day is the publication's day in `calendar` (the user's current one).
std::string serviceList(const Catalogue& catalogue, Date now, const Calendar& calendar);

}  // namespace quillmere::Lines
