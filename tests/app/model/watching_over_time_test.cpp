// What the running program keeps of what it read while its clock is wrong, and over its restarts: the application
// model over a scripted network whose servers keep the true time, with the computer's clock moved by hand.

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/model/app_model.hpp"
#include "core/watch/items/knowledge.hpp"
#include "core/watch/state/store.hpp"
#include "support/event_loop.hpp"
#include "support/http_date.hpp"
#include "support/model_setup.hpp"
#include "support/vendor_answers.hpp"

namespace quillmere {
namespace {

using namespace std::chrono_literals;
using testing::spinUntil;

using testing::allClearPage;
using testing::calmVercelSummary;
using testing::paypalFeed;
using testing::stripeStatus;
using testing::vercelChangelog;
using testing::vercelHistory;
using testing::vercelSummary;

// An Atom feed of one entry published at `published`: a status page's incident history, a status feed's post, or a
// changelog's release.
std::string atomWithOneEntry(const std::string& title, Date published) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<feed xml:lang="en-US" xmlns="http://www.w3.org/2005/Atom">
  <id>tag:feeds.test,2005:/feed</id>
  <title>)" + title + R"(</title>
  <updated>)" + iso8601(published) + R"(</updated>
  <entry>
    <id>tag:feeds.test,2005:Entry/20455871</id>
    <published>)" + iso8601(published) + R"(</published>
    <updated>)" + iso8601(published) + R"(</updated>
    <link rel="alternate" type="text/html" href="https://feeds.test/entries/p31zjtct2jer"/>
    <title>Elevated error rates on the API</title>
    <content type="html">&lt;p&gt;&lt;strong&gt;Resolved&lt;/strong&gt; - This incident has been resolved.&lt;/p&gt;
    </content>
  </entry>
</feed>)";
}

Date jan(int day, int hour, int minute) { return *civilDate(2027, 1, day, hour, minute); }

// Stretches as "from-to" in ISO 8601, oldest first, one after another.
std::string text(const std::vector<ReadStretch>& stretches) {
    std::string said;
    for (const ReadStretch& stretch : stretches) {
        if (!said.empty()) said += ", ";
        said += iso8601(stretch.from) + (stretch.to == stretch.from ? "" : "-" + iso8601(stretch.to));
    }
    return said;
}

WatchedApp appOn(std::string id, std::string name, const std::string& vendor) {
    WatchedApp app;
    app.id = std::move(id);
    app.name = std::move(name);
    UsedService used;
    used.service = ServiceRef::vendor(vendor);
    app.stack.services.push_back(used);
    return app;
}

WatchedApp shopOnStripe() { return appOn("shop", "Shop", "stripe"); }

// A saved state of these apps, nothing read yet.
Saved savedWith(std::vector<WatchedApp> apps) {
    Saved saved;
    saved.apps = std::move(apps);
    return saved;
}

Incident resolvedIncident(std::string id, std::string vendor, Date started, Date resolved) {
    Incident incident;
    incident.id = std::move(id);
    incident.vendor = std::move(vendor);
    incident.title = "Elevated API errors";
    incident.impact = Impact::minor;
    incident.started = started;
    incident.resolved = resolved;
    incident.updated = resolved;
    return incident;
}

// The model over a saved state, a network whose servers answer with the true time while the computer's clock may be
// set wrong, and restarts of the program.
class WatchingOverTime : public ::testing::Test {
protected:
    testing::ModelParts parts;
    std::unique_ptr<AppModel> model;
    int passes = 0;
    // What the servers' clocks say; the computer's clock is `parts.clock`.
    Date trueTime{};
    // The body each address answers with; any other address answers "HTTP 404".
    std::map<std::string, std::string> bodies;
    // Addresses whose server answers "HTTP 503" for now.
    std::set<std::string> failing;

    // The true time and the computer's clock, the clock `ahead` of it.
    void at(Date when, std::chrono::milliseconds ahead = 0ms) {
        trueTime = when;
        parts.clock.set(movedBy(when, ahead));
    }

    // What the screens know of the app named `app`, as the model shows it now.
    const AppKnowledge& known(const std::string& app) {
        const AppKnowledge* found = model->view() ? Knowledge::find(model->view()->knowledge, app) : nullptr;
        EXPECT_NE(found, nullptr) << app;
        static const AppKnowledge none;
        return found != nullptr ? *found : none;
    }

    void writeState(const Saved& saved) { ASSERT_FALSE(Store(parts.folders.stateFile(), std::nullopt).save(saved)); }

    Saved readState() { return Store(parts.folders.stateFile(), std::nullopt).load(trueTime); }

    // What the saved-state file holds once `holds` says so of it, or after a while (the saves run on a worker).
    Saved savedOnceItHolds(const std::function<bool(const Saved&)>& holds) {
        Saved saved;
        spinUntil([&] {
            saved = readState();
            return holds(saved);
        }, 3s);
        return saved;
    }

    // Starts the program from the saved state; the one running before quits first, saving what it holds. Each run
    // has its own connection to the network (a quit stops the one it had). With `beforeFirstPass` every request waits
    // (until `firstPass`), and the start is taken up to the screens' first overview.
    void startProgram(bool beforeFirstPass = false) {
        model.reset();
        auto client = std::make_shared<testing::HeldClient>();
        client->answer([this](const std::string& url) {
            const HTTPHeaders headers{{"date", testing::httpDate(trueTime)}};
            if (failing.contains(url)) return HTTPResult(HTTPResponse(503, headers, {}));
            const auto found = bodies.find(url);
            if (found == bodies.end()) return HTTPResult(HTTPResponse(404, headers, {}));
            return HTTPResult(HTTPResponse(200, headers, Bytes(found->second.begin(), found->second.end())));
        });
        if (beforeFirstPass) client->hold();
        parts.client = std::move(client);
        model = std::make_unique<AppModel>(parts.setup());
        QObject::connect(model.get(), &AppModel::passEnded, [this](const TickReport&) { ++passes; });
        const int before = passes;
        model->start();
        if (beforeFirstPass) {
            ASSERT_TRUE(spinUntil([&] { return model->view().has_value() && model->reading(); }));
            return;
        }
        // Its first pass, once the saved state is read.
        ASSERT_TRUE(spinUntil([&] { return passes > before && !model->reading(); }));
    }

    // The first pass of a program started before it, let through to its end.
    void firstPass() {
        const int before = passes;
        parts.client->release();
        ASSERT_TRUE(spinUntil([&] { return passes > before && !model->reading(); }));
    }

    // A pass, forced as Read Everything Now is or as the repeating timer runs it, and everything it asked for.
    void pass(bool force) {
        const int before = passes;
        model->tick(force);
        ASSERT_TRUE(spinUntil([&] { return passes > before && !model->reading(); }));
    }
};

// Stripe's page read on 17 Jan and twice on 20 Jan, with an incident resolved on 18 Jan; the program last ran at
// 03:50 on 20 Jan.
Saved stripeReadOn17And20Jan() {
    Saved saved;
    saved.apps = {shopOnStripe()};
    SourceReads reads;
    reads.stretches = {
        {jan(17, 3, 46), jan(17, 3, 47)}, {jan(20, 3, 48), jan(20, 3, 48)}, {jan(20, 3, 50), jan(20, 3, 50)}};
    saved.watch.reads = std::map<std::string, SourceReads>{{stripeStatus, reads}};
    saved.watch.firstAnswers = std::map<std::string, Date>{{stripeStatus, jan(17, 3, 46)}};
    saved.watch.lastAnswers = std::map<std::string, Date>{{stripeStatus, jan(20, 3, 50)}};
    saved.watch.incidents["in1"] = resolvedIncident("in1", "stripe", jan(18, 9, 0), jan(18, 10, 0));
    saved.watch.lastGood = jan(20, 3, 50);
    saved.watch.lastTick = jan(20, 3, 50);
    return saved;
}

TEST_F(WatchingOverTime, NoPassOrStartWithTheClockAheadLosesWhatWasReadBeforeIt) {
    const auto yearAhead = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::days(365));
    struct Case {
        const char* what;
        // What happens with the clock a year ahead, after a start at 03:50:10 on 20 Jan.
        std::function<void()> ahead;
    };
    const Case cases[] = {
        {"Read Everything Now, then the repeating pass a minute later",
         [&] {
             at(movedBy(trueTime, 10s), yearAhead);
             pass(true);
             at(movedBy(trueTime, 1min), yearAhead);
             pass(false);
         }},
        {"Read Everything Now twice",
         [&] {
             at(movedBy(trueTime, 10s), yearAhead);
             pass(true);
             at(movedBy(trueTime, 20s), yearAhead);
             pass(true);
         }},
        {"two starts, each with its first pass",
         [&] {
             at(movedBy(trueTime, 10s), yearAhead);
             startProgram();
             at(movedBy(trueTime, 20s), yearAhead);
             startProgram();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Saved before = stripeReadOn17And20Jan();
        writeState(before);
        bodies = {{stripeStatus, allClearPage}};
        at(movedBy(jan(20, 3, 50), 10s));
        startProgram();
        c.ahead();

        // The clock put right, and Read Everything Now.
        const Date corrected = jan(20, 3, 53);
        at(corrected);
        pass(true);

        // What the file holds while the program runs on.
        const Saved after = savedOnceItHolds([&](const Saved& saved) {
            return saved.watch.lastAnswers && saved.watch.lastAnswers->at(stripeStatus) == corrected;
        });
        const auto& stretches = after.watch.reads->at(stripeStatus).stretches;
        const std::vector<ReadStretch> earliest(stretches.begin(),
                                                stretches.begin() + std::min<std::ptrdiff_t>(3, std::ssize(stretches)));
        EXPECT_EQ(text(earliest), text(before.watch.reads->at(stripeStatus).stretches))
            << "what was read before stays: " << text(stretches);
        EXPECT_EQ(text({stretches.back()}), text({{corrected, corrected}})) << "and what was read since";
        EXPECT_TRUE(after.watch.incidents.contains("in1")) << "the incident history stays";
    }
}

// A pass with the computer's clock behind the servers' (read from the hardware before the time is synced, or kept
// there in local time by another system) takes back none of what was read after that wrong time, nor moves the first
// read earlier: not with the pass, nor once the clock is set right.
TEST_F(WatchingOverTime, NoPassOrStartWithTheClockBehindLosesWhatWasReadAfterIt) {
    const auto behindBy = [](auto duration) {
        return -std::chrono::duration_cast<std::chrono::milliseconds>(duration);
    };
    const struct {
        const char* what;
        std::chrono::milliseconds ahead;
        bool start;
    } cases[] = {
        {"a hardware clock kept in local time, Read Everything Now", behindBy(std::chrono::hours(8)), false},
        {"a day behind, Read Everything Now", behindBy(std::chrono::days(1)), false},
        {"40 days behind, a start", behindBy(std::chrono::days(40)), true},
        {"a year behind, Read Everything Now", behindBy(std::chrono::days(365)), false},
        {"a year behind, a start", behindBy(std::chrono::days(365)), true},
    };
    WatchedApp shop = shopOnStripe();
    shop.stack.services.push_back(appOn("", "", "paypal").stack.services.at(0));
    const Date stop = jan(20, 3, 50);
    Saved before = stripeReadOn17And20Jan();
    before.apps = {shop};
    SourceReads paypal;
    paypal.stretches = {{jan(2, 9, 0), stop}};
    paypal.listsFrom = jan(2, 9, 0);
    before.watch.reads->emplace(paypalFeed, paypal);
    const auto stripeBefore = text(before.watch.reads->at(stripeStatus).stretches);
    // What the file holds once the pass at the clock's `clock` is saved, with the reads before it as they were.
    const auto expectKept = [&](Date clock, const char* when) {
        SCOPED_TRACE(when);
        const Saved saved = savedOnceItHolds([&](const Saved& held) { return held.watch.lastTick == clock; });
        ASSERT_EQ(saved.watch.lastTick, clock);
        const auto& stripe = saved.watch.reads->at(stripeStatus).stretches;
        const std::vector<ReadStretch> earliest(stripe.begin(),
                                                stripe.begin() + std::min<std::ptrdiff_t>(3, std::ssize(stripe)));
        EXPECT_EQ(text(earliest), stripeBefore) << "Stripe's page read before: " << text(stripe);
        EXPECT_GE(stripe.back().to, stop) << "nothing is placed before what was read";
        EXPECT_EQ(saved.watch.firstAnswers->at(stripeStatus), jan(17, 3, 46)) << "first read on 17 Jan";
        ASSERT_TRUE(saved.watch.reads->contains(paypalFeed));
        const auto& feed = saved.watch.reads->at(paypalFeed).stretches;
        EXPECT_EQ(feed.front().from, jan(2, 9, 0)) << "PayPal's feed reaches back as before: " << text(feed);
        EXPECT_GE(feed.back().to, stop);
        EXPECT_LE(*saved.watch.lastGood, trueTime) << "the last pass that read is not a time to come";
        EXPECT_GE(*saved.watch.lastGood, stop) << "nor before what was read";
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeState(before);
        bodies = {{stripeStatus, allClearPage}, {paypalFeed, atomWithOneEntry("PayPal Status", jan(2, 9, 0))}};
        at(movedBy(stop, 10s));
        startProgram();

        at(movedBy(trueTime, 10s), c.ahead);
        if (c.start) startProgram();
        else pass(true);
        expectKept(parts.clock.now->load(), "with the clock behind");

        // Set right, and Read Everything Now.
        const Date corrected = jan(20, 3, 53);
        at(corrected);
        pass(true);
        expectKept(corrected, "set right");
        const auto& stripe = known("Shop").find(ServiceRef::vendor("stripe"));
        ASSERT_NE(stripe, nullptr);
        EXPECT_EQ(stripe->lastRead(), corrected);
        EXPECT_TRUE(ReadStretches::cover(stripe->stretches, jan(17, 3, 46), jan(17, 3, 47))) << "as the screens read it";
    }
}

// A status feed that lists past incidents speaks back over every gap it answers after. Answers stamped by a clock
// that ran ahead, after any number of gaps, are taken back once it is put right: the feed was read up to its last
// answer stamped no later than now.
TEST_F(WatchingOverTime, AnyNumberOfGapsAnsweredWhileTheClockRanAheadIsTakenBackOnceItIsRight) {
    const Date read = jan(13, 10, 0);
    writeState(savedWith({appOn("shop", "Shop", "paypal")}));
    bodies = {{paypalFeed, atomWithOneEntry("PayPal Status", movedBy(read, -std::chrono::days(45)))}};
    at(read);
    startProgram();

    // Five days ahead: the feed fails and answers again, ten times over.
    const auto fiveDays = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::days(5));
    for (int gap = 0; gap < 10; ++gap) {
        at(movedBy(read, std::chrono::minutes(2 * gap + 1)), fiveDays);
        failing = {paypalFeed};
        pass(true);
        at(movedBy(read, std::chrono::minutes(2 * gap + 2)), fiveDays);
        failing.clear();
        pass(true);
    }

    // The clock put right an hour on; every page fails.
    failing = {paypalFeed};
    at(movedBy(read, 1h));
    pass(true);
    const ServiceKnown& paypal = known("Shop").services.at(0);
    EXPECT_EQ(paypal.lastRead(), read);
    EXPECT_EQ(model->view()->lastRead, read) << "the footer's and the tray's last read";
    EXPECT_TRUE(known("Shop").over(movedBy(read, 1min), trueTime).none()) << "nothing since is called read";
}

// A release feed keeps no past days, only when it was last read: what a clock that ran ahead recorded in its stead
// gives way to the last read stamped no later than now.
TEST_F(WatchingOverTime, ReleaseFeedsReadAheadStillSayWhenTheyWereLastReallyRead) {
    const Date read = jan(13, 10, 0);
    const auto fiveDays = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::days(5));
    struct Case {
        const char* what;
        std::function<void()> ahead;
    };
    const Case cases[] = {
        {"two starts, an hour apart", [&] {
             at(movedBy(read, 1min), fiveDays);
             startProgram();
             at(movedBy(read, 62min), fiveDays);
             startProgram();
         }},
        {"two failures, each read again", [&] {
             for (int minute : {1, 3}) {
                 at(movedBy(read, std::chrono::minutes(minute)), fiveDays);
                 failing = {vercelChangelog};
                 pass(true);
                 at(movedBy(read, std::chrono::minutes(minute + 1)), fiveDays);
                 failing.clear();
                 pass(true);
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeState(savedWith({appOn("blog", "Blog", "vercel")}));
        bodies = {{vercelSummary, calmVercelSummary},
                  {vercelHistory, atomWithOneEntry("Vercel Status - Incident History", jan(2, 9, 0))},
                  {vercelChangelog, atomWithOneEntry("Vercel Changelog", jan(12, 16, 0))}};
        at(read);
        startProgram();
        c.ahead();

        // Started again two hours on with the clock right, before its first pass has read anything.
        at(movedBy(read, 2h));
        startProgram(true);
        const AppKnowledge& blog = known("Blog");
        ASSERT_EQ(blog.releaseSources, 1);
        EXPECT_EQ(blog.releaseSourcesReadBefore, 1) << "read before, not never";
        EXPECT_EQ(blog.releasesLastRead, read);
        EXPECT_FALSE(Knowledge::datesRead(model->view()->knowledge).none);
    }
}

// A restart is a gap like any between two passes when the sources' next answers come when they would have come had
// the program run on: what was read stays one stretch. A restart after days still leaves the days unread.
TEST_F(WatchingOverTime, ARestartNoLongerThanTheSourcesIntervalLeavesWhatWasReadWhole) {
    const Date first = jan(16, 9, 0);
    struct Case {
        const char* what;
        // From the last pass before the quit to the start; the quit is 3 seconds before the start.
        std::chrono::milliseconds lastPassBefore;
        bool whole;
    };
    const Case cases[] = {
        {"3 seconds, nothing due at the first pass", 5min, true},
        {"3 seconds, every source due at the first pass", 12min, true},
        {"8 days", std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::days(8)), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Blog on Vercel's hosted page and history feed, Stripe's page and PayPal's status feed, read for an hour.
        WatchedApp blog = appOn("blog", "Blog", "vercel");
        for (const char* vendor : {"stripe", "paypal"}) {
            blog.stack.services.push_back(appOn("", "", vendor).stack.services.at(0));
        }
        writeState(savedWith({blog}));
        bodies = {{vercelSummary, calmVercelSummary},
                  {vercelHistory, atomWithOneEntry("Vercel Status - Incident History", jan(2, 9, 0))},
                  {stripeStatus, allClearPage},
                  {paypalFeed, atomWithOneEntry("PayPal Status", jan(10, 9, 0))}};
        at(first);
        startProgram();
        const Date lastPass = movedBy(first, 1h);
        for (Date when = movedBy(first, 5min); when <= lastPass; when = movedBy(when, 5min)) {
            at(when);
            pass(true);
        }
        const Date start = movedBy(lastPass, c.lastPassBefore);
        at(movedBy(start, -3s));
        startProgram(true);
        at(start);
        for (const ServiceKnown& service : known("Blog").services) {
            EXPECT_EQ(service.known, Known::notCheckedSince) << service.service.description() << ": before a pass";
            EXPECT_EQ(service.lastRead(), lastPass) << service.service.description();
        }

        firstPass();
        const AppKnowledge& read = known("Blog");
        EXPECT_EQ(Knowledge::counts(read).checked, 3);
        EXPECT_EQ(read.over(first, start).all(), c.whole) << "read from the first pass to the start";
        // Stripe's page tells only the present: nothing else speaks for the time between (the feeds that list past
        // incidents do).
        EXPECT_EQ(read.serviceOver(ServiceRef::vendor("stripe"), lastPass, start), c.whole);
    }
}

// What a clock a day ahead stamped stays taken back once a pass whose servers answered vouches for the real time,
// also for a source that failed in that pass: days later, when real time has passed those stamps, nothing is said to
// have been read then.
TEST_F(WatchingOverTime, WhatAClockAheadStampedIsNeverCountedOnceRealTimePassesIt) {
    WatchedApp shop = shopOnStripe();
    shop.stack.services.push_back(appOn("", "", "paypal").stack.services.at(0));
    writeState(savedWith({shop}));
    bodies = {{stripeStatus, allClearPage}, {paypalFeed, atomWithOneEntry("PayPal Status", jan(2, 9, 0))}};
    const Date read = jan(13, 10, 0);
    at(read);
    startProgram();

    // A day ahead, Read Everything Now: both answer.
    const auto day = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::days(1));
    at(movedBy(read, 5min), day);
    pass(true);

    // Set right; PayPal's feed fails from now on, Stripe's page answers.
    failing = {paypalFeed};
    at(movedBy(read, 10min));
    pass(true);

    // Two days later, started again, before its first pass.
    at(movedBy(read, std::chrono::days(2)));
    startProgram(true);
    const ServiceKnown* paypal = known("Shop").find(ServiceRef::vendor("paypal"));
    ASSERT_NE(paypal, nullptr);
    EXPECT_EQ(paypal->lastRead(), read) << "read truly at 10:00 on 13 Jan, never at the clock's 10:05 on 14 Jan";
    EXPECT_EQ(model->view()->lastRead, movedBy(read, 10min)) << "the footer's and the tray's last read";
}

// The clock set back while the program runs, as a time sync does after a day ahead: the screens at once know
// nothing after now, and call nothing read after the last read stamped no later than now.
TEST_F(WatchingOverTime, TheClockSetBackWhileRunningIsToldToTheScreensAtOnce) {
    writeState(savedWith({shopOnStripe()}));
    bodies = {{stripeStatus, allClearPage}};
    const Date first = jan(19, 15, 0);
    at(first);
    startProgram();
    const Date lastRead = movedBy(first, 1h);
    for (Date when = movedBy(first, 10min); when <= lastRead; when = movedBy(when, 10min)) {
        at(when);
        pass(true);
    }

    // A day ahead for a few answered passes.
    const auto day = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::days(1));
    for (const auto minutes : {5min, 10min, 15min}) {
        at(movedBy(lastRead, minutes), day);
        pass(true);
    }
    ASSERT_GT(*model->view()->lastRead, movedBy(lastRead, day));

    // Then set back; the page now fails.
    failing = {stripeStatus};
    at(movedBy(lastRead, 19min));
    ASSERT_NE(parts.sleepWatch, nullptr);
    parts.sleepWatch->setClock();
    ASSERT_TRUE(spinUntil([&] { return known("Shop").asOf == trueTime; }, 3s)) << "the screens are built again";
    EXPECT_EQ(model->view()->lastRead, lastRead) << "the footer's and the tray's last read";
    const ServiceKnown& stripe = known("Shop").services.at(0);
    EXPECT_EQ(stripe.lastRead(), lastRead);
    EXPECT_EQ(ReadStretches::since(stripe.stretches, trueTime), std::nullopt) << "not normal since anything now";

    // The pass after it, whose request fails, says the same.
    pass(false);
    EXPECT_EQ(model->view()->lastRead, lastRead);
    EXPECT_EQ(known("Shop").services.at(0).known, Known::couldntBeChecked);
}

}  // namespace
}  // namespace quillmere
