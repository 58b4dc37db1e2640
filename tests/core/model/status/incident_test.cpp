#include <optional>
#include <string>
#include <unordered_set>

#include <gtest/gtest.h>

#include "core/model/status/incident.hpp"

namespace quillmere {
namespace {

Date hour(int h, int minute = 0) { return *civilDate(2024, 5, 1, h, minute); }

Incident sampleIncident() {
    return Incident{
        "stripe-abc",
        "stripe",
        "Elevated API errors",
        Impact::minor,
        hour(10),
        hour(12),
        hour(12, 5),
        {"API", "Dashboard"},
        {"eu-west-1"},
        {IncidentUpdate{hour(10, 15), "Investigating", "We are looking into it."},
         IncidentUpdate{hour(12), "Resolved", ""}},
        "https://status.example.com/incidents/abc",
        false,
        std::nullopt,
    };
}

Incident openIncident(Date started) {
    Incident incident = sampleIncident();
    incident.started = started;
    incident.resolved.reset();
    return incident;
}

Incident maintenance(Date started, std::optional<Date> until) {
    Incident incident = openIncident(started);
    incident.impact = Impact::maintenance;
    incident.isMaintenance = true;
    incident.scheduledUntil = until;
    return incident;
}

TEST(Incident, IsActiveFollowsResolvedThenScheduleThenStart) {
    Incident resolvedInFuture = sampleIncident();
    resolvedInFuture.started = hour(14);
    resolvedInFuture.resolved = hour(16);
    // A maintenance with a planned end that is also resolved: resolved wins.
    Incident resolvedMaintenance = maintenance(hour(10), hour(11));
    resolvedMaintenance.resolved = hour(13);

    struct Case {
        const char* label;
        Incident incident;
        Date moment;
        bool active;
    };
    const Case cases[] = {
        {"resolved later, started later too", resolvedInFuture, hour(13), true},
        {"resolved later, after start", resolvedInFuture, hour(15), true},
        {"at the moment of resolution", resolvedInFuture, hour(16), false},
        {"after resolution", resolvedInFuture, hour(17), false},
        {"resolved ignores the schedule", resolvedMaintenance, hour(12), true},
        {"maintenance before start", maintenance(hour(10), hour(11)), hour(9), false},
        {"maintenance at start", maintenance(hour(10), hour(11)), hour(10), true},
        {"maintenance inside window", maintenance(hour(10), hour(11)), hour(10, 30), true},
        {"maintenance at planned end", maintenance(hour(10), hour(11)), hour(11), false},
        {"maintenance without planned end", maintenance(hour(10), std::nullopt), hour(23), true},
        {"maintenance without planned end, before start", maintenance(hour(10), std::nullopt), hour(9), false},
        {"open incident before start", openIncident(hour(10)), hour(9), false},
        {"open incident at start", openIncident(hour(10)), hour(10), true},
        {"open incident long after", openIncident(hour(10)), *civilDate(2030, 1, 1), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.incident.isActive(c.moment), c.active);
    }
}

TEST(Incident, PlannedEndCountsOnlyForMaintenance) {
    Incident incident = openIncident(hour(10));
    incident.scheduledUntil = hour(11);
    EXPECT_TRUE(incident.isActive(hour(12)));
}

TEST(Incident, OverlapsCountsBothWindowEnds) {
    const Incident resolved = sampleIncident();  // 10:00 to 12:00
    const Incident open = openIncident(hour(10));
    struct Case {
        const char* label;
        const Incident& incident;
        Date from;
        Date to;
        bool overlaps;
    };
    const Case cases[] = {
        {"window ends at start", resolved, hour(8), hour(10), true},
        {"window ends before start", resolved, hour(8), hour(9, 59), false},
        {"window starts at resolution", resolved, hour(12), hour(14), true},
        {"window starts after resolution", resolved, hour(12, 1), hour(14), false},
        {"window inside", resolved, hour(11), hour(11, 30), true},
        {"window around", resolved, hour(1), hour(23), true},
        {"open, window ends at start", open, hour(8), hour(10), true},
        {"open, window far later", open, *civilDate(2030, 1, 1), *civilDate(2030, 1, 2), true},
        {"open, window before", open, hour(8), hour(9), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.incident.overlaps(c.from, c.to), c.overlaps);
    }
    Incident scheduled = maintenance(hour(10), hour(11));
    EXPECT_TRUE(scheduled.overlaps(hour(13), hour(14))) << "the planned end is not consulted";
}

TEST(Incident, IsResolvedWheneverResolvedIsPresent) {
    Incident incident = sampleIncident();
    EXPECT_TRUE(incident.isResolved());
    incident.resolved = *civilDate(2099, 1, 1);
    EXPECT_TRUE(incident.isResolved());
    incident.resolved.reset();
    EXPECT_FALSE(incident.isResolved());
}

TEST(Incident, ClosingSetsResolvedAndUpdatedAndKeepsEverythingElse) {
    const Incident open = maintenance(hour(9), hour(11));
    const Incident closed = open.closed(hour(13, 30));
    EXPECT_EQ(closed.resolved, hour(13, 30));
    EXPECT_EQ(closed.updated, hour(13, 30));
    Incident expected = open;
    expected.resolved = hour(13, 30);
    expected.updated = hour(13, 30);
    EXPECT_EQ(closed, expected);
    // Closing an already resolved incident moves its end too.
    EXPECT_EQ(sampleIncident().closed(hour(8)).resolved, hour(8));
}

TEST(Incident, RoundTripsThroughJson) {
    Incident withoutOptionals = openIncident(hour(10));
    withoutOptionals.url.reset();
    withoutOptionals.updates.clear();
    for (const auto& incident : {sampleIncident(), withoutOptionals, maintenance(hour(10), hour(11))}) {
        const auto text = json::encodeText(incident);
        ASSERT_TRUE(text.ok());
        const auto back = json::decodeText<Incident>(*text);
        ASSERT_TRUE(back.ok()) << back.error().description();
        EXPECT_EQ(*back, incident);
    }
}

TEST(Incident, EncodesEveryFieldUnderItsNameAndLeavesOutAbsentOptionals) {
    Incident incident = openIncident(hour(10));
    incident.url.reset();
    incident.updates = {IncidentUpdate{hour(10, 15), "Investigating", "Looking."}};
    EXPECT_EQ(*json::encodeText(incident),
              R"({"components":["API","Dashboard"],"id":"stripe-abc","impact":2,"isMaintenance":false,)"
              R"("locations":["eu-west-1"],"started":"2024-05-01T10:00:00Z","title":"Elevated API errors",)"
              R"("updated":"2024-05-01T12:05:00Z","updates":[{"stage":"Investigating","text":"Looking.",)"
              R"("time":"2024-05-01T10:15:00Z"}],"vendor":"stripe"})");
}

TEST(Incident, DecodingRequiresEveryNonOptionalKey) {
    const auto full = encodeValue(sampleIncident());
    for (const char* key : {"id", "vendor", "title", "impact", "started", "updated", "components", "locations",
                            "updates", "isMaintenance"}) {
        SCOPED_TRACE(key);
        auto missing = full;
        missing.erase(key);
        EXPECT_FALSE(json::decode<Incident>(missing).ok());
    }
    for (const char* key : {"resolved", "url", "scheduledUntil"}) {
        SCOPED_TRACE(key);
        auto absent = full;
        absent.erase(key);
        EXPECT_TRUE(json::decode<Incident>(absent).ok());
        auto null = full;
        null[key] = nullptr;
        const auto decoded = json::decode<Incident>(null);
        ASSERT_TRUE(decoded.ok());
        EXPECT_EQ(json::encode(*decoded)->contains(key), false);
    }
    auto badImpact = full;
    badImpact["impact"] = 4;
    EXPECT_FALSE(json::decode<Incident>(badImpact).ok());
    auto badUpdate = full;
    badUpdate["updates"][0].erase("text");
    EXPECT_FALSE(json::decode<Incident>(badUpdate).ok());
    auto extra = full;
    extra["shortlink"] = "https://stspg.io/x";
    EXPECT_TRUE(json::decode<Incident>(extra).ok());
}

TEST(Incident, EqualityAndHashingCoverEveryField) {
    const Incident base = sampleIncident();
    std::vector<Incident> variants;
    const auto vary = [&](auto change) {
        Incident copy = base;
        change(copy);
        variants.push_back(copy);
    };
    vary([](Incident& i) { i.id = "other"; });
    vary([](Incident& i) { i.vendor = "other"; });
    vary([](Incident& i) { i.title = "other"; });
    vary([](Incident& i) { i.impact = Impact::major; });
    vary([](Incident& i) { i.started = hour(9); });
    vary([](Incident& i) { i.resolved.reset(); });
    vary([](Incident& i) { i.updated = hour(13); });
    vary([](Incident& i) { i.components.pop_back(); });
    vary([](Incident& i) { i.locations.clear(); });
    vary([](Incident& i) { i.updates[1].text = "Fixed."; });
    vary([](Incident& i) { i.url.reset(); });
    vary([](Incident& i) { i.isMaintenance = true; });
    vary([](Incident& i) { i.scheduledUntil = hour(11); });

    std::unordered_set<std::size_t> hashes{std::hash<Incident>{}(base)};
    for (std::size_t index = 0; index < variants.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_NE(variants[index], base);
        hashes.insert(std::hash<Incident>{}(variants[index]));
    }
    EXPECT_EQ(hashes.size(), variants.size() + 1);
    EXPECT_EQ(std::hash<Incident>{}(sampleIncident()), std::hash<Incident>{}(base));
}

}  // namespace
}  // namespace quillmere
