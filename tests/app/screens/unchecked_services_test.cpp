// A new app watched from a machine without network, through a restart, until its sources answer: at every step,
// what the screens would say (overview, app page, inspector, sidebar, tray panel, monthly report) never calls a
// service normal, quiet or green before its status page was read.

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/model/app_model.hpp"
#include "app/model/screen_reads.hpp"
#include "app/screens/app_page/app_page_content.hpp"
#include "app/screens/main/main_content.hpp"
#include "app/screens/main/main_view_binding.hpp"
#include "app/screens/overview/overview_inputs.hpp"
#include "app/screens/overview/quiet_content.hpp"
#include "app/screens/sidebar/sidebar_content.hpp"
#include "app/screens/tray_panel/panel_content.hpp"
#include "core/watch/reports/reports.hpp"
#include "support/event_loop.hpp"
#include "support/model_setup.hpp"

namespace quillmere {
namespace {

using namespace std::chrono_literals;
using testing::spinUntil;

// The fixture's clock starts here, and each later step advances it a day.
const Date t0 = *civilDate(2026, 12, 14, 10, 0);

// Summary and history addresses of the two hosted services; answerOf serves a page only for those
// listed as answering.
constexpr const char* renderSummary = "https://status.render.com/api/v2/summary.json";
constexpr const char* renderHistory = "https://status.render.com/history.atom";
constexpr const char* redisSummary = "https://status.redis.io/api/v2/summary.json";
constexpr const char* redisHistory = "https://status.redis.io/history.atom";

// A hosted status page's summary with every component operational and nothing open.
std::string calmSummary(const std::string& name, const std::string& url) {
    return R"({"page":{"id":"kctbh9vrtdwd","name":")" + name + R"(","url":")" + url +
           R"(","time_zone":"Etc/UTC","updated_at":"2026-12-16T09:58:11.121Z"},"components":[{"id":"0l2p9nhqnxpd",)"
           R"("name":"API","status":"operational","created_at":"2020-02-05T17:33:58.201Z","updated_at":)"
           R"("2026-12-01T08:12:40.531Z","position":1,"description":null,"showcase":false,"start_date":null,)"
           R"("group_id":null,"page_id":"kctbh9vrtdwd","group":false,"only_show_if_degraded":false}],)"
           R"("incidents":[],"scheduled_maintenances":[],"status":{"indicator":"none","description":)"
           R"("All Systems Operational"}})";
}

// An Atom feed with no entries, so a history read from it reports no incidents; only the host
// varies.
std::string emptyHistory(const std::string& host) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<feed xml:lang="en-US" xmlns="http://www.w3.org/2005/Atom">
  <id>tag:)" + host + R"(,2005:/history</id>
  <link rel="alternate" type="text/html" href="https://)" + host + R"("/>
  <title>Status - Incident History</title>
  <updated>2026-12-01T09:00:00Z</updated>
</feed>)";
}

// Wraps a body as a 200 response with no headers.
HTTPResult page(const std::string& body) { return HTTPResponse(200, {}, Bytes(body.begin(), body.end())); }
// A transport failure: no HTTP response at all, as from a machine without network.
HTTPResult refused() { return Failure{TransportError{TransportErrorKind::other, 7}}; }

// Any address not listed gets the transport failure, and listed ones get a calm summary or an
// empty history. A listed address that is none of the three checked first falls through to the
// second host's history.
HTTPResult answerOf(const std::string& url, const std::vector<std::string>& answering) {
    if (std::find(answering.begin(), answering.end(), url) == answering.end()) return refused();
    if (url == renderSummary) return page(calmSummary("Render", "https://status.render.com"));
    if (url == redisSummary) return page(calmSummary("Redis", "https://status.redis.io"));
    if (url == renderHistory) return page(emptyHistory("status.render.com"));
    return page(emptyHistory("status.redis.io"));
}

// A web app on two hosted services and a framework Quillmere reads no status page for.
WatchedApp launchpad() {
    // Only the two vendor services have status addresses in answerOf, so the screens count 2
    // services, not 3.
    WatchedApp app;
    app.id = "7A0C2F4E-51B3-4C8D-9E21-6B5D3A9F0C17";
    app.name = "Launchpad";
    for (const auto& service : {ServiceRef::vendor("render"), ServiceRef::vendor("redis-cloud"),
                                ServiceRef::technology("nextjs")}) {
        UsedService used;
        used.service = service;
        app.stack.services.push_back(used);
    }
    return app;
}

bool contains(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

// Everything the screens would say at one moment, as text and day states.
struct Said {
    // Every sentence any screen would show, each searched by saysNothingIsNormal for words that
    // would call something normal.
    std::vector<std::string> texts;
    std::vector<StripDay> days;        // the app page's, the sidebar's and the overview's cells
    // The app page's service cards, whose health colour must not be normal until their service is
    // read.
    std::vector<ServiceCardContent> cards;
    std::string headline;
    std::string quietSentence;
    std::string footer;
    std::string panelTitle;
    std::string report;
    std::string inspector;
};

class UncheckedServices : public ::testing::Test {
protected:
    // parts holds the clock, client and folders shared by every model the test builds, including
    // the one built after a restart.
    testing::ModelParts parts;
    std::unique_ptr<AppModel> model;
    // Counts passEnded signals across the whole test; pass() waits for this count to rise.
    int passes = 0;

    // The clock is set before any model exists, so the first reads happen at t0.
    void SetUp() override { parts.clock.set(t0); }

    // Connects before start so no pass end is missed, then waits until the saved state has been
    // read before the test goes on.
    void build() {
        model = std::make_unique<AppModel>(parts.setup());
        QObject::connect(model.get(), &AppModel::passEnded, [this](const TickReport&) { ++passes; });
        model->start();
        ASSERT_TRUE(spinUntil([&] { return model->stateRead(); }));
    }

    // urls is copied into the answer function, so each call replaces which addresses answer from
    // then on.
    void answering(std::vector<std::string> urls) {
        parts.client->answer([urls](const std::string& url) { return answerOf(url, urls); });
    }

    // Records the count first, so it waits for a pass that ends after this tick. It then waits for
    // reading to stop and a view to exist, so the checks below see that pass's result.
    void pass() {
        const int before = passes;
        model->tick(true);
        ASSERT_TRUE(spinUntil([&] { return passes > before && !model->reading(); }));
        ASSERT_TRUE(spinUntil([&] { return model->view().has_value(); }));
    }

    Said said() {
        Said said;
        // The test watches one app, so front() is that app.
        const WatchedApp app = model->apps().front();

        const OverviewInputs overview = overviewInputs(*model);
        const QuietContent quiet = quietContent(overview);
        said.quietSentence = quiet.sentence;
        said.texts.push_back(quiet.sentence);
        said.texts.push_back(quiet.stripLabel);
        for (const Fact& fact : quiet.facts) {
            said.texts.push_back(fact.value);
            said.texts.push_back(fact.note);
        }
        said.days.insert(said.days.end(), quiet.strip.begin(), quiet.strip.end());
        said.texts.push_back(model->view()->answer.headline);
        said.texts.push_back(model->view()->answer.detail.value_or(""));
        said.texts.push_back(model->note(app));

        // With no service chosen, the page gives its headline, subline, strip and cards; the
        // second call chooses the second vendor service only to get the inspector's sentence.
        const AppPageContent page = appPageContent(appPageInputs(*model, app.id), std::nullopt);
        said.headline = page.headline;
        said.texts.push_back(page.headline);
        said.texts.push_back(page.subline);
        said.days.insert(said.days.end(), page.strip.begin(), page.strip.end());
        for (const LayerColumn& column : page.layers) {
            for (const ServiceCardContent& card : column.cards) {
                said.cards.push_back(card);
                said.texts.push_back(card.line);
            }
        }
        const AppPageContent inspected = appPageContent(appPageInputs(*model, app.id), ServiceRef::vendor("redis-cloud"));
        said.inspector = inspected.inspector ? inspected.inspector->sentence : "";
        said.texts.push_back(said.inspector);

        // The sidebar contributes its footer and each app row's day cells.
        const SidebarContent sidebar = sidebarContent(mainInputs(*model).sidebar);
        said.footer = sidebar.footer;
        for (const AppRow& row : sidebar.apps) said.days.insert(said.days.end(), row.days.begin(), row.days.end());

        // The panel's input is filled from the model, and its title is built at the clock's
        // current time in the model's calendar.
        PanelInput panel;
        panel.needs = model->needs();
        panel.apps = model->apps();
        panel.overview = model->view();
        panel.servicesWatched = model->servicesWatched();
        said.panelTitle = panelContent(panel, parts.clock.now->load(), model->calendar(), QuietHours{}).title;
        said.texts.push_back(said.panelTitle);

        std::optional<Overview> month;
        bool read = false;
        // reportView answers through a callback, so the test spins until it has run; if no
        // overview comes back, the report stays empty and the expectation below fails.
        model->reportView([&](std::optional<Overview> built) {
            month = std::move(built);
            read = true;
        });
        EXPECT_TRUE(spinUntil([&] { return read; }));
        EXPECT_TRUE(month.has_value()) << "the report's overview was read";
        if (month) {
            said.report =
                Reports::monthly(*month, model->apps(), model->catalogue(), parts.clock.now->load(), model->calendar());
        }
        return said;
    }

    // Nothing said of the moment calls anything normal, quiet or green.
    static void saysNothingIsNormal(const Said& said) {
        // Matching is case sensitive, so both normal and Normal are listed, and each text is
        // checked against every phrase.
        for (const std::string& text : said.texts) {
            for (const char* word : {"normal", "Normal", "quiet week", "Everything you use", "nothing affected",
                                     "No vendor incidents", "No incidents in 8 days"}) {
                EXPECT_FALSE(contains(text, word)) << '"' << text << "\" says " << word;
            }
        }
        // Day cells, card dots and the report are checked too, since a colour or a count can call
        // a service normal without using the word.
        for (const StripDay& day : said.days) EXPECT_NE(day.state, DayState::normal) << day.label;
        for (const ServiceCardContent& card : said.cards) {
            EXPECT_NE(card.health, Theme::Colour::normal) << card.shortName << " has a green dot";
        }
        EXPECT_FALSE(contains(said.report, "0 vendor incidents")) << said.report;
        EXPECT_FALSE(contains(said.report, "running normally")) << said.report;
        // The footer must not end on a bare separator.
        EXPECT_FALSE(said.footer.ends_with("·")) << said.footer;
    }
};

TEST_F(UncheckedServices, NoScreenCallsAServiceNormalBeforeItsStatusPageIsRead) {
    // No address answers, so every source fails at the transport level from the first pass on.
    answering({});
    build();
    model->add(launchpad(), std::nullopt);
    // Waits for the pass started by adding the app, and for a view built from it.
    ASSERT_TRUE(spinUntil([&] { return passes >= 1 && !model->reading() && model->view().has_value(); }));

    {
        SCOPED_TRACE("added while every source fails at the transport level");
        const Said first = said();
        saysNothingIsNormal(first);
        EXPECT_EQ(first.quietSentence, "2 services across 1 app, not checked yet: Quillmere hasn't reached them.");
        EXPECT_EQ(first.headline, "Not checked yet.");
        EXPECT_TRUE(contains(first.inspector, "Not checked yet")) << first.inspector;
        // Both services count as not checked yet, since nothing has answered.
        EXPECT_EQ(first.panelTitle, "2 of 2 services not checked yet");
        EXPECT_TRUE(contains(first.report, "not known")) << first.report;
        EXPECT_TRUE(contains(first.footer, "2 unchecked")) << first.footer;
    }

    // Waits until the state file is written, so the restarted model reads the state left by the
    // failed pass.
    ASSERT_TRUE(spinUntil([&] { return std::filesystem::exists(parts.folders.stateFile()); }));
    // Destroying the model ends this run of the program.
    model.reset();
    // A quitting model stops its client for good; the next run of the program has a client of its own.
    parts.client = std::make_shared<testing::HeldClient>();
    parts.clock.advance(24h);
    // The rebuilt model, a day later, works from the saved state with no new answers.
    build();
    ASSERT_TRUE(spinUntil([&] { return !model->reading() && model->view().has_value(); }));
    {
        SCOPED_TRACE("restarted over that state");
        saysNothingIsNormal(said());
    }

    parts.clock.advance(24h);
    // Only the first service's summary answers; its history and the other service stay refused.
    answering({renderSummary});
    pass();
    {
        SCOPED_TRACE("one status page answers");
        const Said one = said();
        const auto& cards = one.cards;
        const auto render = std::find_if(cards.begin(), cards.end(),
                                         [](const ServiceCardContent& card) { return card.shortName == "Render"; });
        ASSERT_NE(render, cards.end());
        // Only the card whose summary answered may be green; every other card, including the
        // unread service's, must not be.
        EXPECT_EQ(render->health, Theme::Colour::normal) << "the service read is green";
        for (const ServiceCardContent& card : cards) {
            if (card.shortName == "Render") continue;
            EXPECT_NE(card.health, Theme::Colour::normal) << card.shortName;
        }
        EXPECT_NE(one.headline, "Normal.");
        EXPECT_FALSE(contains(one.quietSentence, "all normal")) << one.quietSentence;
        EXPECT_TRUE(contains(one.quietSentence, "1 of 2 services")) << one.quietSentence;
        EXPECT_TRUE(contains(one.inspector, "Redis")) << one.inspector;
        EXPECT_FALSE(contains(one.report, "0 vendor incidents** in 30 days: 0 affecting Launchpad, 0 might have, "
                                          "0 not you\n"))
            << "the count says what was not read: " << one.report;
        // Eight days ending today: every day before this pass had no answer and shows off, and
        // today is partial.
        const auto strip = model->strip(model->apps().front(), 8);
        ASSERT_EQ(strip.size(), 8u);
        for (std::size_t i = 0; i + 1 < strip.size(); ++i) EXPECT_EQ(strip[i].state, DayState::off) << strip[i].label;
        EXPECT_EQ(strip.back().state, DayState::partial) << "one of the two status pages answered that day";
        // Render's page answered at this moment only: not a whole day of anything was read.
        EXPECT_TRUE(contains(strip.back().label, "checked for part of the day")) << strip.back().label;
    }

    parts.clock.advance(24h);
    // All four addresses answer a day later.
    answering({renderSummary, renderHistory, redisSummary, redisHistory});
    pass();
    {
        SCOPED_TRACE("every source answers");
        const Said all = said();
        // Only now, with both services read, may the headline, quiet sentence, panel title and
        // report call them normal.
        EXPECT_EQ(all.headline, "Normal.");
        EXPECT_TRUE(contains(all.quietSentence, "2 services across 1 app, all normal now")) << all.quietSentence;
        EXPECT_EQ(all.panelTitle, "All 2 services normal");
        EXPECT_FALSE(contains(all.footer, "unchecked")) << all.footer;
        EXPECT_TRUE(contains(all.report, "0 vendor incidents")) << all.report;
        const auto strip = model->strip(model->apps().front(), 8);
        // strip[7] is today, strip[6] is the previous day with its single answer, and strip[5] is
        // the restart day, when nothing answered.
        EXPECT_EQ(strip[5].state, DayState::off) << "before the first answer";
        EXPECT_EQ(strip[6].state, DayState::partial) << "only Render's status page was read that day";
        // Today was read at this moment only, a day after the last answer: not all of it is known.
        EXPECT_EQ(strip[7].state, DayState::partial) << strip[7].label;
    }
}

}  // namespace
}  // namespace quillmere
