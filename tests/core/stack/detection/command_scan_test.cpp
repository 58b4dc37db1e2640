/*
 * Checks commandHits, which runs every command rule of a RuleBook over a given text. Each rule
 * found becomes a hit naming the vendor, the trimmed command in backquotes and a line number
 * looked up in a second, whole-file text. Hits follow catalogue and rule order, and matching is
 * case sensitive.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/stack/detection/command_scan.hpp"

namespace quillmere {
namespace {

Catalogue commandCatalogue() {
    Vendor fly;
    fly.id = "hostco";
    fly.name = "HostCo";
    fly.category = "hosting";
    // Both commands carry surrounding whitespace, and the expected details show it trimmed, so
    // "hostctl " becomes `hostctl`.
    fly.detect.commands = std::vector<std::string>{"  hostctl deploy\t", "hostctl "};
    Vendor other;
    other.id = "edge";
    other.name = "Edge";
    other.category = "hosting";
    other.detect.commands = std::vector<std::string>{"deploy"};
    Catalogue catalogue;
    catalogue.vendors = {fly, other};
    return catalogue;
}

TEST(CommandScan, NotesEveryMatchingRuleInRuleOrderWithTrimmedDetail) {
    const RuleBook rules(commandCatalogue());
    const std::string text = "#!/bin/sh\nset -e\n  hostctl deploy\t--remote\n";
    const auto hits = commandHits(rules, text, text);
    const std::vector<CommandHit> expected = {
        {ServiceRef::vendor("hostco"), "`hostctl deploy`", 3},
        {ServiceRef::vendor("hostco"), "`hostctl`", 3},
        {ServiceRef::vendor("edge"), "`deploy`", 3},
    };
    EXPECT_EQ(hits, expected);
}

TEST(CommandScan, ScansOnlyTheGivenTextButTakesLinesFromTheWholeFile) {
    const RuleBook rules(commandCatalogue());
    // The manifest names "deploy" in its description on line 2; the scripts use it on line 5.
    const std::string whole = "{\n  \"description\": \"deploy helper\",\n  \"scripts\": {\n    \"build\": \"tsc\",\n"
                              "    \"ship\": \"deploy --prod\"\n  },\n  \"notes\": \"hostctl \"\n}\n";
    // No hostco rule matches here, since "hostctl " appears only in the notes, outside the scanned
    // text.
    const auto hits = commandHits(rules, "tsc\ndeploy --prod", whole);
    const std::vector<CommandHit> expected = {{ServiceRef::vendor("edge"), "`deploy`", 2}};
    EXPECT_EQ(hits, expected);
}

TEST(CommandScan, GivesNoLineWhenTheWholeTextLacksThePattern) {
    const RuleBook rules(commandCatalogue());
    // The scanned text holds "deploy" but the whole text does not, so the hit is kept with no line
    // rather than dropped.
    const auto hits = commandHits(rules, "deploy", "something else");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].line, std::nullopt);
}

TEST(CommandScan, IsCaseSensitiveAndFindsNothingWithoutCommandRules) {
    EXPECT_TRUE(commandHits(RuleBook(commandCatalogue()), "HOSTCTL DEPLOY", "HOSTCTL DEPLOY").empty());
    EXPECT_TRUE(commandHits(RuleBook(Catalogue{}), "hostctl deploy", "hostctl deploy").empty());
}

}  // namespace
}  // namespace quillmere
