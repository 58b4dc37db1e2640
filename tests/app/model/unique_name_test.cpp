#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/model/unique_name.hpp"
#include "support/watched_app.hpp"

namespace quillmere {
namespace {

std::vector<WatchedApp> appsNamed(const std::vector<std::string>& names) {
    std::vector<WatchedApp> apps;
    for (const auto& name : names) apps.push_back(testing::watchedApp("ID-" + name, name));
    return apps;
}

TEST(UniqueName, TrimsReplacesSeparatorsAndNumbersTakenNames) {
    struct Case {
        const char* proposal;
        std::vector<std::string> taken;
        const char* expected;
    };
    const Case cases[] = {
        {"  Site  ", {}, "Site"},
        {"\tSite\t", {}, "Site"},
        {"a:b", {}, "a\u2013b"},
        {"a|b", {}, "a\u2013b"},
        {"svc|Shop|stripe", {}, "svc\u2013Shop\u2013stripe"},
        {"Site", {"Site", "Site 2"}, "Site 3"},
        {"Site", {"Site 2"}, "Site"},
        {"Site", {"site"}, "Site"},
        {"", {}, "My app"},
        {"   ", {"My app"}, "My app 2"},
        {"\u00a0Caf\u00e9\u3000", {}, "Caf\u00e9"},
        {"Two\nlines ", {}, "Two\nlines"},
        {"\nSite", {}, "\nSite"},
        {"  a : b  ", {"a \u2013 b"}, "a \u2013 b 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proposal);
        EXPECT_EQ(uniqueName(c.proposal, appsNamed(c.taken)), c.expected);
    }
}

}  // namespace
}  // namespace quillmere
