#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/fetch/status/status_parser.hpp"
#include "core/fetch/status/status_fixtures.hpp"

namespace quillmere {
namespace {

using test_support::readOk;
using test_support::statusFixture;

VendorStatus statusOf(const std::string& body) { return readOk(StatusParser::page("acme", body)); }

TEST(PageStatus, ReadsAnAllClearHeadingWhateverItsMarkupAndCase) {
    const auto status = statusOf(statusFixture("all_clear_page.html"));
    EXPECT_EQ(status.vendor, "acme");
    EXPECT_TRUE(status.understood);
    EXPECT_EQ(status.description, "All systems operational");
    EXPECT_EQ(status.indicator, Impact::none);
    EXPECT_TRUE(status.components.empty());
    EXPECT_TRUE(status.incidents.empty());
    EXPECT_FALSE(status.listsIncidents);
}

TEST(PageStatus, KnowsFourAllClearSentences) {
    struct Case {
        std::string body;
        bool understood;
    };
    const Case cases[] = {
        {"<h2>ALL SYSTEMS OPERATIONAL</h2>", true},
        {"<p>Good news: all services are online.</p>", true},
        {"<div>All systems are operational</div>", true},
        {"<div>All services&nbsp;operational</div>", true},
        {"<p>Some systems are degraded</p>", false},
        {"<p>All systems go</p>", false},
        {"<p>All systems</p><p>operational</p>", true},
        {"All-systems operational", false},
        {"", false},
        {"\xFF\xFE not text", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const auto status = statusOf(c.body);
        EXPECT_EQ(status.understood, c.understood);
        EXPECT_EQ(status.description, c.understood ? std::optional<std::string>("All systems operational") : std::nullopt);
        EXPECT_EQ(status.indicator, Impact::none);  // never an outage, only the presence of an all-clear
        EXPECT_FALSE(status.listsIncidents);
    }
}

}  // namespace
}  // namespace quillmere
