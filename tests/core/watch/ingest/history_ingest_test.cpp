#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/watch/ingest/history_ingest.hpp"

namespace quillmere {
namespace {

using std::chrono::hours;
using std::chrono::seconds;

const Date start = *civilDate(2025, 3, 4, 9);

Incident incident(std::string id, std::string title, Date started, std::optional<Date> resolved = std::nullopt,
                  std::optional<std::string> url = std::nullopt) {
    Incident made;
    made.id = std::move(id);
    made.vendor = "acme";
    made.title = std::move(title);
    made.impact = Impact::minor;
    made.started = started;
    made.updated = resolved.value_or(started);
    made.resolved = resolved;
    made.url = std::move(url);
    return made;
}

WatchState stateWith(std::vector<Incident> incidents) {
    WatchState state;
    for (auto& one : incidents) state.incidents[one.id] = one;
    return state;
}

TEST(HistoryIngest, TheCopyTakenIsTheFirstInKeyOrderOfThoseWithTheLinkOrTheTitleAndOnlyALinkCopyIsClosed) {
    const Date end = start + hours(2);
    const std::string link = "https://stspg.io/1";
    struct Case {
        const char* name;
        std::vector<Incident> stored;
        Incident entry;
        // The key of the copy the entry joins instead of being stored; none when it is stored under its own id.
        std::optional<std::string> taken;
        // Whether the entry's end closes that copy (only a copy with the same link is closed).
        bool closed;
    };
    const std::vector<Case> cases = {
        {"of two like-linked copies the first key, closed",
         {incident("b", "Other", start, std::nullopt, link), incident("a", "Another", start + hours(1), std::nullopt, link)},
         incident("x", "Errors", start, end, link), "a", true},
        {"of two like-titled copies the first key, joined but not closed",
         {incident("b", "Errors", start), incident("a", "Errors", start + hours(1))},
         incident("x", "Errors", start, end), "a", false},
        {"a link copy after a title copy in key order",
         {incident("z", "Other", start - hours(5), std::nullopt, link), incident("c", "Errors", start)},
         incident("x", "Errors", start, end, link), "c", false},
        {"a link copy before a title copy in key order",
         {incident("a", "Other", start - hours(50), std::nullopt, link), incident("c", "Errors", start)},
         incident("x", "Errors", start, end, link), "a", true},
        {"a title copy exactly a day apart is another event",
         {incident("a", "Errors", start - hours(24)), incident("b", "Errors", start + hours(24))},
         incident("x", "Errors", start, end), std::nullopt, false},
        {"another vendor's copy is not looked at",
         {[] {
             Incident other = incident("a", "Errors", start);
             other.vendor = "other";
             return other;
         }()},
         incident("x", "Errors", start, end), std::nullopt, false},
        // Stored dates at the far edges of what a date holds: far apart, never wrapped round into close.
        {"a copy at the far future", {incident("a", "Errors", Date::max())}, incident("x", "Errors", Date::min(), end),
         std::nullopt, false},
        {"a copy at the far past", {incident("a", "Errors", Date::min())}, incident("x", "Errors", Date::max()),
         std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WatchState state = stateWith(c.stored);
        foldHistory(state, "acme", {c.entry});
        if (c.taken) {
            EXPECT_FALSE(state.incidents.contains(c.entry.id));
            for (const auto& copy : c.stored) {
                const bool closes = c.closed && copy.id == *c.taken;
                EXPECT_EQ(state.incidents.at(copy.id).resolved, closes ? std::optional(end) : std::nullopt) << copy.id;
            }
        } else {
            ASSERT_TRUE(state.incidents.contains(c.entry.id));
            EXPECT_EQ(state.incidents.at(c.entry.id).title, c.entry.title);
        }
    }
}

TEST(HistoryIngest, EntriesOfOneFeedFindTheCopiesStoredBeforeThemInTheSameFeed) {
    // The first entry is stored; the second, the same event under another code, ends it; the third, the same
    // title two days on, is an event of its own; the fourth, under the first's code, renames it there; the fifth
    // finds it under its new title.
    WatchState state;
    Incident renamed = incident("e1", "Degraded API", start - hours(1), start + hours(4));
    foldHistory(state, "acme",
                {incident("e1", "Errors", start), incident("e2", "Errors", start + hours(1), start + hours(3)),
                 incident("e3", "Errors", start + hours(48)), renamed,
                 incident("e4", "Degraded API", start, start + hours(5))});
    ASSERT_EQ(state.incidents.size(), 2u);
    EXPECT_EQ(state.incidents.at("e1").title, "Degraded API");
    EXPECT_EQ(state.incidents.at("e1").started, start - hours(1));
    // The fifth finds the first under its changed title, and the first ended before the fifth's end.
    EXPECT_EQ(state.incidents.at("e1").resolved, start + hours(4));
    EXPECT_FALSE(state.incidents.at("e3").resolved);
}

}  // namespace
}  // namespace quillmere
