#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/stack/rules/model_mentions.hpp"

namespace quillmere {
namespace {

using Mentions = std::vector<std::string>;

TEST(ModelMentions, FindsTheVendorsModelNamesNormalisedInOrder) {
    struct Case {
        const char* text;
        const char* vendor;
        Mentions expected;
    };
    const Case cases[] = {
        {"Elevated errors on Opus 4.1 and Sonnet", "anthropic", {"opus 4.1", "sonnet"}},
        {"HAIKU 3.5, haiku3 and Fable 2", "anthropic", {"haiku 3.5", "haiku 3", "fable 2"}},
        {"Sonnet 4.5 then Sonnet 4.5 again", "anthropic", {"sonnet 4.5", "sonnet 4.5"}},  // duplicates kept
        {"Opus 4.1.2 and Opus 4.", "anthropic", {"opus 4.1", "opus 4"}},
        {"Magnumopus and Sonnets", "anthropic", {"sonnet"}},  // a word boundary before, none needed after
        {"Gemini 2.5 Flash Lite and gemini 2.0 FLASH-LITE", "gemini-api", {"gemini-2.5-flash-lite", "gemini-2.0-flash-lite"}},
        {"Gemini 2.5 Pro and Gemini 1.5 Flash", "google-cloud", {"gemini-2.5-pro", "gemini-1.5-flash"}},
        {"Gemini Pro and Gemini 2.5 Ultra", "gemini-api", {}},  // a version and a known tier are needed
        {"GPT-4o-mini, gpt-4.1-nano, o3-pro, O1 and o4-mini", "openai",
         {"gpt-4o-mini", "gpt-4.1-nano", "o3-pro", "o1", "o4-mini"}},
        {"GPT-5 and o2 and foo3", "openai", {"gpt-5"}},
        {"Opus 4.1 and GPT-4o", "openai", {"gpt-4o"}},  // only the incident vendor's family
        {"Opus 4.1 and GPT-4o", "acme", {}},
        {"Opus 4.1", "Anthropic", {}},  // vendor ids are compared exactly
        {"", "anthropic", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ModelMentions::find(c.text, c.vendor), c.expected);
    }
}

TEST(ModelMentions, MatchesModelIdsToMentions) {
    struct Case {
        const char* model;
        const char* mention;
        bool expected;
    };
    const Case cases[] = {
        {"claude-opus-4-1", "opus 4.1", true},             // by "opus-4-1"
        {"claude-opus-4-1-20250805", "opus 4.1", true},
        {"claude-3-5-sonnet", "sonnet 3.5", true},         // by "-3-5-sonnet"
        {"claude-3-5-sonnet-20241022", "sonnet 3.5", true},
        {"claude-sonnet-4-5", "sonnet", true},             // a family word alone names every version
        {"claude-sonnet-4-5", "opus 4.1", false},
        {"claude-sonnet-4-5", "sonnet 4", true},           // "sonnet-4" stands in "sonnet-4-5"
        {"claude-sonnet-4-5", "sonnet 3.5", false},
        {"claude-3-haiku-20240307", "haiku 3", true},
        {"claude-3-haiku-20240307", "haiku 3.5", false},
        {"claude-sonnet-4-5", "", false},
        {"claude-sonnet-4-5", "   ", false},
        {"claude-sonnet-4-5", "  sonnet   4.5 ", true},   // empty parts are dropped
        {"gpt-4o-2024-08-06", "gpt-4o", true},             // a dated snapshot
        {"gpt-4o", "gpt-4o", true},
        {"gpt-4o-0613", "gpt-4o", true},
        {"gpt-4o-mini", "gpt-4o", false},
        {"gpt-4o-2024-08-06", "gpt-4o-mini", false},
        {"gpt-4o", "gpt-4o-2024-08-06", false},
        {"gemini-2.5-flash-lite", "gemini-2.5-flash", false},
        {"gemini-2.5-flash-001", "gemini-2.5-flash", true},
        {"gemini-2.5-flash-lite-001", "gemini-2.5-flash", false},  // "-0" must follow the mention directly
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " / " + c.mention);
        EXPECT_EQ(ModelMentions::matches(c.model, c.mention), c.expected);
    }
}

TEST(ModelMentions, DisplaysModelIdsAsTheUserReadsThem) {
    struct Case {
        const char* model;
        const char* expected;
    };
    const Case cases[] = {
        {"claude-3-5-sonnet", "Sonnet 3.5"},
        {"claude-sonnet-4-5", "Sonnet 4.5"},
        {"claude-3-haiku-20240307", "Haiku 3.20240307"},  // the date is the second number
        {"claude-sonnet-4-5-20250929", "Sonnet 4.5"},     // only the first two numbers
        {"claude-opus", "Opus"},
        {"claude-opus-4", "Opus 4"},
        {"claude-OPUS--4", "Opus 4"},                     // capitalised; empty parts dropped
        {"claude-instant-v1-2", "Instant 2"},             // "v1" is no whole number
        {"claude-3-5", "claude-3-5"},                     // numbers only
        {"claude-", "claude-"},
        {"gpt-4o", "gpt-4o"},
        {"Claude-opus-4", "Claude-opus-4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        EXPECT_EQ(ModelMentions::display(c.model), c.expected);
    }
}

}  // namespace
}  // namespace quillmere
