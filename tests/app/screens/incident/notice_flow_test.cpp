/*
 * Drives the incident screen's notice panel end to end against a loopback status-page API. Each
 * test builds a NoticeSetup aimed at a local server, presses the panel's action button and spins
 * the event loop until the poster stops posting for the app and incident. It then checks the
 * button, the outcome line, the requests the server recorded and the posted-notice records kept in
 * the defaults. StatusPageAPI records each request under a mutex and can hold every answer, so a
 * test can look at the screen mid-request. The first press posts a new incident; once the incident
 * is resolved and the screen refreshed, a second press patches that incident with the all-clear.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "app/screens/incident/notice_panel.hpp"
#include "loopback.hpp"
#include "screens/incident/notice_setup.hpp"
#include "support/event_loop.hpp"

namespace quillmere {
namespace {

using namespace testing;
using test_support::LoopbackServer;

// One request as the server received it; authorization is the raw Authorization header value.
struct Seen {
    std::string method;
    std::string path;
    std::string authorization;
    std::string body;
};

// A status-page API that answers every post and update with `status` and `body`, and notes what it was sent.
class StatusPageAPI {
public:
    StatusPageAPI(int status, std::string body)
        : status_(status), body_(std::move(body)), server_([this](httplib::Server& routes) {
              // The request is recorded before the hold, so a test can see it arrive while its
              // answer is still being held back.
              const auto answer = [this](const httplib::Request& request, httplib::Response& response) {
                  {
                      const std::lock_guard lock(mutex_);
                      seen_.push_back({request.method, request.path, request.get_header_value("Authorization"),
                                       request.body});
                  }
                  {
                      // Waits up to 20 seconds while hold_ is set. The predicate means a release
                      // that comes before the wait starts still counts, and with hold_ clear the
                      // wait returns at once.
                      std::unique_lock lock(mutex_);
                      released_.wait_for(lock, std::chrono::seconds(20), [this] { return !hold_; });
                  }
                  // status_ is read when each answer is sent, so a test can change it between
                  // presses; it is atomic because the test writes it while a handler may read it.
                  response.status = status_;
                  // An empty body sends no content at all, which is how the 204 and 500 cases get
                  // an answer with nothing to parse.
                  if (!body_.empty()) response.set_content(body_, "application/json");
              };
              // Every path answers POST and PATCH alike; which method and path were hit is checked
              // afterwards through seen().
              routes.Post(".*", answer);
              routes.Patch(".*", answer);
          }) {}

    // Base URL of the loopback server with an empty path, handed to NoticeSetup as the API base.
    std::string base() const { return server_.url(""); }
    // Returns a copy taken under the lock, so tests can index it without racing the handler; each
    // call copies afresh.
    std::vector<Seen> seen() {
        const std::lock_guard lock(mutex_);
        return seen_;
    }
    std::atomic<int> status_;
    std::string body_;
    // Holds every answer until `release`.
    void hold() {
        const std::lock_guard lock(mutex_);
        hold_ = true;
    }
    // Clears the flag under the lock and notifies after unlocking; each waiting handler wakes,
    // rechecks hold_ and answers.
    void release() {
        {
            const std::lock_guard lock(mutex_);
            hold_ = false;
        }
        released_.notify_all();
    }

private:
    // Guarded by mutex_, like seen_.
    bool hold_ = false;
    std::condition_variable released_;
    std::mutex mutex_;
    std::vector<Seen> seen_;
    // Declared after every member the handler touches, so those members are constructed before the
    // server is built.
    LoopbackServer server_;
};

// True only when the line is start followed by two digits, a colon, two digits and a full stop,
// e.g. start + "14:05."; start is escaped so its punctuation matches literally.
bool isPostedLine(const QString& line, const QString& start) {
    return QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(start) +
                              QStringLiteral("[0-9]{2}:[0-9]{2}\\.$"))
        .match(line)
        .hasMatch();
}

// Clicks through QTest so the panel's own click handling runs.
void press(NoticePanel& panel) { QTest::mouseClick(panel.actionButton(), Qt::LeftButton); }

// Spins the event loop until the shared poster no longer reports a post in flight for app and
// incident "stripe:9"; the result is false if spinUntil gives up. Pass app for any app other than
// the default.
bool settled(NoticeSetup& setup, const std::string& app = "shop-id") {
    return spinUntil([&setup, app] { return !setup.poster.posting(app, "stripe:9"); });
}

// Follows one incident from the first post to the all-clear. It then rebuilds the screen twice,
// once over the same defaults and once over a fresh Defaults read from the same settings file, to
// show that the all-clear stays recorded.
TEST(NoticeFlow, PostsThenSendsTheAllClearOnceAndRemembersItAcrossLaunches) {
    StatusPageAPI api(201, R"({"id":"abc","name":"Checkout may not work for a while"})");
    NoticeSetup setup(api.base());
    auto view = setup.view();
    NoticePanel* panel = view->notice();
    EXPECT_EQ(panel->actionButton()->text().toStdString(), "Post to status page");
    ASSERT_TRUE(panel->actionButton()->isEnabled());

    press(*panel);
    // Right after the click, before the event loop runs, the button already shows the in-flight
    // state.
    EXPECT_EQ(panel->actionButton()->text().toStdString(), "Posting…");
    EXPECT_FALSE(panel->actionButton()->isEnabled());
    ASSERT_TRUE(settled(setup));

    ASSERT_EQ(api.seen().size(), 1U);
    EXPECT_EQ(api.seen()[0].method, "POST");
    EXPECT_EQ(api.seen()[0].path, "/v1/pages/page1/incidents");
    EXPECT_EQ(api.seen()[0].authorization, "OAuth secret-key");
    // The body is compared byte for byte, so the key order (body, name, status) and the notice's
    // own message must stay exactly as sent.
    EXPECT_EQ(api.seen()[0].body, R"({"incident":{"body":")" + panel->notice().message +
                                      R"(","name":"Checkout may not work for a while","status":"investigating"}})");
    EXPECT_TRUE(isPostedLine(panel->outcome()->text(), QStringLiteral("Posted to your status page at ")))
        << panel->outcome()->text().toStdString();
    // The id from the answer is stored per app and incident, with resolved still false.
    EXPECT_EQ(setup.defaults->postedNotice("shop-id", "stripe:9"), "abc");
    EXPECT_EQ(setup.defaults->postedResolved("shop-id", "stripe:9"), false);
    EXPECT_EQ(panel->actionButton()->text().toStdString(), "Post the all-clear");
    EXPECT_FALSE(panel->actionButton()->isEnabled()) << "the incident is still open";

    // Marking the incident resolved half an hour ago and refreshing enables the all-clear; the
    // refresh also hides the earlier outcome line.
    setup.inputs.assessment->incident.resolved = hoursBefore(0.5);
    view->refresh();
    EXPECT_FALSE(panel->outcome()->isVisible());
    ASSERT_TRUE(panel->actionButton()->isEnabled());
    api.status_ = 200;
    press(*panel);
    ASSERT_TRUE(settled(setup));
    ASSERT_EQ(api.seen().size(), 2U);
    EXPECT_EQ(api.seen()[1].method, "PATCH");
    // The PATCH targets the stored id under the same page.
    EXPECT_EQ(api.seen()[1].path, "/v1/pages/page1/incidents/abc");
    EXPECT_NE(api.seen()[1].body.find(R"("status":"resolved")"), std::string::npos);
    EXPECT_TRUE(isPostedLine(panel->outcome()->text(), QStringLiteral("Updated on your status page at ")));
    EXPECT_EQ(setup.defaults->postedResolved("shop-id", "stripe:9"), true);
    EXPECT_FALSE(panel->actionButton()->isEnabled());

    // Built again, and read again from the same file by a fresh defaults object: still done.
    view = setup.view();
    EXPECT_EQ(view->notice()->actionButton()->text().toStdString(), "Post the all-clear");
    EXPECT_FALSE(view->notice()->actionButton()->isEnabled());
    view.reset();
    // Writes the defaults to the file before a second Defaults reads the same path, so the
    // relaunch sees what was recorded.
    setup.defaults->sync();
    Defaults again(setup.settings.path());
    // This poster's secret lookup returns nothing, so the expectations below rest only on the
    // record read back from the file.
    NoticePoster later(again, setup.executor, [](const std::string&) { return std::nullopt; }, api.base());
    IncidentView relaunched([&setup] { return setup.inputs; }, &later, &setup.chooser);
    EXPECT_EQ(relaunched.notice()->actionButton()->text().toStdString(), "Post the all-clear");
    EXPECT_FALSE(relaunched.notice()->actionButton()->isEnabled());
}

// Each case gets a fresh server and setup. A 2xx answer is recorded even when it carries no id, so
// the incident is not opened twice; 401 and 500 record nothing.
TEST(NoticeFlow, OnlyAnAnswerFrom200To299IsAccepted) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        QString line;
        std::optional<std::string> id;
        std::optional<bool> resolved;
    };
    const std::vector<Case> cases = {
        // Accepted with no answer to read an id from: recorded all the same, so no second incident is opened.
        {"204", 204, "", QStringLiteral("Posted to your status page at "), "", false},
        {"no id", 201, R"({"name":"x"})", QStringLiteral("Posted to your status page at "), "", false},
        {"401", 401, R"({"error":"no"})", QStringLiteral("Statuspage didn't accept it (401). Nothing was posted."),
         std::nullopt, std::nullopt},
        {"500", 500, "", QStringLiteral("Statuspage didn't accept it (500). Nothing was posted."), std::nullopt,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StatusPageAPI api(c.status, c.body);
        NoticeSetup setup(api.base());
        auto view = setup.view();
        press(*view->notice());
        ASSERT_TRUE(settled(setup));
        const QString line = view->notice()->outcome()->text();
        // Failure lines are whole sentences ending in a full stop and are compared in full;
        // success lines end in a time, so only their start is compared.
        if (c.line.endsWith(QLatin1Char('.'))) {
            EXPECT_EQ(line, c.line);
            EXPECT_TRUE(view->notice()->actionButton()->isEnabled()) << "a failed attempt leaves the button as it was";
        } else {
            EXPECT_TRUE(line.startsWith(c.line)) << line.toStdString();
        }
        EXPECT_EQ(setup.defaults->postedNotice("shop-id", "stripe:9"), c.id);
        EXPECT_EQ(setup.defaults->postedResolved("shop-id", "stripe:9"), c.resolved);
    }
}

// The answer pads over three MiB after the id, and the id must still be read and then used by the
// PATCH.
TEST(NoticeFlow, ALongAcceptedAnswerIsPostedAndItsIdIsRead) {
    // Well over what is kept of an answer: the created incident with a long list of components.
    StatusPageAPI api(201, R"({"id":"long1","components":[)" + std::string(3 * 1024 * 1024, ' ') + "]}");
    NoticeSetup setup(api.base());
    auto view = setup.view();
    press(*view->notice());
    ASSERT_TRUE(settled(setup));
    EXPECT_TRUE(isPostedLine(view->notice()->outcome()->text(), QStringLiteral("Posted to your status page at ")))
        << view->notice()->outcome()->text().toStdString();
    EXPECT_EQ(setup.defaults->postedNotice("shop-id", "stripe:9"), "long1");

    // Resolving and refreshing enables the all-clear, which must go to the long id.
    setup.inputs.assessment->incident.resolved = hoursBefore(0.5);
    view->refresh();
    press(*view->notice());
    ASSERT_TRUE(settled(setup));
    ASSERT_EQ(api.seen().size(), 2U);
    EXPECT_EQ(api.seen()[1].method, "PATCH") << "the all-clear updates the incident, never opens a second";
    EXPECT_EQ(api.seen()[1].path, "/v1/pages/page1/incidents/long1");
}

// A 2xx answer without an id counts as posted but can never be patched. The all-clear stays
// disabled, the outcome says to finish on the status page, and a press sends nothing.
TEST(NoticeFlow, AnAcceptedAnswerThatNamesNoIncidentIsNeverPostedAgain) {
    StatusPageAPI api(201, R"({"name":"Checkout may not work for a while"})");
    NoticeSetup setup(api.base());
    auto view = setup.view();
    press(*view->notice());
    ASSERT_TRUE(settled(setup));
    const QString line = view->notice()->outcome()->text();
    EXPECT_TRUE(line.startsWith(QStringLiteral("Posted to your status page at "))) << line.toStdString();
    EXPECT_TRUE(line.endsWith(QStringLiteral(
        "Statuspage's answer didn't name the new incident, so post the all-clear on the status page itself.")))
        << line.toStdString();

    setup.inputs.assessment->incident.resolved = hoursBefore(0.5);
    view->refresh();
    EXPECT_EQ(view->notice()->actionButton()->text().toStdString(), "Post the all-clear");
    EXPECT_FALSE(view->notice()->actionButton()->isEnabled());
    EXPECT_EQ(view->notice()->outcome()->text().toStdString(),
              "This notice is on your status page, but Statuspage's answer didn't name its incident. Post the "
              "all-clear on the status page itself.");
    press(*view->notice());
    // The short spin gives any stray request time to reach the server before the count is checked.
    spinFor(std::chrono::milliseconds(50));
    EXPECT_EQ(api.seen().size(), 1U);
}

// Removing the keyring item after connect leaves statuspageConnected true, so the button is
// offered but the lookup finds no page and key, and no request reaches the server.
TEST(NoticeFlow, AMissingKeySaysSoAndWhereToAddIt) {
    StatusPageAPI api(201, R"({"id":"abc"})");
    NoticeSetup setup(api.base());
    // The app is listed as connected, but its item is gone from the keyring.
    setup.secrets->remove("statuspage:shop-id");
    auto view = setup.view();
    press(*view->notice());
    ASSERT_TRUE(settled(setup));
    EXPECT_EQ(view->notice()->outcome()->text().toStdString(),
              "The status page's ID and key for this app aren't in the keyring. Add them in Settings › Connections. "
              "Nothing was posted.");
    EXPECT_TRUE(view->notice()->actionButton()->isEnabled());
    EXPECT_TRUE(api.seen().empty());
}

// Uses its own poster whose request function throws instead of answering. The panel must return to
// its first state and record nothing, because whether the post landed is unknown.
TEST(NoticeFlow, APostThatThrowsEndsPostingAndSaysItFailed) {
    NoticeSetup setup;
    NoticePoster throwing(
        *setup.defaults, setup.executor,
        [](const std::string&) { return std::optional(std::pair<std::string, std::string>("page1", "key")); },
        "http://127.0.0.1:9", [](const HTTPRequest&) -> HTTPResult { throw std::runtime_error("out of sockets"); });
    IncidentView view([&setup] { return setup.inputs; }, &throwing, &setup.chooser);
    press(*view.notice());
    // Waits on this poster, not on setup.poster, which never ran.
    ASSERT_TRUE(spinUntil([&throwing] { return !throwing.posting("shop-id", "stripe:9"); }));
    EXPECT_EQ(view.notice()->actionButton()->text().toStdString(), "Post to status page");
    EXPECT_TRUE(view.notice()->actionButton()->isEnabled());
    EXPECT_EQ(view.notice()->outcome()->text().toStdString(),
              "Posting stopped with an error, so it isn't known whether the notice reached your status page. Look "
              "there before trying again.");
    EXPECT_FALSE(setup.defaults->postedNotice("shop-id", "stripe:9"));
}

// Three ways of getting no accepted answer: a URL whose server is already gone, a 302 to another
// server, and a page id of "..". None records anything, and the redirect target must never hear a
// request.
TEST(NoticeFlow, NoAnswerARedirectOrAnUnusablePageIdPostsNothing) {
    // Counts posts that reach the redirect target; if one did, it would answer 201 with an id.
    std::atomic<int> elsewhereHeard = 0;
    LoopbackServer elsewhere([&elsewhereHeard](httplib::Server& routes) {
        routes.Post(".*", [&elsewhereHeard](const httplib::Request&, httplib::Response& response) {
            ++elsewhereHeard;
            response.status = 201;
            response.set_content(R"({"id":"stolen"})", "application/json");
        });
    });
    LoopbackServer redirecting([&elsewhere](httplib::Server& routes) {
        routes.Post(".*", [&elsewhere](const httplib::Request&, httplib::Response& response) {
            response.set_redirect(elsewhere.url("/v1/pages/page1/incidents"), 302);
        });
    });
    // The server is destroyed when the block ends, leaving a URL with nothing behind it.
    std::string closed;
    {
        LoopbackServer gone([](httplib::Server&) {});
        closed = gone.url("");
    }
    struct Case {
        const char* name;
        std::string base;
        std::string page;
        QString line;
    };
    const std::vector<Case> cases = {
        {"no server", closed, "page1", QStringLiteral("Statuspage didn't accept it (no answer). Nothing was posted.")},
        {"302", redirecting.url(""), "page1",
         QStringLiteral("Statuspage didn't accept it (302). Nothing was posted.")},
        {"page id refused", redirecting.url(""), "..",
         QStringLiteral("Statuspage didn't accept it (no answer). Nothing was posted.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NoticeSetup setup(c.base);
        // Replaces the stored page for shop-id with the case's page id.
        setup.connect("shop-id", c.page);
        auto view = setup.view();
        press(*view->notice());
        ASSERT_TRUE(settled(setup));
        EXPECT_EQ(view->notice()->outcome()->text(), c.line);
        EXPECT_EQ(view->notice()->actionButton()->text().toStdString(), "Post to status page");
        EXPECT_TRUE(view->notice()->actionButton()->isEnabled());
        EXPECT_FALSE(setup.defaults->postedNotice("shop-id", "stripe:9"));
        EXPECT_FALSE(setup.defaults->postedResolved("shop-id", "stripe:9"));
    }
    EXPECT_EQ(elsewhereHeard, 0) << "the key never follows a redirect";
}

// In sample mode each press answers at once, sends no request and leaves the button enabled; the
// loop presses twice to show that repeating changes nothing. Without a connection the button is
// hidden and a hint is shown instead.
TEST(NoticeFlow, SampleDataAndMissingPagesSendNothing) {
    StatusPageAPI api(201, R"({"id":"abc"})");
    NoticeSetup setup(api.base());
    setup.inputs.isDemo = true;
    auto view = setup.view();
    for (int press_ = 0; press_ < 2; ++press_) {
        press(*view->notice());
        EXPECT_EQ(view->notice()->outcome()->text().toStdString(), "Sample data: nothing was posted.");
        EXPECT_TRUE(view->notice()->actionButton()->isEnabled());
    }

    setup.inputs.isDemo = false;
    setup.inputs.statuspageConnected = false;
    view->refresh();
    EXPECT_FALSE(view->notice()->actionButton()->isVisible());
    EXPECT_TRUE(view->notice()->hint()->isVisible());
    EXPECT_EQ(view->notice()->hint()->text().toStdString(),
              "Connect your Atlassian Statuspage in Settings › Connections to post from here.");
    // Gives any request time to arrive before checking that the server heard nothing.
    spinFor(std::chrono::milliseconds(50));
    EXPECT_TRUE(api.seen().empty());
}

// Records are keyed by app and incident, so posting for Shop leaves Blog unposted, and Blog's post
// goes to its own page.
TEST(NoticeFlow, TwoAppsTouchedByOneIncidentKeepTheirOwnRecords) {
    StatusPageAPI api(201, R"({"id":"abc"})");
    NoticeSetup setup(api.base());
    WatchedApp blog = shop();
    blog.id = "blog-id";
    blog.name = "Blog";
    // Blog's page is page2, while shop-id keeps page1.
    setup.connect("blog-id", "page2");
    auto shopView = setup.view();
    press(*shopView->notice());
    ASSERT_TRUE(settled(setup));

    IncidentInputs blogInputs = setup.inputs;
    blogInputs.app = blog;
    blogInputs.assessment->app = "Blog";
    // A second screen over the same poster; the lambda captures blogInputs by reference, so later
    // edits would show on refresh.
    IncidentView blogView([&blogInputs] { return blogInputs; }, &setup.poster, &setup.chooser);
    EXPECT_EQ(setup.defaults->postedNotice("shop-id", "stripe:9"), "abc");
    EXPECT_FALSE(setup.defaults->postedNotice("blog-id", "stripe:9"));
    EXPECT_EQ(blogView.notice()->actionButton()->text().toStdString(), "Post to status page");
    EXPECT_TRUE(blogView.notice()->actionButton()->isEnabled());
    blogView.notice()->titleField()->setText(QStringLiteral("Blog news"));
    press(*blogView.notice());
    // Waits on blog-id; the default argument would check shop-id, which has already settled.
    ASSERT_TRUE(settled(setup, "blog-id"));
    ASSERT_EQ(api.seen().size(), 2U);
    EXPECT_EQ(api.seen()[1].path, "/v1/pages/page2/incidents");
    // Both posts receive the same id from the server, so the separation shown here lies in the
    // key, not in the id.
    EXPECT_EQ(setup.defaults->postedNotice("blog-id", "stripe:9"), "abc");
}

// The answer is held until both screens are destroyed. The poster must still record it, a screen
// built while the request runs must show the in-flight state, and one built afterwards must offer
// the all-clear.
TEST(NoticeFlow, AnAnswerAfterTheScreenIsGoneIsStillRecorded) {
    StatusPageAPI api(201, R"({"id":"late"})");
    api.hold();
    NoticeSetup setup(api.base());
    auto view = setup.view();
    press(*view->notice());
    // Waits until the request has reached the server, so it is known to be in flight while held.
    ASSERT_TRUE(spinUntil([&api] { return !api.seen().empty(); }));

    // Shown again for the same incident while the request runs.
    view.reset();
    auto again = setup.view();
    // The fresh screen takes the in-flight state from the poster, not from the destroyed screen.
    EXPECT_EQ(again->notice()->actionButton()->text().toStdString(), "Posting…");
    EXPECT_FALSE(again->notice()->actionButton()->isEnabled());
    again.reset();

    api.release();
    ASSERT_TRUE(settled(setup));
    EXPECT_EQ(setup.defaults->postedNotice("shop-id", "stripe:9"), "late");
    // Rebuilding the screens sent no second request.
    EXPECT_EQ(api.seen().size(), 1U);

    // Resolved recently, so the screen built after the answer offers the all-clear for the late
    // id.
    setup.inputs.assessment->incident.resolved = hoursBefore(0.2);
    auto shownAgain = setup.view();
    EXPECT_EQ(shownAgain->notice()->actionButton()->text().toStdString(), "Post the all-clear");
    EXPECT_TRUE(shownAgain->notice()->actionButton()->isEnabled());
}

}  // namespace
}  // namespace quillmere
