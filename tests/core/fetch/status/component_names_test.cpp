#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/fetch/status/component_names.hpp"

namespace quillmere {
namespace {

using Names = std::vector<std::string>;

TEST(ComponentNames, FindsEveryNameATextMentionsEvenInsideOrAtTheEndOfAnother) {
    const StatusParser::ComponentNames matcher({"API Gateway", "API", "Gateway", "way", "Git", "Git LFS", "LFS",
                                                "CI", "Gitea", "API"});
    struct Case {
        std::string text;
        Names expected;
    };
    const std::vector<Case> cases = {
        // Names that overlap, nest or end together are each found; a name listed twice is given twice.
        {"API Gateway errors", {"API Gateway", "API", "Gateway", "API"}},
        {"Git LFS slow", {"Git", "Git LFS", "LFS"}},
        {"Gitea down", {"Gitea"}},
        // A letter on either side hides a name, anything else does not.
        {"APIs and Gateways", {}},
        {"(API)-Gateway_way", {"API", "Gateway", "way", "API"}},
        {"GitLFS", {}},
        {"CI", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(matcher.in(c.text), c.expected);
    }
}

TEST(ComponentNames, OneMatcherAnswersForManyNamesAndTexts) {
    Names known;
    for (int index = 0; index < 2000; ++index) known.push_back("Region " + std::to_string(index));
    const StatusParser::ComponentNames matcher(known);
    for (int index = 0; index < 2000; index += 97) {
        const std::string name = "Region " + std::to_string(index);
        // "Region 1" is inside "Region 10" only where a digit, not a letter, follows.
        Names expected;
        for (const auto& candidate : known) {
            if (name.starts_with(candidate)) expected.push_back(candidate);
        }
        EXPECT_EQ(matcher.in("Outage in " + name + " resolved"), expected) << name;
    }
}

}  // namespace
}  // namespace quillmere
