/*
 * Tests the Deadlines factories that turn gathered facts into Deadline values. models matches each
 * model use against retirement rows, and runtimes matches runtime versions against lifecycle
 * cycles. certificate and domain each build one deadline from the details given, and apple keeps
 * dated requirement entries still ahead of a given moment. Day-only dates become noon UTC. A
 * missing match or unreadable text yields no deadline rather than an error, and the isDatedAlias
 * and isManaged helpers behind these choices are tested on their own.
 */
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/stack/deadlines/deadlines.hpp"

namespace quillmere {
namespace {

using Locations = std::vector<CodeLocation>;

// Matches the noon UTC time the factories give to day-only dates, so expected deadlines compare
// equal.
Date noon(int year, int month, int day) { return *civilDate(year, month, day, 12); }

// Fills the two remaining RetirementRow fields with an empty optional and a fixed source key,
// which readerAddress turns into the deadline's source.
RetirementRow row(std::string model, std::optional<std::string> retires, std::optional<std::string> qualifier = {},
                  std::optional<std::string> replacement = {}) {
    return RetirementRow{std::move(model), std::move(retires), std::move(qualifier), std::move(replacement),
                         std::nullopt, "openai"};
}

// Maps a row's source key to the address a deadline records as its source; any other key gives the
// empty string.
std::string readerAddress(std::string_view source) {
    return source == "openai" ? "https://platform.openai.com/docs/deprecations" : "";
}

const Locations modelPlaces{{"src/ai/chat.ts", 12}, {"src/ai/summary.ts", 4}};

// The deadline's fields that vary between cases, on one line.
std::string described(const Deadline& deadline) {
    std::string text = deadline.subject + " " + iso8601(deadline.date) + " " + deadline.qualifier;
    if (deadline.replacement) text += " -> " + *deadline.replacement;
    return text;
}

// An exact-id row with a readable day wins wherever it sits; otherwise the first dated-alias row
// with a day is used. The deadline's subject stays the base model name, and a missing qualifier
// becomes "exact". No deadline comes from an unreadable day, a longer id that is not a dated
// alias, or an empty row list.
TEST(Deadlines, ModelRetirementComesFromTheExactRowElseADatedAlias) {
    struct Case {
        const char* name;
        std::vector<RetirementRow> rows;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"an exact row", {row("gpt-4o", "2026-03-31", "not-before", "gpt-4.1")},
         "gpt-4o 2026-03-31T12:00:00Z not-before -> gpt-4.1"},
        {"no qualifier counts as exact", {row("gpt-4o", "2026-03-31")}, "gpt-4o 2026-03-31T12:00:00Z exact"},
        {"an exact row without a day gives way to a dated alias",
         {row("gpt-4o", std::nullopt), row("gpt-4o-2024-05-13", "2026-03-31", "or-later", "gpt-4.1")},
         "gpt-4o 2026-03-31T12:00:00Z or-later -> gpt-4.1"},
        {"an exact row wins over an alias before it",
         {row("gpt-4o-2024-05-13", "2026-01-15", "exact", "gpt-4.1"), row("gpt-4o", "2026-06-30", "exact", "gpt-5")},
         "gpt-4o 2026-06-30T12:00:00Z exact -> gpt-5"},
        {"the first alias with a day", {row("gpt-4o-2024-05-13", std::nullopt), row("gpt-4o-2024-08-06", "2026-02-01")},
         "gpt-4o 2026-02-01T12:00:00Z exact"},
        {"a longer model id is not an alias", {row("gpt-4o-mini", "2026-03-31")}, std::nullopt},
        {"a retirement day that does not read", {row("gpt-4o", "31 March 2026")}, std::nullopt},
        {"no rows", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case offers one model use, so at most one deadline may come back and it is compared
        // through described.
        const auto deadlines = Deadlines::models({ModelUse{"gpt-4o", modelPlaces}}, "Notes", c.rows, readerAddress);
        std::optional<std::string> found;
        if (deadlines.size() == 1) found = described(deadlines[0]);
        EXPECT_LE(deadlines.size(), 1u);
        EXPECT_EQ(found, c.expected);
    }
}

// A use with no matching row produces nothing, the output follows the order of the uses, evidence
// is the use's places, and a row without a replacement leaves replacement empty.
TEST(Deadlines, ModelRetirementCarriesTheAppTheSourceAndThePlaces) {
    const std::vector<RetirementRow> rows{row("gpt-4o", "2026-03-31", "exact", "gpt-4.1"),
                                          row("claude-3-opus-20240229", "2026-01-05")};
    const std::vector<ModelUse> uses{ModelUse{"gpt-4o", modelPlaces}, ModelUse{"gpt-3.5-turbo", {{"a.py", 1}}},
                                     ModelUse{"claude-3-opus-20240229", {{"b.py", 2}}}};
    const auto deadlines = Deadlines::models(uses, "Notes", rows, readerAddress);
    ASSERT_EQ(deadlines.size(), 2u);
    EXPECT_EQ(deadlines[0], (Deadline{DeadlineKind::modelRetirement, "Notes", "gpt-4o", noon(2026, 3, 31), "exact",
                                      "https://platform.openai.com/docs/deprecations", modelPlaces, "gpt-4.1", false}));
    EXPECT_EQ(deadlines[0].id(), "modelRetirement:Notes:gpt-4o");
    EXPECT_EQ(deadlines[1].subject, "claude-3-opus-20240229") << "uses keep their order";
    EXPECT_EQ(deadlines[1].replacement, std::nullopt);
}

// A dated alias is the base, a hyphen and a zero-padded YYYY-MM-DD day whose year starts with 20,
// with nothing after it. A suffix, one-digit month, missing hyphen, missing day, or a base that is
// only a prefix of the real base all fail.
TEST(Deadlines, DatedAliasIsTheBaseAndADayOfThisCentury) {
    struct Case {
        const char* candidate;
        bool expected;
    };
    const Case cases[] = {
        {"gpt-4o-2024-05-13", true},  {"gpt-4o-2099-12-31", true},   {"gpt-4o-mini", false},
        {"gpt-4o-1999-01-01", false}, {"gpt-4o-2024-05-13-x", false}, {"gpt-4o-2024-5-13", false},
        {"gpt-4o2024-05-13", false},  {"gpt-4o", false},              {"gpt-4o-", false},
        {"gpt-4-2024-05-13", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Deadlines::isDatedAlias("gpt-4o", c.candidate), c.expected) << c.candidate;
    }
}

TEST(Deadlines, RuntimeEndsOncePerCycleWithTheFirstUseAsEvidence) {
    const std::map<std::string, std::vector<Lifecycle>> lifecycles{
        {"nodejs", {Lifecycle{"22", "2024-04-24", "2027-04-30", {}}, Lifecycle{"20", "2023-04-18", "2026-04-30", {}},
                    Lifecycle{"18", "2022-04-19", std::nullopt, {}}}},
        {"python", {Lifecycle{"3.12", {}, "2028-10-31", {}}, Lifecycle{"3.9", {}, "31/10/2025", {}}}},
        {"ruby", {}},
    };
    const std::map<std::string, std::string> names{{"nodejs", "Node.js"}};
    const std::map<std::string, std::string> sources{{"nodejs", "https://endoflife.date/api/nodejs.json"}};
    const std::vector<RuntimeUse> uses{
        {"nodejs", "20.11.1", ".nvmrc", std::nullopt},
        {"nodejs", "20.9", "Dockerfile", 1},
        {"nodejs", "22", "package.json", 7},
        {"nodejs", "18.19.0", "web/.nvmrc", std::nullopt},  // a cycle without an end
        {"nodejs", "latest", "ci.yml", 3},                   // a version that does not read
        {"python", "3.12.4", "pyproject.toml", 5},
        {"python", "3.9", "runtime.txt", 1},                 // an end that does not read
        {"ruby", "3.3.0", ".ruby-version", 1},               // no lifecycle rows
        {"go", "1.22", "go.mod", 3},                         // not read at all
    };
    const auto deadlines = Deadlines::runtimes(uses, "Shop", lifecycles, names, sources);
    // Of nine uses only cycles 20, 22 and 3.12 produce deadlines.
    ASSERT_EQ(deadlines.size(), 3u);
    EXPECT_EQ(deadlines[0], (Deadline{DeadlineKind::runtimeEnd, "Shop", "Node.js 20", noon(2026, 4, 30), "exact",
                                      "https://endoflife.date/api/nodejs.json", {{".nvmrc", 1}}, std::nullopt, false}));
    EXPECT_EQ(deadlines[1].subject, "Node.js 22");
    EXPECT_EQ(deadlines[1].evidence, (Locations{{"package.json", 7}}));
    // Without a sources entry the source is the empty string, and the end day still lands at noon
    // UTC.
    EXPECT_EQ(deadlines[2].subject, "python 3.12") << "the id stands in for a missing name";
    EXPECT_EQ(deadlines[2].source, "");
    EXPECT_EQ(deadlines[2].date, noon(2028, 10, 31));
}

TEST(Deadlines, CertificateRenewsItselfForAManagedIssuer) {
    const Date expires = *civilDate(2026, 5, 1, 8, 30, 15);
    const auto deadline = Deadlines::certificate("shop.example.com", "Shop", expires, "R10");
    EXPECT_EQ(deadline, (Deadline{DeadlineKind::certificate, "Shop", "shop.example.com", expires, "exact",
                                  "https://shop.example.com", {}, std::nullopt, true}));
    EXPECT_FALSE(Deadlines::certificate("shop.example.com", std::nullopt, expires, "DigiCert Global G2").renewsItself);
    // With no app the id uses "*".
    EXPECT_EQ(Deadlines::certificate("shop.example.com", std::nullopt, expires, "E5").id(),
              "certificate:*:shop.example.com");
}

// Short issuer names count only when they are the whole string, in exact case and with no extra
// digits: "r3", "R100", "WX1", a bare "R" and a short name at the end of a longer one all fail.
// Long names need their exact case and an ASCII apostrophe; the typographic apostrophe and a
// lower-case fragment fail, as do an unlisted issuer and the empty string.
TEST(Deadlines, ManagedIssuersByNameOrByTheWholeShortName) {
    struct Case {
        const char* issuer;
        bool expected;
    };
    const Case cases[] = {
        {"R3", true},
        {"R10", true},
        {"R11", true},
        {"E5", true},
        {"WR1", true},
        {"WE1", true},
        {"YR2", true},
        {"YE1", true},
        {"Let's Encrypt Authority X3", true},
        {"Google Trust Services", true},
        {"Amazon RSA 2048 M02", true},
        {"Cloudflare Inc ECC CA-3", true},
        {"Example CA R3", false},
        {"R100", false},
        {"r3", false},
        {"WX1", false},
        {"R", false},
        {"Let\u2019s Encrypt", false},
        {"amazon", false},
        {"DigiCert Global G2", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Deadlines::isManaged(c.issuer), c.expected) << c.issuer;
}

// A domain deadline's source is the registration service base plus "/domain/" and the name. The
// registrar travels in the replacement field, and the time of day is kept as given.
TEST(Deadlines, DomainRegistrationNamesItsRegistrarAndItsRecord) {
    const Date expires = *civilDate(2027, 1, 9, 23, 59, 59);
    const auto deadline = Deadlines::domain("example.com", std::nullopt, expires, "Gandi SAS");
    EXPECT_EQ(deadline, (Deadline{DeadlineKind::domain, std::nullopt, "example.com", expires, "exact",
                                  "https://rdap.org/domain/example.com", {}, "Gandi SAS", false}));
    EXPECT_EQ(deadline.id(), "domain:*:example.com");

    // The first DeadlineSources field is the registration base and the second the base for
    // appleRequirement entries. Without a registrar replacement stays empty, and the app is
    // carried through.
    const auto elsewhere = Deadlines::domain("example.co.uk", "Shop", expires, std::nullopt,
                                             DeadlineSources{"https://rdap.example.net", "https://developer.apple.com"});
    EXPECT_EQ(elsewhere.source, "https://rdap.example.net/domain/example.co.uk");
    EXPECT_EQ(elsewhere.replacement, std::nullopt);
    EXPECT_EQ(elsewhere.app, "Shop");
}

TEST(Deadlines, DomainDeadlineUsesTheRegistrationServiceTheDomainReaderAsks) {
    // The default registration base must equal the one DomainServices uses by default, so the
    // recorded source is the same service the domain lookup queries.
    EXPECT_EQ(DeadlineSources{}.registration, DomainServices{}.registration);
}

// Each entry's day is placed at noon UTC, and the entry is kept only while that moment is strictly
// after now. An entry whose last flag is true is dropped even when its day is ahead; false and
// absent are treated alike. An unreadable day is dropped, and kept entries follow input order.
TEST(Deadlines, AppleRequirementsStillAheadOfNow) {
    const std::vector<ReaderEntry> entries{
        {"2026-10-28", "Today's requirement", {}, std::nullopt, std::nullopt},
        {"2026-10-29", "Tomorrow's requirement", {}, std::nullopt, false},
        {"2026-12-01", "Marked past", {}, std::nullopt, true},
        {"2026-10-27", "Yesterday's requirement", {}, std::nullopt, std::nullopt},
        {"28 October 2026", "Unreadable day", {}, std::nullopt, std::nullopt},
    };
    struct Case {
        const char* name;
        Date now;
        std::vector<std::string> subjects;
    };
    const Case cases[] = {
        {"before noon UTC today's entry is kept", *civilDate(2026, 10, 28, 11, 59, 59),
         {"Today's requirement", "Tomorrow's requirement"}},
        {"at noon UTC it is dropped", noon(2026, 10, 28), {"Tomorrow's requirement"}},
        {"after noon UTC it is dropped", *civilDate(2026, 10, 28, 15), {"Tomorrow's requirement"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> subjects;
        for (const auto& deadline : Deadlines::apple(entries, c.now)) subjects.push_back(deadline.subject);
        EXPECT_EQ(subjects, c.subjects);
    }
    // The kept deadline has no app, qualifier "exact", no evidence and a source built from the
    // default base.
    const auto deadlines = Deadlines::apple(entries, *civilDate(2026, 10, 28, 15));
    ASSERT_EQ(deadlines.size(), 1u);
    EXPECT_EQ(deadlines[0],
              (Deadline{DeadlineKind::appleRequirement, std::nullopt, "Tomorrow's requirement", noon(2026, 10, 29),
                        "exact", "https://developer.apple.com/news/upcoming-requirements/", {}, std::nullopt, false}));
    EXPECT_EQ(deadlines[0].id(), "appleRequirement:*:Tomorrow's requirement");
    // On 2026-01-01 every readable, unflagged entry is still ahead, and the fixed path is appended
    // to the second DeadlineSources field to form the source.
    EXPECT_EQ(Deadlines::apple(entries, noon(2026, 1, 1), DeadlineSources{"https://rdap.org", "https://apple.test"})
                  .front()
                  .source,
              "https://apple.test/news/upcoming-requirements/");
}

}  // namespace
}  // namespace quillmere
