#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/fetch/status/status_parser.hpp"
#include "core/fetch/status/status_fixtures.hpp"

namespace quillmere {
namespace {

using test_support::readOk;
using test_support::statusFixture;

VendorStatus statusOf(const std::string& body) { return readOk(StatusParser::page("acme", body)); }

// The outage page with pieces of its markup put differently, each as another vendor would write it.
std::string outagePageWith(const std::vector<std::pair<std::string_view, std::string_view>>& changes) {
    std::string page = statusFixture("outage_page.html");
    for (const auto& [from, to] : changes) {
        const auto at = page.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) page.replace(at, from.size(), to);
    }
    return page;
}

struct PageCase {
    const char* label;
    std::string body;
    bool understood;
    // When not understood, the headline quoted instead.
    std::optional<std::string> headline;
};

void expectReadings(const std::vector<PageCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto status = statusOf(c.body);
        EXPECT_EQ(status.understood, c.understood);
        const std::optional<std::string> description =
            c.understood ? std::optional<std::string>("All systems operational") : c.headline;
        EXPECT_EQ(status.description, description);
        EXPECT_EQ(status.indicator, Impact::none);
        EXPECT_TRUE(status.incidents.empty());
    }
}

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

TEST(PageStatus, OnlyThePagesOwnWordingUnderAnUntroubledFirstHeadingIsAnAllClear) {
    struct Case {
        const char* label;
        std::string body;
        // The description: "All systems operational" when understood, else the headline quoted.
        std::optional<std::string> description;
        bool understood;
    };
    const std::string allClear = "All systems operational";
    const Case cases[] = {
        // A single-page status page during an outage: its scripts, styles, templates and noscript fallback carry
        // every sentence it may show, and a past incident ends "all systems are operational".
        {"an outage page", statusFixture("outage_page.html"), "Partial outage", false},
        {"the all-clear only in a script", "<h1>Acme status</h1><p>Investigating errors.</p>"
         "<script>const strings = {ok: \"All systems operational\"};</script>", "Acme status", false},
        {"the all-clear only in a script of capital letters", "<h1>Acme status</h1>"
         "<SCRIPT type=\"text/javascript\">var ok = 'All services operational';</SCRIPT>", "Acme status", false},
        {"the all-clear only in JSON data", "<h1>Acme status</h1><script id=\"__NEXT_DATA__\" "
         "type=\"application/json\">{\"ok\":\"All services are online\"}</script>", "Acme status", false},
        {"the all-clear only in a style", "<h1>Acme status</h1><style>.ok::after{content:\"All systems "
         "operational\"}</style>", "Acme status", false},
        {"the all-clear only in a template", "<h1>Acme status</h1><template><p>All systems operational</p>"
         "</template>", "Acme status", false},
        {"the all-clear only in a noscript fallback", "<h1>Acme status</h1><noscript>All systems are "
         "operational</noscript>", "Acme status", false},
        // The first heading names trouble: an all-clear further down speaks of the past.
        {"a degraded heading over a resolved incident", "<h1>Degraded performance</h1><h3>API errors</h3><p>Resolved: "
         "all systems are operational.</p>", "Degraded performance", false},
        {"a major outage heading", "<h2>Major Outage</h2><p>All systems operational since 09:00 in Europe.</p>",
         "Major Outage", false},
        {"a maintenance heading", "<h1>Scheduled maintenance in progress</h1><p>All services operational "
         "otherwise.</p>", "Scheduled maintenance in progress", false},
        {"an outages heading", "<h1>Outages</h1><p>All systems operational</p>", "Outages", false},
        // Still all clear: the sentence is the page's own, and its first heading names no trouble.
        {"the all-clear page", statusFixture("all_clear_page.html"), allClear, true},
        {"an all-clear heading over a past outage", "<h1>All Systems Operational</h1><h3>Partial outage of the API"
         "</h3><p>Resolved.</p><script>var bad = 'Major outage';</script>", allClear, true},
        {"an all-clear under a neutral first heading", "<h1>Acme status</h1><div>All services are online</div>",
         allClear, true},
        {"an all-clear beside a script of its own", "<script>track()</script><h1>All systems operational</h1>",
         allClear, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto status = statusOf(c.body);
        EXPECT_EQ(status.understood, c.understood);
        EXPECT_EQ(status.description, c.description);
        EXPECT_EQ(status.indicator, Impact::none);
        EXPECT_TRUE(status.incidents.empty());
    }
}

TEST(PageStatus, TroubleNamedBeforeTheFirstAllClearOutweighsIt) {
    constexpr std::string_view bannerHeading = R"(<h1 class="banner-title">Partial outage</h1>)";
    constexpr std::string_view logo =
        R"(<a href="https://payments.example.com/" class="logo"><img src="/logo.svg" alt="Example Payments"></a>)";
    expectReadings({
        // The outage page as other vendors lay it out; each still carries a resolved past incident lower down that
        // ends "... and all systems are operational".
        {"a banner whose heading is a div",
         outagePageWith({{bannerHeading, R"(<div class="banner-title">Partial outage</div>)"}}), false,
         "Current status by service"},
        {"a site-name heading above the banner",
         outagePageWith({{logo, R"(<h1 class="site-name"><a href="/">Example Payments</a></h1>)"}}), false,
         "Example Payments"},
        {"a service disruption banner",
         outagePageWith({{bannerHeading, R"(<h1 class="banner-title">Service disruption</h1>)"},
                         {"We are investigating.", "Updates follow every 30 minutes."},
                         {R"(state partial">Partial outage)", R"(state partial">Disruption)"}}),
         false, "Service disruption"},
        // Banners of hosted status pages, in whatever element, above a past incident's all-clear.
        {"under maintenance",
         R"(<div class="page-status"><span class="status">Service Under Maintenance</span></div>)"
         "<p>Resolved - all systems operational.</p>",
         false, std::nullopt},
        {"experiencing issues",
         R"(<div class="banner bad">Some systems are experiencing issues</div>)"
         "<p>Earlier: all services are online again.</p>",
         false, std::nullopt},
        {"an incident under investigation",
         R"(<h1>Acme status</h1><div class="unresolved-incident"><a href="/i/1">Incident with Actions</a>)"
         "<p><strong>Investigating</strong> - We are looking into slow workflow runs.</p></div>"
         "<p>Resolved - all systems are operational.</p>",
         false, "Acme status"},
        {"a partially degraded service",
         R"(<h1>Acme status</h1><span class="status">Partially Degraded Service</span>)"
         "<p>All services operational in Europe.</p>",
         false, "Acme status"},
        // Calm pages: their links, subscribe blurb, upcoming maintenance and past outages say nothing of now.
        {"a calm page with a past outage below", statusFixture("calm_page_past_incident.html"), true, std::nullopt},
        {"calm links above the banner",
         R"(<nav><a href="/history">Incident history</a> <a href="/maintenance">Maintenance</a></nav>)"
         R"(<div class="banner">All services are online</div>)",
         true, std::nullopt},
        {"a past outage as the first heading, below the banner",
         R"(<div class="banner">All systems operational</div><h2>Partial outage of the API</h2><p>Resolved.</p>)", true,
         std::nullopt},
    });
}

TEST(PageStatus, CommentsAreNotWordingAndEndTagsWithSpacesClose) {
    expectReadings({
        {"an all-clear element in a comment",
         R"(<h1>Acme status</h1><!-- <p class="banner">All systems operational</p> --><p>Elevated error rates.</p>)",
         false, "Acme status"},
        {"an all-clear heading in a comment", "<!-- <h1>All systems operational</h1> --><h1>Acme status</h1>", false,
         "Acme status"},
        {"an all-clear in a conditional comment",
         "<h1>Acme status</h1><!--[if IE]><p>All systems operational</p><![endif]-->", false, "Acme status"},
        {"a script closed by an end tag with a space",
         R"(<h1>Acme status</h1><script>var ok = "All systems operational";</script ><p>Elevated error rates.</p>)",
         false, "Acme status"},
        {"a script closed by an end tag across lines",
         "<h1>Acme status</h1><SCRIPT>var ok = 'All services are online';</SCRIPT\n>", false, "Acme status"},
        {"a style closed by an end tag with a tab",
         "<h1>Acme status</h1><style>.ok::after{content:\"All systems operational\"}</style\t>", false, "Acme status"},
        {"a noscript closed by an end tag with a slash",
         "<h1>Acme status</h1><noscript>All services operational</noscript/>", false, "Acme status"},
        // The page's own all-clear between two scripts stays: the first script ends at its spaced end tag.
        {"an all-clear after a script with a spaced end tag",
         "<script>track()</script ><h1>All systems operational</h1><script>more()</script>", true, std::nullopt},
        {"an all-clear after a comment", "<!-- build 4411 --><h1>All systems operational</h1>", true, std::nullopt},
        {"a script whose text only starts an end tag",
         R"(<script>var t = "</scripts>"; var ok = "All systems operational";</script><h1>Acme status</h1>)", false,
         "Acme status"},
    });
}

}  // namespace
}  // namespace quillmere
