#include <algorithm>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/sem_ver.hpp"

namespace quillmere {
namespace {

struct ReadCase {
    const char* text;
    std::optional<SemVer> expected;
};

TEST(SemVer, ReadsVersionsOutOfLooseText) {
    const ReadCase cases[] = {
        {"1.2.3", SemVer{1, 2, 3, ""}},
        {"^1.2.3", SemVer{1, 2, 3, ""}},
        {"~1.2.3", SemVer{1, 2, 3, ""}},
        {">=1.2.3", SemVer{1, 2, 3, ""}},
        {"v1.2.3", SemVer{1, 2, 3, ""}},
        {" = 1.2.3 ", SemVer{1, 2, 3, ""}},
        {"\t^1.2.3\t", SemVer{1, 2, 3, ""}},
        {"~> 2.1", SemVer{2, 1, 0, ""}},
        {">=1.0.0 <2.0.0", SemVer{1, 0, 0, ""}},
        {"1.x || 2.x", SemVer{1, 0, 0, ""}},
        {"^1.2.3 || 2.x", SemVer{1, 2, 3, ""}},
        {"1.2.3.4", SemVer{1, 2, 3, ""}},
        {"release-2024.10", SemVer{2024, 10, 0, ""}},
        {"V1.2", SemVer{1, 2, 0, ""}},
        {"7", SemVer{7, 0, 0, ""}},
        {"Release 3.0 is out", SemVer{3, 0, 0, ""}},
        {"007.010", SemVer{7, 10, 0, ""}},
        {"latest", std::nullopt},
        {"*", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"x.y.z", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SemVer::parse(c.text), c.expected);
    }
}

TEST(SemVer, KeepsOnlyLabelsThatNamePrereleases) {
    const ReadCase cases[] = {
        {"2.3.4-beta.1", SemVer{2, 3, 4, "beta.1"}},
        {"1.2.3-RC1", SemVer{1, 2, 3, "RC1"}},
        {"1.0.0-Alpha", SemVer{1, 0, 0, "Alpha"}},
        {"1.0.0-preview.3", SemVer{1, 0, 0, "preview.3"}},
        {"1.0.0-canary.20240101", SemVer{1, 0, 0, "canary.20240101"}},
        {"1.0.0-next.4", SemVer{1, 0, 0, "next.4"}},
        {"1.0.0-dev", SemVer{1, 0, 0, "dev"}},
        {"1.0.0-prerelease", SemVer{1, 0, 0, "prerelease"}},
        {"1.2-beta", SemVer{1, 2, 0, "beta"}},
        {"1.2.3-ubuntu1", SemVer{1, 2, 3, ""}},
        {"1.2.3-1", SemVer{1, 2, 3, ""}},
        {"1.2.3-final", SemVer{1, 2, 3, ""}},
        {"1.2.3-xbeta", SemVer{1, 2, 3, ""}},
        {"1.2.3+build.5", SemVer{1, 2, 3, ""}},
        {"1.2.3-beta+build.5", SemVer{1, 2, 3, "beta"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto read = SemVer::parse(c.text);
        EXPECT_EQ(read, c.expected);
        if (read && c.expected) {
            EXPECT_EQ(read->isPrerelease(), !c.expected->pre.empty());
        }
    }
}

TEST(SemVer, SkipsNumberPiecesTooLargeForAnInteger) {
    const ReadCase cases[] = {
        {"12345678901234567890.4", SemVer{4, 0, 0, ""}},
        {"1.99999999999999999999.3", SemVer{1, 3, 0, ""}},
        {"9223372036854775807.1", SemVer{9223372036854775807, 1, 0, ""}},
        {"9223372036854775808", std::nullopt},
        {"99999999999999999999-beta", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SemVer::parse(c.text), c.expected);
    }
}

TEST(SemVer, StripRangeRemovesOperatorsButKeepsTheRest) {
    const std::pair<const char*, const char*> cases[] = {
        {"^1.2.3 || 2.x", "1.2.3"},
        {"  >= 1.0.0 <2.0.0  ", "1.0.0 <2.0.0"},
        {"~> 2.1", "2.1"},
        {"v1.2.3", "1.2.3"},
        {"V1.2.3", "V1.2.3"},
        {"vv^^1", "1"},
        {"1.2.3\n", "1.2.3\n"},
        {"|| 2.x", ""},
        {"", ""},
        // A "v" with a combining mark is a different character and stays.
        {"v\xCC\x88" "1.0", "v\xCC\x88" "1.0"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(SemVer::stripRange(text), expected);
    }
}

TEST(SemVer, OrdersPrereleasesBeforeTheirReleaseAndNumbersByValue) {
    const std::vector<std::string> ascending = {
        "1.0.0-alpha", "1.0.0-alpha.1", "1.0.0-beta", "1.0.0-beta.2", "1.0.0-beta.10", "1.0.0-rc.1",
        "1.0.0",       "1.0.1",         "1.9.0",      "1.10.0",       "2.0.0-RC1",     "2.0.0",
        "10.0.0",
    };
    std::vector<SemVer> versions;
    for (const auto& text : ascending) {
        const auto read = SemVer::parse(text);
        ASSERT_TRUE(read) << text;
        versions.push_back(*read);
    }
    for (std::size_t i = 0; i < versions.size(); ++i) {
        for (std::size_t j = 0; j < versions.size(); ++j) {
            SCOPED_TRACE(ascending[i] + " vs " + ascending[j]);
            EXPECT_EQ(versions[i] < versions[j], i < j);
            EXPECT_EQ(versions[i] == versions[j], i == j);
        }
    }
}

TEST(SemVer, ComparesLabelsWithDigitRunsByValue) {
    const auto version = [](const char* pre) { return SemVer{1, 0, 0, pre}; };
    EXPECT_LT(version("beta.9"), version("beta.10"));
    EXPECT_LT(version("beta.99999999999999999999"), version("beta.100000000000000000000"));
    EXPECT_LT(version("RC1"), version("beta"));  // case-sensitive: upper case sorts first
    EXPECT_LT(version("beta"), version("beta.1"));
    // Equal in the order, yet different values.
    EXPECT_FALSE(version("beta.01") < version("beta.1"));
    EXPECT_FALSE(version("beta.1") < version("beta.01"));
    EXPECT_NE(version("beta.01"), version("beta.1"));
    // Two releases with equal numbers are not less than each other.
    EXPECT_FALSE((SemVer{1, 2, 3, ""} < SemVer{1, 2, 3, ""}));
}

TEST(SemVer, DescribesItselfAsItsTextForm) {
    EXPECT_EQ((SemVer{1, 2, 3, "rc.1"}).description(), "1.2.3-rc.1");
    EXPECT_EQ((SemVer{2, 0, 0, ""}).description(), "2.0.0");
    EXPECT_EQ(SemVer::parse("~> 2.1")->description(), "2.1.0");
}

TEST(SemVer, CodesWithItsFieldNamesAndHashesEqualValuesAlike) {
    const SemVer version{1, 2, 3, "beta.1"};
    const auto text = json::encodeText(version);
    ASSERT_TRUE(text.ok());
    EXPECT_EQ(*text, R"({"major":1,"minor":2,"patch":3,"pre":"beta.1"})");
    const auto back = json::decodeText<SemVer>(*text);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(*back, version);
    EXPECT_FALSE(json::decodeText<SemVer>(R"({"major":1,"minor":2,"patch":3})").ok());

    const std::unordered_set<SemVer> set = {version, SemVer{1, 2, 3, "beta.1"}, SemVer{1, 2, 3, ""}};
    EXPECT_EQ(set.size(), 2u);
}

}  // namespace
}  // namespace quillmere
