/*
 * Checks the sample snapshot Demo hands out and the sample code search over it. Each call must
 * give a fresh, equal copy. The copy must hold the sample at its present moment, and the release
 * notes and the one sample source file must keep their exact bytes. Demo::search is held to
 * whole-name, case-sensitive, literal matching over that file. It lists each line once per symbol,
 * leaves out symbols it does not find, and finds code only for the app named exactly "Brambleton".
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/watch/sample/demo.hpp"

namespace quillmere {
namespace {

using Lines = std::vector<int>;

// Emptying parts of one snapshot must leave later snapshots untouched, so snapshot() cannot hand
// out shared, mutable state.
TEST(Demo, EverySnapshotIsANewEqualCopy) {
    auto first = Demo::snapshot();
    const auto second = Demo::snapshot();
    EXPECT_EQ(first, second);

    first.apps.pop_back();
    first.state.incidents.clear();
    first.observations.clear();
    EXPECT_EQ(Demo::snapshot(), second);
}

TEST(Demo, SnapshotHoldsTheSampleAtItsPresentMoment) {
    const auto demo = Demo::snapshot();
    EXPECT_EQ(demo.now, *civilDate(2026, 10, 28, 15));
    EXPECT_EQ(demo.state.lastTick, demo.now);
    EXPECT_EQ(demo.state.lastGood, demo.now);

    std::vector<std::string> names;
    for (const auto& app : demo.apps) {
        names.push_back(app.name);
        // With no domains or endpoints, the sample has nothing to give domain readings or health
        // checks, which matches the empty domains and checks below.
        EXPECT_TRUE(app.domains.empty() && app.endpoints.empty()) << app.name;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Brambleton", "Wrenmoor Photo", "Cobbleway", "Dunnacott"}));
    EXPECT_EQ(demo.apps[1].id, "demo-wrenmoor");

    // Five incidents, all over before the present; two releases of one SDK, newest first; one retirement
    // row for each of two readers; one runtime's cycle; nothing failing, asleep, checked or notified.
    EXPECT_EQ(demo.state.statuses.size(), 8u);
    EXPECT_EQ(demo.state.incidents.size(), 5u);
    // Every sample incident is resolved, started before it was resolved, and resolved before the
    // present moment.
    for (const auto& [id, incident] : demo.state.incidents) {
        ASSERT_TRUE(incident.resolved) << id;
        EXPECT_LT(incident.started, *incident.resolved) << id;
        EXPECT_LT(*incident.resolved, demo.now) << id;
    }
    ASSERT_EQ(demo.state.changes.size(), 1u);
    const auto& releases = demo.state.changes.begin()->second;
    ASSERT_EQ(releases.size(), 2u);
    EXPECT_EQ(releases[0].version, "23.0.1");
    EXPECT_EQ(releases[1].version, "23.0.0");
    // Newest first: the release at index 0 has the later date.
    EXPECT_GT(releases[0].date, releases[1].date);
    EXPECT_EQ(demo.state.retirements.size(), 2u);
    EXPECT_EQ(demo.state.lifecycles.at("nodejs"),
              (std::vector<Lifecycle>{Lifecycle{"22", "2024-04-24", "2027-04-30", "2024-10-29"}}));
    EXPECT_TRUE(demo.state.whileAsleep.empty() && demo.state.readerEntries.empty() && demo.state.domains.empty() &&
                demo.state.checks.empty() && demo.state.failing.empty() && demo.state.notified.empty());
    EXPECT_FALSE(demo.state.offline);
    EXPECT_EQ(demo.observations.size(), 2u);
}

TEST(Demo, ReleaseNotesAndSampleRouteKeepTheirExactBytes) {
    const auto demo = Demo::snapshot();
    const auto& notes = demo.state.changes.begin()->second[1].html;
    // The release notes must stay exactly 415 bytes on a single line.
    EXPECT_EQ(notes.size(), 415u);
    EXPECT_EQ(std::count(notes.begin(), notes.end(), '\n'), 0);
    // Both warning signs carry the emoji presentation selector.
    EXPECT_NE(notes.find("<li>\xE2\x9A\xA0\xEF\xB8\x8F Remove Stripe.constructEventWithoutVerification."),
              std::string::npos);
    EXPECT_NE(notes.find("<li>\xE2\x9A\xA0\xEF\xB8\x8F Drop support for Node 18."), std::string::npos);
    // The patch release carries no notes at all.
    EXPECT_TRUE(demo.state.changes.begin()->second[0].html.empty());

    // Demo::code() maps an app name to its files, and each file path to its text.
    ASSERT_EQ(Demo::code().size(), 1u);
    const auto& files = Demo::code().at("Brambleton");
    ASSERT_EQ(files.size(), 1u);
    const auto& route = files.at("src/routes/webhooks.ts");
    EXPECT_EQ(route.size(), 460u);
    EXPECT_EQ(std::count(route.begin(), route.end(), '\n'), 12);
    EXPECT_NE(route.back(), '\n');
    // code() returns a reference to the same object on every call.
    EXPECT_EQ(&Demo::code(), &Demo::code());
}

TEST(Demo, SearchFindsWholeNamesCaseSensitivelyOncePerLine) {
    const std::string route = "src/routes/webhooks.ts";
    // Collects the line numbers found for one symbol, checking that each one lies in the route
    // file; at() throws if the symbol has no entry at all.
    const auto lines = [&](const SymbolLocations& found, const std::string& symbol) {
        Lines numbers;
        for (const auto& location : found.at(symbol)) {
            EXPECT_EQ(location.file, route);
            numbers.push_back(location.line);
        }
        return numbers;
    };
    struct Case {
        const char* symbol;
        Lines lines;  // empty: no entry at all
    };
    const Case cases[] = {
        {"Stripe.constructEventWithoutVerification", {10}},
        {"Stripe", {1, 4, 10}},
        {"stripe", {1, 4, 11}},  // twice on line 11 (a dash ends a name), listed once
        {"constructEvent", {11}},
        {"payload", {8, 10, 11}},
        {"env", {2, 4, 9, 11}},
        {"STRIPE_SECRET", {}},      // only part of a longer name
        {"constructEventWithout", {}},
        {"webhooks.constructEvent", {11}},
        {"req.headers.get(", {11}},  // metacharacters are taken literally
        {"(payload)", {}},  // a letter stands right before it
        {"Handle", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.symbol);
        const auto found = Demo::search("Brambleton", {c.symbol});
        // An empty expected list means the symbol must not appear in the result at all, not appear
        // with an empty list.
        if (c.lines.empty()) {
            EXPECT_TRUE(found.empty());
        } else {
            ASSERT_EQ(found.size(), 1u);
            EXPECT_EQ(lines(found, c.symbol), c.lines);
        }
    }

    // Unknown, repeated and empty symbols are passed together. Only the two found symbols get
    // entries, and the repeated "Stripe" still lists each line once.
    const auto several = Demo::search("Brambleton", {"Stripe", "missing", "stripe", "Stripe", ""});
    EXPECT_EQ(several.size(), 2u);
    EXPECT_EQ(lines(several, "Stripe"), (Lines{1, 4, 10}));
    EXPECT_EQ(lines(several, "stripe"), (Lines{1, 4, 11}));

    // App names match exactly and case-sensitively; an app id such as "demo-brambleton" is not a
    // name, and Dunnacott has no sample code.
    for (const char* app : {"Dunnacott", "brambleton", "", "demo-brambleton"}) {
        SCOPED_TRACE(app);
        EXPECT_TRUE(Demo::search(app, {"Stripe", "receive"}).empty());
    }
}

}  // namespace
}  // namespace quillmere
