#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "core/stack/rules/change_rules.hpp"

namespace quillmere {
namespace {

using Names = std::vector<std::string>;
using Places = std::vector<CodeLocation>;

// A release body as a GitHub release renders it: a breaking section of two items, then features.
constexpr const char* breakingNotes =
    "<h2>What's Changed</h2>\n"
    "<h3>\u26A0 BREAKING CHANGES</h3>\n"
    "<ul>\n"
    "<li>Removed <code>fetchUser()</code> in favour of <code>loadUser</code> (<a "
    "href=\"https://github.com/acme/sdk/pull/812\">#812</a>)</li>\n"
    "<li>The <code>legacyMode</code> option was dropped entirely</li>\n"
    "</ul>\n"
    "<h3>Features</h3>\n"
    "<ul>\n<li>Added a retry option to every request</li>\n</ul>\n";
constexpr const char* firstLine = "Removed fetchUser() in favour of loadUser ( #812 )";
constexpr const char* secondLine = "The legacyMode option was dropped entirely";

// Notes without a single breaking line.
constexpr const char* quietNotes =
    "<h3>Features</h3>\n<ul>\n<li>The session token flow changed for apps that sign in twice</li>\n"
    "<li>Faster uploads on slow connections</li>\n</ul>\n";

ChangeEntry entry(std::string html, std::optional<std::string> version, bool isPackage = true) {
    ChangeEntry made;
    made.id = "acme-sdk@" + version.value_or("none");
    made.service = ServiceRef::vendor("acme");
    if (isPackage) made.package = "npm:@acme/sdk";
    made.version = std::move(version);
    made.title = "v" + made.version.value_or("");
    made.html = std::move(html);
    return made;
}

ChangeEntry serviceEntry(std::string html) { return entry(std::move(html), std::nullopt, false); }

// The verdict's word and what it carries, on one line, so a failing case shows all of it.
std::string described(const ChangeVerdict& verdict) {
    std::string text(verdict.word());
    if (const auto* breaks = std::get_if<ChangeVerdict::BreaksYou>(&verdict.value)) {
        text += " | " + breaks->quote + " | " + breaks->symbol + " |";
        for (const auto& place : breaks->at) text += " " + place.description();
    } else if (const auto* look = std::get_if<ChangeVerdict::NeedsLook>(&verdict.value)) {
        text += " | " + look->reason;
    } else {
        text += " | " + std::get<ChangeVerdict::DoesntTouch>(verdict.value).reason;
    }
    return text;
}

const Places twoPlaces{{"src/api/users.ts", 14}, {"src/screens/Profile.tsx", 3}};

TEST(ChangeRules, AppAlreadyOnTheVersionIsNotTouchedWhateverTheNotesSay) {
    struct Case {
        const char* name;
        const char* current;
        const char* version;
        const char* expected;
    };
    const Case cases[] = {
        {"the same version", "2.3.1", "2.3.1", "Doesn't touch you | Shop is on 2.3.1 already"},
        {"an older entry", "2.3.1", "2.3.0", "Doesn't touch you | Shop is on 2.3.1 already"},
        {"a pre-release of the app's version", "2.3.1", "2.3.1-beta.1", "Doesn't touch you | Shop is on 2.3.1 already"},
        {"the app's version as its description", "^v2.3.1-rc.2", "v2.3.0",
         "Doesn't touch you | Shop is on 2.3.1-rc.2 already"},
        {"numbers compare as numbers", "2.10.0", "2.9.4", "Doesn't touch you | Shop is on 2.10.0 already"},
        {"a newer entry goes on to the notes", "2.3.1", "2.3.2",
         "Breaks you | Removed fetchUser() in favour of loadUser ( #812 ) | fetchUser | src/api/users.ts:14 "
         "src/screens/Profile.tsx:3"},
        {"the release of the app's pre-release goes on", "2.3.1-rc.2", "2.3.1",
         "Breaks you | Removed fetchUser() in favour of loadUser ( #812 ) | fetchUser | src/api/users.ts:14 "
         "src/screens/Profile.tsx:3"},
        {"an app version that does not read goes on", "latest", "2.3.2",
         "Breaks you | Removed fetchUser() in favour of loadUser ( #812 ) | fetchUser | src/api/users.ts:14 "
         "src/screens/Profile.tsx:3"},
    };
    const SymbolLocations found{{"fetchUser", twoPlaces}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto assessment = ChangeRules::assess(entry(breakingNotes, c.version), "Shop", c.current, {}, found);
        EXPECT_EQ(described(assessment.verdict), c.expected);
        EXPECT_EQ(assessment.quotes, (Names{firstLine, secondLine})) << "quotes are kept in every branch";
    }
}

TEST(ChangeRules, BreaksYouOnlyWhenASymbolOfAQuoteHasPlacesInTheCode) {
    struct Case {
        const char* name;
        SymbolLocations found;
        const char* expected;
    };
    const Case cases[] = {
        {"two places of the first line's symbol", {{"fetchUser", twoPlaces}},
         "Breaks you | Removed fetchUser() in favour of loadUser ( #812 ) | fetchUser | src/api/users.ts:14 "
         "src/screens/Profile.tsx:3"},
        {"a symbol mapped to no places does not break",
         {{"fetchUser", {}}},
         "Needs a look | It says \u201CRemoved fetchUser() in favour of loadUser ( #812 )\u201D. Quillmere found no "
         "use of it in Shop's code."},
        {"the second symbol of the first line", {{"loadUser", {{"lib/session.ts", 9}}}},
         "Breaks you | Removed fetchUser() in favour of loadUser ( #812 ) | loadUser | lib/session.ts:9"},
        {"the second line", {{"legacyMode", {{"lib/client.ts", 2}}}},
         "Breaks you | The legacyMode option was dropped entirely | legacyMode | lib/client.ts:2"},
        {"quotes are tried in order before the map's order",
         {{"legacyMode", {{"lib/client.ts", 2}}}, {"loadUser", {{"lib/session.ts", 9}}}},
         "Breaks you | Removed fetchUser() in favour of loadUser ( #812 ) | loadUser | lib/session.ts:9"},
        {"a symbol of no quote does not break", {{"retry", {{"lib/client.ts", 5}}}},
         "Needs a look | It says \u201CRemoved fetchUser() in favour of loadUser ( #812 )\u201D. Quillmere found no "
         "use of it in Shop's code."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto assessment = ChangeRules::assess(entry(breakingNotes, "3.0.0"), "Shop", "2.9.0", {}, c.found);
        EXPECT_EQ(described(assessment.verdict), c.expected);
    }
}

TEST(ChangeRules, QuotesWithoutAUseAreWordedBySearchAndByPackage) {
    struct Case {
        const char* name;
        bool isPackage;
        std::optional<SymbolLocations> found;
        const char* expected;
    };
    const Case cases[] = {
        {"package, searched, nothing found", true, SymbolLocations{},
         "Needs a look | It says \u201CRemoved fetchUser() in favour of loadUser ( #812 )\u201D. Quillmere found no "
         "use of it in Shop's code."},
        {"package, not searched", true, std::nullopt,
         "Needs a look | It says \u201CRemoved fetchUser() in favour of loadUser ( #812 )\u201D. Quillmere hasn't "
         "read Shop's code to check."},
        {"service, searched, nothing found", false, SymbolLocations{},
         "Doesn't touch you | It says \u201CRemoved fetchUser() in favour of loadUser ( #812 )\u201D, and nothing "
         "in Shop's code uses it"},
        {"service, searched, only empty places", false, SymbolLocations{{"fetchUser", {}}},
         "Doesn't touch you | It says \u201CRemoved fetchUser() in favour of loadUser ( #812 )\u201D, and nothing "
         "in Shop's code uses it"},
        {"service, not searched", false, std::nullopt,
         "Doesn't touch you | It says \u201CRemoved fetchUser() in favour of loadUser ( #812 )\u201D; Quillmere "
         "hasn't read Shop's code to check"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto change = entry(breakingNotes, "3.0.0", c.isPackage);
        const auto assessment = ChangeRules::assess(change, "Shop", "2.9.0", {}, c.found);
        EXPECT_EQ(described(assessment.verdict), c.expected);
        EXPECT_EQ(assessment.change, change);
        EXPECT_EQ(assessment.app, "Shop");
    }
}

TEST(ChangeRules, WithoutQuotesOnlyAMajorVersionNeedsALook) {
    struct Case {
        const char* name;
        std::optional<std::string> version;
        std::optional<std::string_view> current;
        const char* expected;
    };
    const Case cases[] = {
        {"a newer major", "2.0.0", "1.9.0", "Needs a look | A major version: Shop is on 1, this is 2."},
        {"majors compare as numbers", "v10.0.0", "9.12.3", "Needs a look | A major version: Shop is on 9, this is 10."},
        {"the same major", "2.4.0", "2.1.0", "Doesn't touch you | No breaking lines in it"},
        {"an older major is caught as already on it", "1.0.0", "2.1.0", "Doesn't touch you | Shop is on 2.1.0 already"},
        {"no app version", "2.0.0", std::nullopt, "Doesn't touch you | No breaking lines in it"},
        {"an app version that does not read", "2.0.0", "main", "Doesn't touch you | No breaking lines in it"},
        {"no entry version", std::nullopt, "1.9.0", "Doesn't touch you | Nothing in it names code Shop uses"},
        {"an entry version that does not read", "nightly", "1.9.0",
         "Doesn't touch you | Nothing in it names code Shop uses"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto assessment = ChangeRules::assess(entry(quietNotes, c.version), "Shop", c.current, {}, std::nullopt);
        EXPECT_EQ(described(assessment.verdict), c.expected);
        EXPECT_TRUE(assessment.quotes.empty());
    }
}

TEST(ChangeRules, CallerQuotesCountOnlyWhenTheyStandInTheNotesAndAddSomethingNew) {
    struct Case {
        const char* name;
        const char* html;
        Names offered;
        Names quotes;
    };
    const Case cases[] = {
        {"a quote standing in the notes", quietNotes, {"the session token flow changed"},
         {"the session token flow changed"}},
        {"11 characters once normalised are too few", quietNotes, {"token flow-ch"}, {}},
        {"12 characters are enough", quietNotes, {"Token flow cha"}, {"Token flow cha"}},
        {"a quote the notes do not hold", quietNotes, {"the session token flow was removed"}, {}},
        {"case, spacing and punctuation do not matter", quietNotes, {"SESSION-TOKEN  flow, changed!"},
         {"SESSION-TOKEN  flow, changed!"}},
        {"a quote contained in a breaking line adds nothing", breakingNotes, {"fetchUser() in favour of loadUser"},
         {firstLine, secondLine}},
        {"a quote contained in an earlier caller quote adds nothing", quietNotes,
         {"the session token flow changed for apps", "token flow changed", "Faster uploads on slow"},
         {"the session token flow changed for apps", "Faster uploads on slow"}},
        {"a quote containing an earlier one is still added", quietNotes,
         {"token flow changed", "the session token flow changed for apps"},
         {"token flow changed", "the session token flow changed for apps"}},
        {"the same quote twice is kept once", quietNotes, {"Faster uploads on slow", "faster uploads on slow"},
         {"Faster uploads on slow"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto assessment = ChangeRules::assess(serviceEntry(c.html), "Shop", std::nullopt, c.offered, std::nullopt);
        EXPECT_EQ(assessment.quotes, c.quotes);
    }
}

TEST(ChangeRules, ACallerQuoteIsTheFirstQuoteWhenTheNotesHaveNoBreakingLine) {
    const auto assessment =
        ChangeRules::assess(serviceEntry(quietNotes), "Shop", std::nullopt, {"The session token flow changed"},
                            SymbolLocations{});
    EXPECT_EQ(described(assessment.verdict),
              "Doesn't touch you | It says \u201CThe session token flow changed\u201D, and nothing in Shop's code uses it");
}

TEST(ChangeRules, SymbolsOfAQuoteComeFromItsLineSpansThenItsText) {
    const std::vector<BreakingLine> lines{
        {"Removed fetchUser() in favour of loadUser", {"fetchUser()", "loadUser"}},
        {"Renamed `ApiClient` to `HttpClient`", {"ApiClient", "HttpClient"}},
    };
    struct Case {
        const char* name;
        const char* quote;
        Names expected;
    };
    const Case cases[] = {
        {"a whole line", "Removed fetchUser() in favour of loadUser", {"fetchUser", "loadUser"}},
        {"part of a line, compared normalised", "FETCHUSER in favour", {"fetchUser", "loadUser"}},
        {"Pascal case names only from spans", "Renamed ApiClient to HttpClient", {"ApiClient", "HttpClient"}},
        {"no line holds it: the text alone", "Call reset() instead of init_client", {"reset", "init_client"}},
        {"no line and no code", "Nothing here is shaped like code", {}},
        {"spans first, then the quote's own names", "in favour of load_user",
         {"fetchUser", "loadUser", "load_user"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChangeRules::symbols(c.quote, lines), c.expected);
    }
}

TEST(ChangeRules, SymbolsOfAnEntryCoverItsLinesThenEveryStandingCallerQuote) {
    const std::string notes = std::string(breakingNotes) +
                              "<p>Removed the resetclient helper and the old login flags</p>\n"
                              "<p>Sessions now call refreshToken() on their own when they expire</p>\n";
    struct Case {
        const char* name;
        Names offered;
        Names expected;
    };
    const Case cases[] = {
        {"the lines alone", {}, {"fetchUser", "loadUser", "legacyMode"}},
        {"a standing quote outside the lines adds its names",
         {"Sessions now call refreshToken() on their own"},
         {"fetchUser", "loadUser", "legacyMode", "refreshToken"}},
        {"a quote contained in a line is still searched", {"removed the resetClient() helper"},
         {"fetchUser", "loadUser", "legacyMode", "resetClient"}},
        {"a quote not in the notes adds nothing", {"Call dropTables() before upgrading"},
         {"fetchUser", "loadUser", "legacyMode"}},
        {"names already found are not repeated", {"The legacyMode option was dropped"},
         {"fetchUser", "loadUser", "legacyMode"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChangeRules::symbols(serviceEntry(notes), c.offered), c.expected);
    }
}

TEST(ChangeRules, AContainedCallerQuoteIsNotJudgedThoughItsNamesWereSearched) {
    const auto notes = serviceEntry("<p>Removed the resetclient helper and the old login flags</p>");
    const Names offered{"removed the resetClient() helper"};
    ASSERT_EQ(ChangeRules::symbols(notes, offered), Names{"resetClient"});
    const auto assessment =
        ChangeRules::assess(notes, "Shop", std::nullopt, offered, SymbolLocations{{"resetClient", {{"app.ts", 4}}}});
    EXPECT_EQ(assessment.quotes, Names{"Removed the resetclient helper and the old login flags"});
    EXPECT_EQ(described(assessment.verdict),
              "Doesn't touch you | It says \u201CRemoved the resetclient helper and the old login flags\u201D, and "
              "nothing in Shop's code uses it");
}

}  // namespace
}  // namespace quillmere
