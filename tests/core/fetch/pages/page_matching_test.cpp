#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/fetch/pages/page_matching.hpp"

namespace quillmere::PageReaders {
namespace {

TEST(PageMatching, GroupsGiveEveryMatchWithUnsetGroupsEmpty) {
    const auto regex = text::Regex::builtIn(R"((\w+)=(\d+)?)");
    EXPECT_EQ(groups(regex, "a=1 b= c=3"),
              (std::vector<std::vector<std::string>>{{"a=1", "a", "1"}, {"b=", "b", ""}, {"c=3", "c", "3"}}));
    EXPECT_TRUE(groups(regex, "nothing").empty());
    EXPECT_EQ(first(regex, "x b= c=3"), (std::vector<std::string>{"b=", "b", ""}));
    EXPECT_EQ(first(regex, "!!"), std::nullopt);
}

TEST(PageMatching, JsPrefixCutsInUtf16Units) {
    struct Case {
        const char* text;
        std::size_t count;
        const char* expected;
    };
    const Case cases[] = {
        {"hello", 10, "hello"},
        {"hello", 5, "hello"},
        {"hello", 2, "he"},
        {"hello", 0, ""},
        {"ab😀c", 4, "ab😀"},
        {"ab😀c", 3, "ab\uFFFD"},  // the cut splits the surrogate pair
        {"ab😀c", 2, "ab"},
        {"é", 1, "é"},
        {"", 3, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(c.count));
        EXPECT_EQ(jsPrefix(c.text, c.count), c.expected);
    }
}

TEST(PageMatching, ParseDateReadsTheStatedDay) {
    struct Case {
        const char* text;
        std::optional<ParsedDate> expected;
    };
    const Case cases[] = {
        {"", std::nullopt},
        {"n/a", std::nullopt},
        {"  N/A \n", std::nullopt},
        {"NA", std::nullopt},
        {"TBD", std::nullopt},
        {"2026-03-05", ParsedDate{"2026-03-05", "exact"}},
        {"Retires 2026-13-45 (tentative)", ParsedDate{"2026-13-45", "exact"}},  // any two digits pass
        {"March 5, 2026 — was 2026-01-02", ParsedDate{"2026-01-02", "exact"}},  // an ISO day anywhere wins
        {"March 5, 2026", ParsedDate{"2026-03-05", "exact"}},
        {"March 5 2026", ParsedDate{"2026-03-05", "exact"}},
        {"5 March 2026", ParsedDate{"2026-03-05", "exact"}},
        {"september 30, 2027", ParsedDate{"2027-09-30", "exact"}},
        {"Sept 30, 2027", std::nullopt},  // no abbreviations
        {"June 99, 2026", ParsedDate{"2026-06-99", "exact"}},
        // Month-first wins over day-first; a month-first match on a non-month word gives nothing.
        {"Around 5 March 2026", ParsedDate{"2026-03-05", "exact"}},
        {"Shutdown 5, 2026 or 5 March 2026", std::nullopt},
        {"No earlier than June 1, 2026", ParsedDate{"2026-06-01", "not-before"}},
        {"2026-06-01 (not sooner than)", ParsedDate{"2026-06-01", "not-before"}},
        {"June 1, 2026 or later", ParsedDate{"2026-06-01", "or-later"}},
        {"June 1, 2026 OR LATER, no earlier than", ParsedDate{"2026-06-01", "not-before"}},
        {"June 1, 1999", std::nullopt},
        {"1999-12-31", std::nullopt},
        {"june 05, 2025", ParsedDate{"2025-06-05", "exact"}},
        {"June 2025", std::nullopt},
        {"Jun 5, 2025", std::nullopt},
        {"Version 3 2025 and 5 June 2025", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseDate(c.text), c.expected);
    }
}

}  // namespace
}  // namespace quillmere::PageReaders
