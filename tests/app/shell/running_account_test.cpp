// The running program over generated histories: the application model on a scripted network whose servers keep the
// true time, its clock moved ahead and set back, restarts of seconds and of days, sleeps, answers that are not what
// their reader reads, the first moments before a pass, and a stop longer than the code host's runs window with an
// incident open at the quit. After every step each screen, the tray and the report are held against what the servers
// really answered.
//
// QUILLMERE_RUNNING_STATES sets how many histories to run (default a few), QUILLMERE_RUNNING_SEED the first seed.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "app/model/app_model.hpp"
#include "app/model/screen_reads.hpp"
#include "app/platform/keyring/memory_secret_store.hpp"
#include "app/platform/quiet_hours.hpp"
#include "app/platform/repos/code_index.hpp"
#include "app/screens/app_page/app_page_content.hpp"
#include "app/screens/calendar/calendar_content.hpp"
#include "app/screens/changes/changes_content.hpp"
#include "app/screens/history/history_content.hpp"
#include "app/screens/incident/incident_content.hpp"
#include "app/screens/main/main_content.hpp"
#include "app/screens/main/main_view_binding.hpp"
#include "app/screens/needs/needs_content.hpp"
#include "app/screens/overview/overview_content.hpp"
#include "app/screens/overview/overview_inputs.hpp"
#include "app/screens/overview/quiet_content.hpp"
#include "app/screens/tray_panel/panel_content.hpp"
#include "app/shell/entry/app_model_shell.hpp"
#include "core/fetch/connectors/github_runs.hpp"
#include "core/fetch/polite/politeness.hpp"
#include "core/support/workflow_runs_answers.hpp"
#include "core/watch/items/knowledge.hpp"
#include "core/watch/plan/watch_plan.hpp"
#include "core/watch/state/source_reads.hpp"
#include "core/watch/reports/reports.hpp"
#include "core/watch/state/store.hpp"
#include "support/event_loop.hpp"
#include "support/http_date.hpp"
#include "support/model_setup.hpp"
#include "support/report_sections.hpp"
#include "support/vendor_answers.hpp"

namespace quillmere {
namespace {

using namespace std::chrono_literals;
using testing::spinUntil;
using testing::touchingCounted;

using testing::allClearPage;
using testing::calmVercelSummary;
using testing::paypalFeed;
using testing::stripeStatus;
using testing::vercelChangelog;
using testing::vercelHistory;
using testing::vercelSummary;

// What a bot wall sends in place of the page asked for.
const std::string challengePage =
    "<!DOCTYPE html><html lang=\"en-US\"><head><title>Just a moment...</title></head><body><div class=\"main-wrapper\">"
    "<h1>Verifying you are human. This may take a few seconds.</h1></div></body></html>";

// An Atom feed of resolved incidents (or a changelog's releases), each published at its date, newest first.
std::string atomFeed(const std::string& title, std::vector<Date> published) {
    std::sort(published.begin(), published.end(), std::greater<>());
    std::string entries;
    for (std::size_t i = 0; i < published.size(); ++i) {
        const std::string id = std::to_string(20455871 + published.size() - i);
        entries += R"(
  <entry>
    <id>tag:feeds.test,2005:Entry/)" + id + R"(</id>
    <published>)" + iso8601(published[i]) + R"(</published>
    <updated>)" + iso8601(published[i]) + R"(</updated>
    <link rel="alternate" type="text/html" href="https://feeds.test/entries/)" + id + R"("/>
    <title>Elevated error rates on the API</title>
    <content type="html">&lt;p&gt;&lt;strong&gt;Resolved&lt;/strong&gt; - This incident has been resolved.&lt;/p&gt;
    </content>
  </entry>)";
    }
    const Date updated = published.empty() ? *civilDate(2026, 1, 2, 9, 0) : published.front();
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<feed xml:lang="en-US" xmlns="http://www.w3.org/2005/Atom">
  <id>tag:feeds.test,2005:/feed</id>
  <title>)" + title + R"(</title>
  <updated>)" + iso8601(updated) + "</updated>" + entries + "\n</feed>";
}

const std::string githubSummary = "https://www.githubstatus.com/api/v2/summary.json";
const std::string githubHistory = "https://www.githubstatus.com/history.atom";
// Every page of the app's workflow runs is asked for at an address beginning so.
const std::string shopRuns = "https://api.github.com/repos/tidepool/shop/actions/runs?";

// An incident of GitHub Actions: open until `resolved`.
struct ActionsIncident {
    std::string code;
    // The number of its entry in the history feed.
    long entry;
    Date began;
    std::optional<Date> resolved;
};

// GitHub's hosted status page summary: Actions degraded while `open` is, every other component operational.
std::string githubSummaryWith(const std::optional<ActionsIncident>& open, Date now) {
    const std::string actions = open ? "degraded_performance" : "operational";
    const std::string component = R"({"id":"br0l2tvcx85d","name":"Actions","status":")" + actions +
                                  R"(","created_at":"2019-11-13T18:02:19.432Z","updated_at":")" + iso8601(now) +
                                  R"(","position":5,"description":"Workflows, Compute and Orchestration for GitHub )"
                                  R"(Actions","showcase":false,"start_date":null,"group_id":null,)"
                                  R"("page_id":"kctbh9vrtdwd","group":false,"only_show_if_degraded":false})";
    std::string incidents;
    if (open) {
        const std::string began = iso8601(open->began);
        incidents = R"({"id":")" + open->code + R"(","name":"Disruption with some GitHub services","status":)"
                    R"("investigating","created_at":")" + began + R"(","updated_at":")" + began +
                    R"(","monitoring_at":null,"resolved_at":null,"impact":"minor","shortlink":"https://stspg.io/)" +
                    open->code + R"(","started_at":")" + began + R"(","page_id":"kctbh9vrtdwd","incident_updates":)"
                    R"([{"id":"x1c0v9w8dq2m","status":"investigating","body":"We are investigating reports of )"
                    R"(degraded performance for Actions.","incident_id":")" + open->code + R"(","created_at":")" +
                    began + R"(","updated_at":")" + began + R"(","display_at":")" + began +
                    R"(","affected_components":[{"code":"br0l2tvcx85d","name":"Actions","old_status":"operational",)"
                    R"("new_status":"degraded_performance"}],"deliver_notifications":true,"custom_tweet":null,)"
                    R"("tweet_id":null}],"components":[)" + component + "]}";
    }
    return R"({"page":{"id":"kctbh9vrtdwd","name":"GitHub","url":"https://www.githubstatus.com","time_zone":"Etc/UTC",)"
           R"("updated_at":")" + iso8601(now) + R"("},"components":[{"id":"8l4ygp009s5s","name":"Git Operations",)"
           R"("status":"operational","created_at":"2017-01-31T20:05:05.370Z","updated_at":"2026-11-30T18:31:16.062Z",)"
           R"("position":1,"description":"Performance of git clones, pulls, pushes, and associated operations",)"
           R"("showcase":false,"start_date":null,"group_id":null,"page_id":"kctbh9vrtdwd","group":false,)"
           R"("only_show_if_degraded":false},)" + component + R"(],"incidents":[)" + incidents +
           R"(],"scheduled_maintenances":[],"status":{"indicator":")" + (open ? "minor" : "none") +
           R"(","description":")" + (open ? "Minor Service Outage" : "All Systems Operational") + R"("}})";
}

// GitHub's incident history feed: each resolved incident, newest first, its updates in the content.
std::string githubHistoryOf(const std::vector<ActionsIncident>& incidents, Date now) {
    const auto stamp = [](Date at) {
        const std::string text = iso8601(at);  // 2027-01-04T09:00:00Z
        static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        const int month = std::stoi(text.substr(5, 2));
        return std::string("&lt;small&gt;") + months[month - 1] + " &lt;var data-var='date'&gt;" +
               std::to_string(std::stoi(text.substr(8, 2))) + "&lt;/var&gt;, &lt;var data-var='time'&gt;" +
               text.substr(11, 5) + "&lt;/var&gt; UTC&lt;/small&gt;&lt;br&gt;";
    };
    std::string entries;
    for (auto each = incidents.rbegin(); each != incidents.rend(); ++each) {
        if (!each->resolved) continue;
        entries += R"(
  <entry>
    <id>tag:www.githubstatus.com,2005:Incident/)" + std::to_string(each->entry) + R"(</id>
    <published>)" + iso8601(*each->resolved) + R"(</published>
    <updated>)" + iso8601(*each->resolved) + R"(</updated>
    <link rel="alternate" type="text/html" href="https://www.githubstatus.com/incidents/)" + each->code + R"("/>
    <title>Disruption with some GitHub services</title>
    <content type="html">&lt;p&gt;)" + stamp(*each->resolved) + R"(&lt;strong&gt;Resolved&lt;/strong&gt; - This )"
                   R"(incident has been resolved.&lt;/p&gt;&lt;p&gt;)" + stamp(each->began) +
                   R"(&lt;strong&gt;Investigating&lt;/strong&gt; - We are investigating reports of degraded )"
                   R"(performance for Actions.&lt;/p&gt;</content>
  </entry>)";
    }
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<feed xml:lang="en-US" xmlns="http://www.w3.org/2005/Atom">
  <id>tag:www.githubstatus.com,2005:/history</id>
  <link rel="alternate" type="text/html" href="https://www.githubstatus.com"/>
  <link rel="self" type="application/atom+xml" href="https://www.githubstatus.com/history.atom"/>
  <title>GitHub Status - Incident History</title>
  <updated>)" + iso8601(now) + "</updated>" + entries + "\n</feed>";
}

// One run of the app's workflows.
struct Run {
    long id;
    std::string name;
    std::string conclusion;
    Date started;
    Date ended;
};

// The page of runs a runs address asks for: those created on or after the day its "created" names, newest first,
// a hundred a page; nothing when the address names no day.
std::optional<std::string> runsPage(const std::string& url, std::vector<Run> runs) {
    static const std::regex asked(R"([?&]page=(\d+).*created=%3E%3D(\d{4})-(\d{2})-(\d{2}))");
    std::smatch match;
    if (!std::regex_search(url, match, asked)) return std::nullopt;
    const auto since = civilDate(std::stoi(match[2]), std::stoi(match[3]), std::stoi(match[4]));
    if (!since) return std::nullopt;
    std::erase_if(runs, [&](const Run& run) { return run.started < *since; });
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.started > b.started; });
    const std::size_t first = (std::stoul(match[1]) - 1) * 100;
    std::string page = R"({"total_count":)" + std::to_string(runs.size()) + R"(,"workflow_runs":[)";
    for (std::size_t index = first; index < std::min(runs.size(), first + 100); ++index) {
        const Run& run = runs[index];
        page += (index == first ? "" : ",") +
                test_support::runObject(run.id, run.name, run.conclusion, run.started, run.ended);
    }
    return page + "]}";
}

WatchedApp appOn(std::string id, std::string name, const std::vector<std::string>& vendors) {
    WatchedApp app;
    app.id = std::move(id);
    app.name = std::move(name);
    for (const std::string& vendor : vendors) {
        UsedService used;
        used.service = ServiceRef::vendor(vendor);
        app.stack.services.push_back(used);
    }
    return app;
}

// How a server answers: with what its reader reads, with a bot wall's page, or with an error.
enum class Answer { understood, challenge, error };

// One answer a server gave: when it truly was, what the computer's clock said then, and whether it read.
struct Answered {
    Date at;
    Date stamped;
    bool understood;
};

// The servers: what each address answers now, and every answer each gave. Requests come from pool threads.
class Servers {
public:
    void at(Date trueTime, std::chrono::milliseconds ahead) {
        const std::lock_guard guard(lock_);
        trueTime_ = trueTime;
        ahead_ = ahead;
    }
    void set(const std::string& url, Answer answer) {
        const std::lock_guard guard(lock_);
        answers_[url] = answer;
    }
    void body(const std::string& url, std::string body) {
        const std::lock_guard guard(lock_);
        bodies_[url] = std::move(body);
    }
    void run(Run run) {
        const std::lock_guard guard(lock_);
        runs_.push_back(std::move(run));
    }

    HTTPResult get(const std::string& url) {
        const std::lock_guard guard(lock_);
        const HTTPHeaders headers{{"date", testing::httpDate(trueTime_)}};
        if (url.starts_with(shopRuns)) {
            const auto page = runsPage(url, runs_);
            given_[shopRuns].push_back({trueTime_, movedBy(trueTime_, ahead_), page.has_value()});
            if (!page) return HTTPResult(HTTPResponse(422, headers, {}));
            return HTTPResult(HTTPResponse(200, headers, Bytes(page->begin(), page->end())));
        }
        const auto body = bodies_.find(url);
        const Answer answer = body == bodies_.end() ? Answer::error : answers_[url];
        given_[url].push_back({trueTime_, movedBy(trueTime_, ahead_), answer == Answer::understood});
        if (answer == Answer::error) return HTTPResult(HTTPResponse(body == bodies_.end() ? 404 : 503, headers, {}));
        const std::string& text = answer == Answer::challenge ? challengePage : body->second;
        return HTTPResult(HTTPResponse(answer == Answer::challenge ? 403 : 200, headers,
                                       Bytes(text.begin(), text.end())));
    }

    std::map<std::string, std::vector<Answered>> given() const {
        const std::lock_guard guard(lock_);
        return given_;
    }

private:
    mutable std::mutex lock_;
    Date trueTime_{};
    std::chrono::milliseconds ahead_{0};
    std::map<std::string, std::string> bodies_;
    std::map<std::string, Answer> answers_;
    std::vector<Run> runs_;
    std::map<std::string, std::vector<Answered>> given_;
};

// What the servers' answers say of a set of addresses, seen at `now` with the clock right.
struct Truth {
    // The latest answer that read, given while the computer's clock was right.
    std::optional<Date> lastRight;
    // Every moment one of them answered with something that read, the clock right or not.
    std::set<Date> read;
    // Those given while the clock was right.
    std::set<Date> readRight;
    bool everRead() const { return !read.empty(); }
};

Truth truthOf(const std::map<std::string, std::vector<Answered>>& given, const std::vector<std::string>& urls) {
    Truth truth;
    for (const std::string& url : urls) {
        const auto found = given.find(url);
        if (found == given.end()) continue;
        for (const Answered& answer : found->second) {
            if (!answer.understood) continue;
            truth.read.insert(answer.at);
            if (answer.stamped != answer.at) continue;
            truth.readRight.insert(answer.at);
            if (!truth.lastRight || answer.at > *truth.lastRight) truth.lastRight = answer.at;
        }
    }
    return truth;
}

std::string said(std::optional<Date> moment) { return moment ? iso8601(*moment) : std::string("never"); }

// One sentence a screen says, and where.
struct Line {
    std::string where;
    std::string text;
};

// Everything the screens, the tray and the banner of the running program say now.
std::vector<Line> screens(AppModel& model, AppModelShell& shell) {
    std::vector<Line> lines;
    const auto add = [&](std::string where, std::string text) { lines.push_back({std::move(where), std::move(text)}); };
    const Date now = model.now();
    const MainState main = mainState(mainInputs(model));
    add("footer", main.sidebar.footer);
    if (main.banner) add("banner", main.banner->text);

    const OverviewInputs overviewIn = overviewInputs(model);
    const OverviewContent overview = overviewContent(overviewIn);
    add("overview headline", overview.headline);
    add("overview detail", overview.detail.value_or(""));
    const QuietContent quiet = quietContent(overviewIn);
    add("overview title", quiet.title);
    add("overview sentence", quiet.sentence);
    add("overview strip", quiet.stripLabel);
    for (const Fact& fact : quiet.facts) add("overview card " + fact.label, fact.value + " / " + fact.note);
    for (const AppCardContent& card : overviewIn.cards) add("app card " + card.name, card.note);

    for (const WatchedApp& app : model.apps()) {
        const AppPageInputs pageIn = appPageInputs(model, app.id);
        for (const UsedService& used : app.stack.services) {
            const AppPageContent page = appPageContent(pageIn, used.service);
            if (&used == &app.stack.services.front()) {
                add(app.name + " · headline", page.headline);
                add(app.name + " · subline", page.subline);
                for (const LayerColumn& column : page.layers)
                    for (const ServiceCardContent& card : column.cards)
                        add(app.name + " · card " + card.service.vendorID().value_or(""), card.line);
            }
            if (page.inspector) add(app.name + " · inspector " + used.service.vendorID().value_or(""), page.inspector->sentence);
        }
    }

    add("needs-you", needsContent(needsInputs(model)).title);
    const EmptyChanges changes = changesContent(changesInputs(model), true, std::nullopt).empty;
    add("changes", changes.title + " / " + changes.description);
    add("calendar", calendarContent(calendarInputs(model)).headline);
    const HistoryContent history = historyContent(historyInputs(model), std::nullopt);
    add("history", history.headline);
    for (const HistoryLane& lane : history.lanes)
        if (lane.marks.empty()) add("history lane " + lane.title, lane.note);

    const PanelContent tray = panelContent(shell.panelInput(), now, model.calendar(), QuietHours{false, 22, 8});
    add("tray", tray.title);
    add("tray unchecked", tray.unchecked);
    add("tray time", tray.lastPass);
    return lines;
}

std::string transcript(const std::vector<Line>& lines) {
    std::string text;
    for (const Line& line : lines) text += "  " + line.where + ": " + line.text + "\n";
    return text;
}

// The answers given over the day before `now`, oldest first, for a failure's message.
std::string latestAnswers(const std::map<std::string, std::vector<Answered>>& given, Date now) {
    std::map<Date, std::string> said;
    for (const auto& [url, answers] : given)
        for (const Answered& answer : answers)
            if (answer.at >= movedBy(now, -std::chrono::days(1)))
                said[answer.at] += "  " + iso8601(answer.at) + (answer.stamped != answer.at ? " (clock ahead)" : "") +
                                   " " + url + (answer.understood ? " read" : " not read") + "\n";
    std::string text;
    for (const auto& [at, lines] : said) text += lines;
    return text;
}

bool contains(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

// The apps' services and the addresses their status is read at.
struct Service {
    std::string app;
    std::string vendor;
    // Where it tells how it is now: its status page or status feed. A history feed beside it fills the past of
    // what that tells, never a moment after its latest answer, so what is known of the service follows these.
    std::vector<std::string> status;
    // Its status is told only of the present: a page, never a list of past incidents.
    bool presentOnly;
    // The vendor's product the app uses, when it uses one rather than the vendor.
    std::optional<std::string> product;

    ServiceRef ref() const { return product ? ServiceRef::product(vendor, *product) : ServiceRef::vendor(vendor); }
};

const std::vector<Service>& services() {
    static const std::vector<Service> all = {
        {"Shop", "stripe", {stripeStatus}, true, std::nullopt},
        {"Shop", "paypal", {paypalFeed}, false, std::nullopt},
        {"Blog", "vercel", {vercelSummary}, false, std::nullopt},
        {"Shop", "github", {githubSummary}, false, "github-actions"},
    };
    return all;
}

class RunningAccount : public ::testing::Test {
protected:
    std::unique_ptr<testing::ModelParts> parts = std::make_unique<testing::ModelParts>();
    std::unique_ptr<AppModel> model;
    std::unique_ptr<AppModelShell> shell;
    std::shared_ptr<Servers> servers = std::make_shared<Servers>();
    int passes = 0;
    Date trueTime{};
    std::chrono::milliseconds ahead{0};
    // When the last sleep began, while its catch-up is checked.
    std::optional<Date> sleptFrom;
    std::string history;
    // The keyring, holding the code host's token, and Shop's repository folder, kept over restarts.
    std::shared_ptr<MemorySecretStore> keyring;
    std::unique_ptr<QTemporaryDir> shopFolder;
    // The Actions incident Shop's failed "Tests" run was judged by, once it was.
    std::optional<ActionsIncident> actions;
    // The latest end of a run of Shop's workflows.
    std::optional<Date> lastRunEnded;
    long runs = 0;

    void at(Date when) {
        trueTime = when;
        servers->at(trueTime, ahead);
        parts->clock.set(movedBy(trueTime, ahead));
    }
    void passTime(std::chrono::milliseconds by) { at(movedBy(trueTime, by)); }

    void writeState(const Saved& saved) { ASSERT_FALSE(Store(parts->folders.stateFile(), std::nullopt).save(saved)); }

    bool settled() { return !model->reading() && model->view().has_value(); }

    // Quits the program running (saving what it holds) and starts it again; with `held`, every request waits until
    // `release`.
    void start(bool held) {
        shell.reset();
        model.reset();
        auto client = std::make_shared<testing::HeldClient>();
        client->answer([servers = servers](const std::string& url) { return servers->get(url); });
        if (held) client->hold();
        parts->client = std::move(client);
        parts->clock.waiting->clear();
        AppModelSetup setup = parts->setup();
        setup.secrets = keyring;
        model = std::make_unique<AppModel>(std::move(setup));
        shell = std::make_unique<AppModelShell>(*model);
        QObject::connect(model.get(), &AppModel::passEnded, [this](const TickReport&) { ++passes; });
        const int before = passes;
        model->start();
        if (held) {
            ASSERT_TRUE(spinUntil([&] { return model->view().has_value() && model->reading(); }));
            return;
        }
        ASSERT_TRUE(spinUntil([&] { return passes > before && settled(); }));
    }

    void release() {
        const int before = passes;
        parts->client->release();
        ASSERT_TRUE(spinUntil([&] { return passes > before && settled(); }));
    }

    void pass(bool force) {
        const int before = passes;
        model->tick(force);
        ASSERT_TRUE(spinUntil([&] { return passes > before && settled(); }));
    }

    // The computer sleeps for `length`, wakes, and runs the passes its wake asks for.
    void sleepFor(std::chrono::milliseconds length) {
        ASSERT_NE(parts->sleepWatch, nullptr);
        parts->clock.waiting->clear();
        parts->sleepWatch->sleep(parts->clock.now->load());
        sleptFrom = trueTime;
        passTime(length);
        // Awake, the sleep not noticed yet.
        expectSaysWhatWasRead("awake, before the wake is noticed", false, false);
        parts->sleepWatch->wake();
        // Each catch-up step waits a while, then passes; later steps come only while the sleep is not caught up.
        for (int step = 0; step < 8 && !parts->clock.waiting->empty(); ++step) {
            auto next = std::move(parts->clock.waiting->front());
            parts->clock.waiting->erase(parts->clock.waiting->begin());
            passTime(next.wait);
            const int before = passes;
            next.job();
            ASSERT_TRUE(spinUntil([&] { return passes > before && settled(); })) << "catch-up step " << step;
        }
    }

    // The clock set back to the true time while running, as a time sync does.
    void setClockRight() {
        ahead = 0ms;
        at(trueTime);
        ASSERT_NE(parts->sleepWatch, nullptr);
        parts->sleepWatch->setClock();
        ASSERT_TRUE(spinUntil([&] {
            const std::optional<Overview>& view = model->view();
            return view && !view->knowledge.empty() && view->knowledge.front().asOf == trueTime && settled();
        })) << "the screens are built again without a pass";
    }

    // The sample data started, as a pass runs (`duringPass`) or between passes, and then `way`: left; the program
    // quit and started again; an app added as the sample is left, then the program quit at once; or the sample left
    // and the program quit before the user's state is back. Whatever the user's own engine read is kept.
    void sampleAround(int way, bool duringPass) {
        if (duringPass) {
            parts->client->hold();
            const int requests = parts->client->requests();
            model->tick(true);
            ASSERT_TRUE(spinUntil([&] { return parts->client->requests() > requests; }));
            model->startDemo();
            parts->client->release();
            ASSERT_TRUE(spinUntil([&] { return !model->reading() && model->isDemo(); }));
        } else {
            model->startDemo();
            ASSERT_TRUE(spinUntil([&] { return model->isDemo() && model->view().has_value(); }));
        }
        const std::string around = duringPass ? " as a pass ran" : "";
        if (way == 0) {
            model->leaveDemo();
            ASSERT_TRUE(spinUntil([&] { return model->stateRead() && !model->isDemo() && settled(); }));
            pass(false);
            history += "  the sample shown" + around + " and left at " + iso8601(trueTime) + "\n";
            return;
        }
        const bool adding = way == 2 && !model->app("docs");
        if (way >= 2) model->leaveDemo();
        if (adding) model->add(appOn("docs", "Docs", {"vercel"}), std::nullopt);
        passTime(std::chrono::seconds(between(2, 30)));
        start(false);
        if (adding) {
            ASSERT_TRUE(model->app("docs").has_value()) << "the app added as the sample was left is kept";
        }
        history += "  the sample shown" + around + (adding ? ", an app added as it was left" : "") +
                   (way == 3 ? ", left" : "") + ", quit, started at " + iso8601(trueTime) + "\n";
    }

    // One of Shop's workflows ran from `started` to `ended`.
    void ran(const std::string& name, const std::string& conclusion, Date started, Date ended) {
        servers->run({30433519 + runs++, name, conclusion, started, ended});
        if (!lastRunEnded || ended > *lastRunEnded) lastRunEnded = ended;
    }

    // A verdict as the user reads it.
    static std::string shown(const IncidentVerdict& verdict) {
        return std::string(verdict.word()) + " \u00b7 " + verdict.reason();
    }
    // The verdict the failed "Tests" run decides.
    static std::string failedTestsVerdict() {
        return shown(IncidentVerdict::affecting("Your workflow \u201cTests\u201d failed"));
    }

    // GitHub Actions is disrupted and Shop's "Tests" run fails during it; a pass judges the incident by that run.
    // The program quits, and starts again after a stop longer than the runs window, the incident resolved meanwhile:
    // the runs read then no longer reaches the failed run.
    void longStopWithActionsOpen(const std::vector<std::string>& urls) {
        passTime(std::chrono::minutes(between(6, 30)));
        Date began = movedBy(trueTime, -std::chrono::minutes(between(20, 50)));
        if (lastRunEnded && began <= *lastRunEnded) began = movedBy(*lastRunEnded, std::chrono::minutes(1));
        actions = ActionsIncident{"kf4wl2cz8h3q", 24512977, began, std::nullopt};
        ran("Tests", "failure", movedBy(began, std::chrono::minutes(5)), movedBy(began, std::chrono::minutes(15)));
        for (const std::string& url : urls) servers->set(url, Answer::understood);
        servers->body(githubSummary, githubSummaryWith(actions, trueTime));
        pass(true);
        history += "  GitHub Actions disrupted from " + iso8601(began) + ", Tests failed, a forced pass at " +
                   iso8601(trueTime) + "\n";
        expectSaysWhatWasRead("a pass while GitHub Actions is disrupted", false);
        if (HasFailure()) return;

        passTime(std::chrono::hours(24 * 10 + between(2, 72)));
        actions->resolved = movedBy(began, std::chrono::hours(2));
        servers->body(githubSummary, githubSummaryWith(std::nullopt, trueTime));
        servers->body(githubHistory, githubHistoryOf({*actions}, trueTime));
        // Without the history feed the incident's end is known only as the moment the summary stopped listing it.
        const bool historyRead = between(0, 1) == 1;
        servers->set(githubHistory, historyRead ? Answer::understood : Answer::error);
        const Date deployed = movedBy(trueTime, -std::chrono::hours(between(2, 48)));
        ran("Deploy", "success", deployed, movedBy(deployed, std::chrono::minutes(4)));
        start(true);
        history += "  quit; started " + iso8601(trueTime) + ", the incident resolved meanwhile" +
                   (historyRead ? "" : ", GitHub's history unread") + "\n";
        expectSaysWhatWasRead("a start after a stop longer than the runs window, before its pass", true);
        release();
        expectSaysWhatWasRead("a start after a stop longer than the runs window, after its pass", false);
    }

    // The Actions incident, once judged by the failed run, keeps that verdict on every screen that shows it: nothing
    // read since reached the run.
    void expectActionsVerdictKept(const std::optional<Overview>& view, Date now, const std::string& shownAfter) {
        if (!actions) return;
        const std::optional<WatchedApp> shop = model->app("shop");
        ASSERT_TRUE(shop.has_value());
        const auto incidents = ScreenReads::incidentsFor(view, *shop);
        const auto judged = std::find_if(incidents.begin(), incidents.end(), [&](const IncidentAssessment& one) {
            return one.incident.id == "github:" + actions->code;
        });
        // Past the screens' days only the report, checked below, still counts it.
        if (judged == incidents.end()) return;
        EXPECT_EQ(shown(judged->verdict), failedTestsVerdict()) << shownAfter;
        const IncidentContent screen =
            incidentContent(*judged, shop, model->catalogue(), now, model->calendar(),
                            view ? Knowledge::find(view->knowledge, "Shop") : nullptr, incidents);
        EXPECT_TRUE(screen.chip.starts_with("Affecting you")) << screen.chip << shownAfter;
        for (const AttentionItem& item : ScreenReads::needs(view)) {
            if (item.id != "incident:Shop:github:" + actions->code) continue;
            EXPECT_FALSE(contains(item.title + " " + item.detail, "Not you")) << item.title << shownAfter;
        }
    }

    long between(long from, long to) { return from + static_cast<long>((*random_)() % (to - from + 1)); }
    std::mt19937* random_ = nullptr;

    // How often the service's status page is asked now, in seconds: the catalogue's interval as the answers so far
    // stretch it (ten minutes at least for a server that sends no validators).
    double pollOf(const Service& service) {
        const SourceStates states = model->watcher()->sourceStates();
        for (const WatchedSource& source : WatchPlan::sources(model->apps(), model->catalogue())) {
            if (source.url != service.status.front()) continue;
            const auto state = states.find(source.url);
            return state == states.end() ? source.poll : Politeness::effectiveInterval(state->second, source.poll);
        }
        ADD_FAILURE() << service.status.front() << " is not watched";
        return 0;
    }

    std::string report() {
        std::optional<Overview> month;
        bool done = false;
        model->reportView([&](std::optional<Overview> overview) {
            month = std::move(overview);
            done = true;
        });
        EXPECT_TRUE(spinUntil([&] { return done; }));
        return month ? Reports::monthly(*month, model->apps(), model->catalogue(), model->now(), model->calendar())
                     : std::string("(no report)");
    }

    // Everything checked of the program as it stands, the computer's clock right. `beforeAPass`: started, its first
    // pass not yet through.
    void expectSaysWhatWasRead(const std::string& when, bool beforeAPass, bool withReport = true) {
        SCOPED_TRACE(when);
        const auto given = servers->given();
        const std::optional<Overview>& view = model->view();
        ASSERT_TRUE(view.has_value());
        const Date now = trueTime;
        const std::vector<Line> lines = screens(*model, *shell);
        const std::string shown = "\nafter:\n" + history + "answers of the last day:\n" + latestAnswers(given, now) +
                                  "screens:\n" + transcript(lines);

        // The footer's and the tray's last read: the latest answer of a watched source that read, never one that
        // didn't, never later than now, never one stamped by a clock that ran ahead.
        std::vector<std::string> everything;
        for (const auto& [url, answers] : given)
            if (url != shopRuns) everything.push_back(url);
        const Truth all = truthOf(given, everything);
        if (all.lastRight) {
            EXPECT_TRUE(view->lastRead && *view->lastRead >= *all.lastRight)
                << "last read " << said(view->lastRead) << ", read at " << said(all.lastRight) << shown;
        }
        if (view->lastRead) {
            EXPECT_LE(*view->lastRead, now) << shown;
            EXPECT_TRUE(all.read.contains(*view->lastRead))
                << "last read " << said(view->lastRead) << " is no answer that read" << shown;
        }

        for (const Service& service : services()) {
            SCOPED_TRACE(service.vendor);
            const Truth truth = truthOf(given, service.status);
            const AppKnowledge* app = Knowledge::find(view->knowledge, service.app);
            ASSERT_NE(app, nullptr) << shown;
            const ServiceKnown* known = app->find(service.ref());
            ASSERT_NE(known, nullptr) << shown;
            const std::optional<Date> last = known->lastRead();
            // Never-read words only where nothing was ever read, and read-before ones where something was.
            if (known->known == Known::notCheckedYet) {
                EXPECT_FALSE(truth.everRead()) << "called not checked yet, read at " << said(truth.lastRight) << shown;
            }
            if (truth.lastRight) {
                EXPECT_NE(known->known, Known::notCheckedYet) << shown;
                EXPECT_TRUE(last && *last >= *truth.lastRight)
                    << "last read " << said(last) << ", read at " << said(truth.lastRight) << shown;
            }
            // Before a pass nothing is checked now; what was read is not checked since (or couldn't be checked,
            // when its latest answer didn't read).
            if (beforeAPass && truth.lastRight) {
                EXPECT_TRUE(known->known == Known::notCheckedSince || known->known == Known::couldntBeChecked)
                    << static_cast<int>(known->known) << shown;
            }
            if (last) {
                EXPECT_LE(*last, now) << shown;
            }
            for (const ReadStretch& stretch : known->stretches) {
                EXPECT_LE(stretch.from, stretch.to) << shown;
                EXPECT_LE(stretch.to, now) << shown;
                if (!service.presentOnly) continue;
                // A page that tells only the present speaks from a moment it was read, and for no longer than its
                // next answer was due.
                EXPECT_TRUE(truth.read.contains(stretch.from)) << "read from " << iso8601(stretch.from) << shown;
                EXPECT_TRUE(std::any_of(truth.read.begin(), truth.read.end(), [&](Date read) {
                    return read <= stretch.to && stretch.to <= ReadStretches::dueAfter(read, pollOf(service));
                })) << "read to " << iso8601(stretch.to) << shown;
            }
            // No read is lost: each answer that read in the last four weeks is within what is known.
            for (const Date read : truth.readRight) {
                if (read < movedBy(now, -std::chrono::days(28))) continue;
                EXPECT_TRUE(std::any_of(known->stretches.begin(), known->stretches.end(),
                                        [&](const ReadStretch& s) { return s.from <= read && read <= s.to; }))
                    << "read at " << iso8601(read) << " is lost" << shown;
            }
            for (const Line& line : lines) {
                if (!contains(line.where, "card " + service.vendor)) continue;
                if (contains(line.text, "not checked yet") || contains(line.text, "Not checked yet")) {
                    EXPECT_FALSE(truth.everRead()) << line.where << shown;
                }
            }
        }

        // Nothing unread is called normal: an app none of whose status pages has an answer that still speaks for
        // now (its next answer not yet due) is not "Normal." on its page, nor normal for it in an inspector.
        for (const WatchedApp& app : model->apps()) {
            bool readNow = false;
            bool listed = false;
            for (const Service& service : services()) {
                if (service.app != app.name) continue;
                listed = true;
                const double poll = pollOf(service);
                for (const Date read : truthOf(given, service.status).read) {
                    readNow = readNow || (read <= now && now <= ReadStretches::dueAfter(read, poll));
                }
            }
            if (!listed || readNow) continue;
            for (const Line& line : lines) {
                if (line.where == app.name + " · headline") {
                    EXPECT_NE(line.text, "Normal.") << shown;
                }
                if (contains(line.where, app.name + " · inspector")) {
                    EXPECT_FALSE(line.text.starts_with("Normal for")) << line.where << ": " << line.text << shown;
                }
            }
        }

        // The week's history says all of it was read only where it was. Stripe's page tells only the present, so a
        // moment of the week that no answer of it spoke for keeps the headline and Stripe's lane from the words of a
        // week read through. (Every answer that read counts here, also one stamped by a clock that was wrong.)
        {
            const HistoryContent week = historyContent(historyInputs(*model), std::nullopt);
            const Service& stripe = services().front();
            const double interval = pollOf(stripe);
            const Date until = std::min(now, week.window.end);
            Date spokenFor = week.window.start;
            bool gap = false;
            // The answer that began the last stretch spoken for without a gap, when a gap came before it.
            std::optional<Date> resumed;
            for (const Date read : truthOf(given, stripe.status).read) {
                if (read > spokenFor && read <= until) {
                    gap = true;
                    resumed = read;
                }
                if (read <= until) spokenFor = std::max(spokenFor, ReadStretches::dueAfter(read, interval));
            }
            const bool lapsed = spokenFor < until;
            gap = gap || lapsed;
            // "read since Wed 20": not a day before the one the reads last resumed on.
            static const std::regex readSince(R"(read since (\w{3} \d{1,2})\.)");
            std::smatch named;
            if (resumed && !lapsed && std::regex_search(week.headline, named, readSince)) {
                static const char* const weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
                const auto dayOf = [&](Date moment) { return std::chrono::sys_days{model->calendar().civilDay(moment)}; };
                std::optional<std::chrono::sys_days> since;
                for (auto day = dayOf(week.window.start); day <= dayOf(until); day += std::chrono::days(1)) {
                    const std::chrono::year_month_day civil{day};
                    const std::string label = std::string(weekdays[std::chrono::weekday(day).c_encoding()]) + " " +
                                              std::to_string(static_cast<unsigned>(civil.day()));
                    if (label == named[1].str()) since = day;
                }
                EXPECT_TRUE(since && *since >= dayOf(*resumed))
                    << "Stripe's reads resumed at " << iso8601(*resumed) << ": " << week.headline << shown;
            }
            if (gap) {
                const bool qualified = !week.headline.starts_with("A quiet week") &&
                                       (contains(week.headline, "read since") || contains(week.headline, "not every day") ||
                                        contains(week.headline, "checked") || contains(week.headline, "No day") ||
                                        contains(week.headline, "status page"));
                EXPECT_TRUE(qualified) << "Stripe was not read all week: " << week.headline << shown;
                for (const HistoryLane& lane : week.lanes) {
                    if (lane.title == "Stripe") {
                        EXPECT_NE(lane.note, "No incidents") << shown;
                    }
                }
            }
        }

        // Words that say nothing was ever read, only while some status page never read.
        bool someNeverRead = false;
        for (const Service& service : services()) someNeverRead |= !truthOf(given, service.status).everRead();
        for (const Line& line : lines) {
            for (const char* never : {"hasn't reached your services", "not checked yet", "Not checked yet"}) {
                if (contains(line.text, never)) {
                    EXPECT_TRUE(someNeverRead) << line.where << ": " << line.text << shown;
                }
            }
        }
        if (truthOf(given, {vercelChangelog}).everRead()) {
            for (const Line& line : lines)
                EXPECT_FALSE(contains(line.text, "hasn't reached the release feeds")) << line.where << shown;
        }

        expectActionsVerdictKept(view, now, shown);

        // The wake's catch-up, said only once something read since the sleep began.
        if (sleptFrom && model->banner() && contains(model->banner()->text, "Caught up")) {
            EXPECT_TRUE(all.lastRight && *all.lastRight >= *sleptFrom) << model->banner()->text << shown;
        }

        // The report counts no fewer incidents touching an app than the app page and needs-you show over its days.
        if (beforeAPass || !withReport) return;
        const std::string month = report();
        for (const WatchedApp& app : model->apps()) {
            const auto incidents = ScreenReads::incidentsFor(view, app);
            std::set<std::string> shownIds;
            const Date from = movedBy(now, -std::chrono::days(30));
            for (const IncidentAssessment& listed : AppPage::listedIncidents(incidents, now))
                if (listed.incident.started >= from) shownIds.insert(listed.incident.id);
            for (const AttentionItem& item : ScreenReads::needs(view))
                for (const IncidentAssessment& one : incidents)
                    if (item.app == app.name && item.id == "incident:" + app.name + ":" + one.incident.id &&
                        one.incident.started >= from)
                        shownIds.insert(one.incident.id);
            if (actions && app.id == "shop" && actions->began >= from) shownIds.insert("github:" + actions->code);
            if (shownIds.empty()) continue;
            EXPECT_GE(touchingCounted(month, app.name), static_cast<int>(shownIds.size()))
                << app.name << "\n" << month << shown;
        }
    }
};

std::uint32_t historiesToRun() {
    const char* asked = std::getenv("QUILLMERE_RUNNING_STATES");
    return asked != nullptr ? static_cast<std::uint32_t>(std::strtoul(asked, nullptr, 10)) : 6;
}

std::uint32_t firstSeed() {
    const char* asked = std::getenv("QUILLMERE_RUNNING_SEED");
    return asked != nullptr ? static_cast<std::uint32_t>(std::strtoul(asked, nullptr, 10)) : 1;
}

TEST_F(RunningAccount, NoScreenOfTheRunningProgramSaysMoreOrLessThanWasRead) {
    const std::vector<std::string> urls = {stripeStatus,    paypalFeed,   vercelSummary, vercelHistory,
                                           vercelChangelog, githubSummary, githubHistory};
    for (std::uint32_t seed = firstSeed(); seed < firstSeed() + historiesToRun(); ++seed) {
        SCOPED_TRACE("QUILLMERE_RUNNING_SEED=" + std::to_string(seed) + " QUILLMERE_RUNNING_STATES=1");
        std::mt19937 random(seed);
        random_ = &random;
        const auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };

        // A fresh profile: two apps, nothing read yet.
        shell.reset();
        model.reset();
        parts = std::make_unique<testing::ModelParts>();
        servers = std::make_shared<Servers>();
        ahead = 0ms;
        sleptFrom.reset();
        history.clear();
        actions.reset();
        lastRunEnded.reset();
        Saved fresh;
        fresh.apps = {appOn("shop", "Shop", {"stripe", "paypal"}), appOn("blog", "Blog", {"vercel"})};
        fresh.apps.front().stack.services.push_back(UsedService{GitHubRuns::service(), {}, std::nullopt,
                                                                Reliance::stopsApp, false});
        writeState(fresh);
        at(movedBy(*civilDate(2027, 1, 4, 9, 0), std::chrono::minutes(between(0, 600))));
        // Shop's repository is on the code host, whose token is in the keyring.
        keyring = std::make_shared<MemorySecretStore>();
        keyring->save("github", "github_pat_11ARUNNING0account");
        shopFolder = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(QDir(shopFolder->path()).mkpath(QStringLiteral(".git")));
        {
            std::FILE* config = std::fopen((shopFolder->path() + QStringLiteral("/.git/config")).toStdString().c_str(), "w");
            ASSERT_NE(config, nullptr);
            std::fputs("[core]\n\tbare = false\n[remote \"origin\"]\n\turl = git@github.com:tidepool/shop.git\n", config);
            std::fclose(config);
        }
        CodeIndex(parts->folders.settingsFile()).setBookmark(bookmarkFolder(shopFolder->path().toStdString()), "shop");
        const Date tested = movedBy(trueTime, -std::chrono::hours(between(2, 60)));
        ran("Tests", "success", tested, movedBy(tested, std::chrono::minutes(9)));

        std::vector<Date> paypalIncidents{movedBy(trueTime, -std::chrono::days(40))};
        std::vector<Date> vercelIncidents{movedBy(trueTime, -std::chrono::days(45))};
        const auto publish = [&] {
            servers->body(stripeStatus, allClearPage);
            servers->body(vercelSummary, calmVercelSummary);
            servers->body(paypalFeed, atomFeed("PayPal Status", paypalIncidents));
            servers->body(vercelHistory, atomFeed("Vercel Status - Incident History", vercelIncidents));
            servers->body(vercelChangelog, atomFeed("Vercel Changelog", {movedBy(trueTime, -std::chrono::days(3))}));
            servers->body(githubSummary, githubSummaryWith(std::nullopt, trueTime));
            servers->body(githubHistory, githubHistoryOf(actions ? std::vector{*actions} : std::vector<ActionsIncident>{},
                                                         trueTime));
        };
        const auto answers = [&] {
            for (const std::string& url : urls) {
                const int roll = static_cast<int>(random() % 100);
                servers->set(url, roll < 70 ? Answer::understood : roll < 85 ? Answer::challenge : Answer::error);
            }
        };
        for (const std::string& url : urls) servers->set(url, Answer::understood);
        publish();
        start(false);
        if (HasFatalFailure()) return;
        history += "  started at " + iso8601(trueTime) + "\n";
        expectSaysWhatWasRead("the first start", false);

        // Once in each history, with the clock right: a stop longer than the runs window, an incident open at quit.
        const long stopAt = between(2, 18);
        for (int step = 0; step < 24 && !HasFailure(); ++step) {
            if (!actions && step >= stopAt && ahead == 0ms) {
                longStopWithActionsOpen(urls);
                if (HasFatalFailure()) return;
                continue;
            }
            const int roll = static_cast<int>(random() % 100);
            if (ahead != 0ms) {
                // While the clock runs ahead or behind: a few passes or a quick restart, then it is set right,
                // running or at a start.
                if (roll < 50) {
                    passTime(std::chrono::minutes(between(1, 12)));
                    if (chance(30)) answers();
                    pass(chance(50));
                    history += "  a pass with the clock wrong at " + iso8601(trueTime) + "\n";
                } else if (roll < 65) {
                    passTime(std::chrono::seconds(between(3, 600)));
                    start(false);
                    history += "  a start with the clock wrong at " + iso8601(trueTime) + "\n";
                } else if (roll < 85) {
                    passTime(std::chrono::minutes(between(1, 5)));
                    setClockRight();
                    history += "  the clock set right while running at " + iso8601(trueTime) + "\n";
                    expectSaysWhatWasRead("the clock set right", false);
                    // The repeating pass, within the minute.
                    passTime(std::chrono::seconds(between(1, 60)));
                    pass(false);
                    history += "  a pass at " + iso8601(trueTime) + "\n";
                    expectSaysWhatWasRead("the pass after the clock was set right", false);
                } else {
                    passTime(std::chrono::minutes(between(1, 5)));
                    ahead = 0ms;
                    at(trueTime);
                    start(true);
                    history += "  started with the clock right at " + iso8601(trueTime) + "\n";
                    expectSaysWhatWasRead("a start with the clock right, before its pass", true);
                    release();
                    expectSaysWhatWasRead("a start with the clock right, after its pass", false);
                }
                continue;
            }
            if (roll < 45) {
                passTime(chance(85) ? std::chrono::minutes(between(1, 20)) : std::chrono::hours(between(1, 30)));
                if (chance(35)) answers();
                if (chance(15)) {
                    paypalIncidents.push_back(movedBy(trueTime, -std::chrono::minutes(between(5, 600))));
                    publish();
                }
                if (chance(10)) {
                    vercelIncidents.push_back(movedBy(trueTime, -std::chrono::minutes(between(5, 600))));
                    publish();
                }
                if (chance(20)) {
                    const Date tested = movedBy(trueTime, -std::chrono::minutes(between(5, 15)));
                    ran("Tests", "success", tested, movedBy(tested, std::chrono::minutes(3)));
                }
                const bool force = chance(50);
                pass(force);
                history += std::string("  a ") + (force ? "forced " : "") + "pass at " + iso8601(trueTime) + "\n";
                expectSaysWhatWasRead("a pass", false);
            } else if (roll < 65) {
                const int kind = static_cast<int>(random() % 3);
                const std::chrono::milliseconds gap = kind == 0   ? std::chrono::seconds(between(2, 5))
                                                      : kind == 1 ? std::chrono::minutes(between(1, 40))
                                                                  : std::chrono::hours(between(5, 24 * 9));
                passTime(gap);
                if (chance(30)) answers();
                start(true);
                history += "  started after " + std::to_string(gap.count() / 1000) + " s at " + iso8601(trueTime) +
                           "\n";
                expectSaysWhatWasRead("a start, before its pass", true);
                release();
                expectSaysWhatWasRead("a start, after its pass", false);
            } else if (roll < 80) {
                // Ahead by a day to a year; or behind, as a hardware clock read before the time is synced is (kept
                // in local time, or reset), by hours, days or a year.
                const int behind = static_cast<int>(random() % 6);
                ahead = behind == 0   ? -std::chrono::hours(between(1, 12))
                        : behind == 1 ? -std::chrono::hours(24 * between(1, 40))
                        : behind == 2 ? -std::chrono::hours(24 * 365)
                                      : std::chrono::hours(between(24, 24 * 365));
                passTime(std::chrono::minutes(between(1, 10)));
                const std::string wrong = std::to_string(std::chrono::abs(ahead).count() / 3600000) + " h " +
                                          (ahead < 0ms ? "behind" : "ahead");
                if (chance(50)) {
                    pass(chance(50));
                    history += "  the clock " + wrong + ", a pass at " + iso8601(trueTime) + "\n";
                } else {
                    start(false);
                    history += "  the clock " + wrong + ", a start at " + iso8601(trueTime) + "\n";
                }
            } else if (roll < 88) {
                passTime(std::chrono::minutes(between(1, 20)));
                if (chance(30)) answers();
                sampleAround(static_cast<int>(random() % 4), chance(50));
                if (HasFatalFailure()) return;
                expectSaysWhatWasRead("the sample data left", false);
            } else {
                const std::chrono::milliseconds length =
                    chance(50) ? std::chrono::minutes(between(20, 300)) : std::chrono::hours(between(10, 72));
                if (chance(40)) answers();
                sleepFor(length);
                history += "  slept " + std::to_string(length.count() / 60000) + " min, woke; caught up by " +
                           iso8601(trueTime) + "\n";
                expectSaysWhatWasRead("a wake and its catch-up", false);
                sleptFrom.reset();
            }
        }
        model.reset();
        shell.reset();
    }
}

}  // namespace
}  // namespace quillmere
