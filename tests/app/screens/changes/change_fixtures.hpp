#pragma once

// Small change groups for the changes screen's tests: releases of one package for the app "Shop", dated in UTC,
// read in a time zone fourteen hours ahead of it, so a release at noon UTC falls on the next day there.

#include <optional>
#include <string>
#include <vector>

#include "core/model/calendar.hpp"
#include "core/model/date.hpp"
#include "core/watch/overview/change_group.hpp"

namespace quillmere::testing {

inline const Calendar farEast = *Calendar::inZone("Pacific/Kiritimati");
// 29 October 2026, 05:00 on the far-east calendar.
inline const Date changesNow = *civilDate(2026, 10, 28, 15);

// A date at noon UTC: the next day on the far-east calendar.
inline Date noonUtc(int year, int month, int day) { return *civilDate(year, month, day, 12); }

inline ChangeAssessment release(const std::string& version, std::optional<Date> date, ChangeVerdict verdict,
                                std::vector<std::string> quotes = {}, std::optional<std::string> url = std::nullopt) {
    ChangeEntry entry;
    entry.id = "npm:stripe:v" + version;
    entry.service = ServiceRef::vendor("stripe");
    entry.package = "npm:stripe";
    entry.version = version;
    entry.title = "stripe v" + version;
    entry.date = date;
    entry.url = std::move(url);
    return ChangeAssessment{std::move(entry), "Shop", std::move(verdict), std::move(quotes)};
}

// A group of the package "npm:stripe" of the vendor "stripe" with the verdict of its first release.
inline ChangeGroup changeGroup(std::vector<ChangeAssessment> releases, std::optional<std::string> current,
                               std::optional<std::string> latest, std::string id = "Shop|npm:stripe") {
    ChangeGroup group;
    group.id = std::move(id);
    group.app = "Shop";
    group.service = ServiceRef::vendor("stripe");
    group.title = "stripe";
    group.package = "npm:stripe";
    group.current = std::move(current);
    group.latest = std::move(latest);
    group.verdict = releases.front().verdict;
    group.releases = std::move(releases);
    return group;
}

inline ChangeVerdict breaks(std::vector<CodeLocation> at = {{"src/pay.ts", 10}}) {
    return ChangeVerdict::breaksYou("Removed Stripe.charge()", "Stripe.charge", std::move(at));
}

}  // namespace quillmere::testing
