// What the watch pass records of each status source's answers, and what the knowledge then says of a range of time:
// a status page read every five minutes is known all through, a gap stays a gap when the page answers again, a
// list of past incidents fills what it reaches, and nothing is known past the last read once the program stops,
// the computer sleeps, the machine goes offline or an answer is not understood.

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/watch/engine/acme_status.hpp"
#include "core/watch/engine/read_marks.hpp"
#include "core/watch/engine/watcher_fixture.hpp"
#include "core/watch/items/knowledge.hpp"

namespace quillmere {
namespace {

using namespace std::chrono;
using test_support::answer;
using test_support::failure;
using test_support::WatcherFixture;

// Monday 14 December 2026, noon UTC.
const Date now = *civilDate(2026, 12, 14, 12);
constexpr const char* summaryURL = test_support::acmeSummaryURL;
constexpr const char* historyURL = test_support::acmeHistoryURL;
constexpr const char* pageURL = "https://www.plainco.test/status";

const std::string& calmSummary = test_support::calmAcmeSummary;

// The hosted page's incident history with one incident, resolved, that began on `published`.
std::string historyListingFrom(Date published) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<feed xml:lang="en-US" xmlns="http://www.w3.org/2005/Atom">
  <id>tag:status.acme.test,2005:/history</id>
  <title>Acme Status - Incident History</title>
  <updated>)" + iso8601(published) + R"(</updated>
  <entry>
    <id>tag:status.acme.test,2005:Incident/20455871</id>
    <published>)" + iso8601(published) + R"(</published>
    <updated>)" + iso8601(published) + R"(</updated>
    <link rel="alternate" type="text/html" href="https://status.acme.test/incidents/p31zjtct2jer"/>
    <title>Elevated error rates on the API</title>
    <content type="html">&lt;p&gt;&lt;strong&gt;Resolved&lt;/strong&gt; - This incident has been resolved.&lt;/p&gt;</content>
  </entry>
</feed>)";
}

const std::string emptyHistory = R"(<?xml version="1.0" encoding="UTF-8"?>
<feed xml:lang="en-US" xmlns="http://www.w3.org/2005/Atom"><title>Acme Status - Incident History</title></feed>)";

// Acme has a hosted status page with its incident history; Plainco only a plain page read for an all-clear.
Catalogue catalogue() {
    Vendor acme;
    acme.id = "acme";
    acme.name = "Acme";
    acme.category = "payments";
    acme.status = StatusSource{"statuspage", summaryURL, historyURL, std::nullopt, 300, std::nullopt, std::nullopt};
    Vendor plain;
    plain.id = "plainco";
    plain.name = "Plainco";
    plain.category = "hosting";
    plain.status = StatusSource{"page", pageURL, std::nullopt, std::nullopt, 300, std::nullopt, std::nullopt};
    Catalogue made;
    made.vendors = {acme, plain};
    return made;
}

WatchedApp shop(const std::string& vendor = "acme") {
    WatchedApp app;
    app.id = "shop";
    app.name = "Shop";
    UsedService used;
    used.service = ServiceRef::vendor(vendor);
    app.stack.services = {used};
    return app;
}

struct Watching {
    WatcherFixture fixture;
    WatchedApp app = shop();

    explicit Watching(WatchState state = {}, const std::string& vendor = "acme")
        : fixture(catalogue(), std::move(state)), app(shop(vendor)) {}

    void pass(Date at, std::optional<DateInterval> slept = std::nullopt) {
        fixture.watcher.tick({app}, at, slept, true, false, {}, Calendar::utc());
    }
    // A pass that fetches only the sources due, as the repeating pass and a wake's do.
    TickReport passOverDue(Date at, std::optional<DateInterval> slept = std::nullopt) {
        return fixture.watcher.tick({app}, at, slept, false, false, {}, Calendar::utc());
    }
    // Passes every five minutes from `from` up to `to`.
    void passesEvery5Minutes(Date from, Date to) {
        for (Date at = from; at <= to; at = movedBy(at, minutes(5))) pass(at);
    }
    AppKnowledge known(Date at) const {
        return fixture.watcher.overview({app}, {}, at, 8, Calendar::utc()).knowledge.at(0);
    }
    bool knownOver(Date at, Date from, Date to) const { return known(at).over(from, to).all(); }
};

Date daysBefore(int count) { return movedBy(now, -days(count)); }

TEST(ReadOverTime, AStatusPageReadEveryFiveMinutesIsKnownAllThroughAndAGapStaysAGap) {
    Watching watching;
    watching.fixture.client->script(summaryURL, {answer(200, {}, calmSummary)});
    watching.fixture.client->script(historyURL, {answer(200, {}, emptyHistory)});
    watching.passesEvery5Minutes(daysBefore(3), daysBefore(2));
    EXPECT_TRUE(watching.knownOver(daysBefore(2), daysBefore(3), daysBefore(2)));

    // Then the page fails for a day, and answers again: the day it failed is not known, before and after are.
    watching.fixture.client->script(summaryURL, {answer(503)});
    watching.fixture.client->script(historyURL, {answer(503)});
    const Date failedFrom = movedBy(daysBefore(2), minutes(5));
    watching.passesEvery5Minutes(failedFrom, daysBefore(1));
    EXPECT_EQ(watching.known(daysBefore(1)).services.at(0).known, Known::couldntBeChecked);
    watching.fixture.client->script(summaryURL, {answer(200, {}, calmSummary)});
    watching.fixture.client->script(historyURL, {answer(200, {}, emptyHistory)});
    const Date answeredAgain = movedBy(daysBefore(1), minutes(5));
    watching.passesEvery5Minutes(answeredAgain, now);

    const AppKnowledge known = watching.known(now);
    EXPECT_EQ(known.services.at(0).known, Known::checked);
    EXPECT_FALSE(known.over(failedFrom, answeredAgain).all());
    EXPECT_TRUE(known.over(failedFrom, answeredAgain).none()) << "nothing read while it failed";
    EXPECT_TRUE(known.over(answeredAgain, now).all());
    EXPECT_EQ(known.over(daysBefore(3), now).since, answeredAgain) << "all known only from when it answered again";
}

TEST(ReadOverTime, NothingIsKnownSinceTheProgramStoppedBeforeOrAfterItsFirstPassAgain) {
    Watching before;
    before.fixture.client->script(summaryURL, {answer(200, {}, calmSummary)});
    before.fixture.client->script(historyURL, {answer(200, {}, emptyHistory)});
    before.passesEvery5Minutes(daysBefore(22), daysBefore(20));

    // Twenty days later the program starts again from what it saved, which holds nothing read since.
    WatchState saved = before.fixture.watcher.state();
    ReadMarks::endAll(saved);
    Watching after(saved);
    after.fixture.client->script(summaryURL, {answer(200, {}, calmSummary)});
    after.fixture.client->script(historyURL, {answer(200, {}, emptyHistory)});
    const AppKnowledge starting = after.known(now);
    EXPECT_EQ(starting.services.at(0).known, Known::notCheckedSince) << "read before, not again yet";
    EXPECT_TRUE(starting.over(movedBy(daysBefore(20), minutes(1)), now).none());
    EXPECT_TRUE(starting.over(daysBefore(22), daysBefore(20)).all());

    after.pass(now);
    const AppKnowledge read = after.known(movedBy(now, minutes(1)));
    EXPECT_EQ(read.services.at(0).known, Known::checked);
    EXPECT_TRUE(read.over(movedBy(daysBefore(20), hours(1)), movedBy(now, -hours(1))).none())
        << "the gap stays unknown after the first pass";
}

TEST(ReadOverTime, AHistoryFeedThatListsThePastFillsAGapAsFarAsItReaches) {
    Watching watching;
    watching.fixture.client->script(summaryURL, {answer(200, {}, calmSummary)});
    watching.fixture.client->script(historyURL, {answer(200, {}, historyListingFrom(daysBefore(30)))});
    watching.pass(daysBefore(10));
    // Nothing runs for ten days; then the feed, unchanged, still lists everything back to thirty days ago.
    watching.pass(now);
    EXPECT_TRUE(watching.knownOver(now, daysBefore(30), now));

    // A feed that lists nothing speaks only for its moment.
    Watching empty;
    empty.fixture.client->script(summaryURL, {answer(200, {}, calmSummary)});
    empty.fixture.client->script(historyURL, {answer(200, {}, emptyHistory)});
    empty.pass(daysBefore(10));
    empty.pass(now);
    EXPECT_TRUE(empty.known(now).over(movedBy(daysBefore(10), hours(1)), movedBy(now, -hours(1))).none());
}

TEST(ReadOverTime, AnUnchangedHistoryFeedStillReachesAsFarBackAsItsBodyListed) {
    Watching watching;
    watching.fixture.client->script(summaryURL, {answer(200, {}, calmSummary)});
    watching.fixture.client->script(
        historyURL, {answer(200, {{"etag", "\"v1\""}}, historyListingFrom(daysBefore(30))), answer(304)});
    watching.pass(daysBefore(10));
    watching.pass(now);
    // The sources of a pass are asked at once: the feed's last request is not always the last of the pass.
    const auto requests = watching.fixture.client->requests();
    const auto lastToFeed = std::find_if(requests.rbegin(), requests.rend(),
                                         [](const test_support::ScriptedClient::Request& one) { return one.url == historyURL; });
    ASSERT_NE(lastToFeed, requests.rend());
    EXPECT_EQ(lastToFeed->headers.count("If-None-Match"), 1U) << "the second read was a conditional one";
    EXPECT_TRUE(watching.knownOver(now, daysBefore(30), now));
}

TEST(ReadOverTime, OfflineSleepAndAFailedReadEndTheStretch) {
    struct Case {
        const char* what;
        std::function<void(Watching&, Date)> interrupt;
    };
    const Case cases[] = {
        {"a pass that found the machine offline",
         [](Watching& w, Date at) {
             w.fixture.client->script(summaryURL, {failure(TransportErrorKind::offline)});
             w.fixture.client->script(historyURL, {failure(TransportErrorKind::offline)});
             w.pass(at);
         }},
        {"a failed read",
         [](Watching& w, Date at) {
             w.fixture.client->script(summaryURL, {answer(500)});
             w.fixture.client->script(historyURL, {answer(500)});
             w.pass(at);
         }},
        {"a pass after sleep",
         [](Watching& w, Date at) { w.pass(at, DateInterval{movedBy(at, -minutes(4)), at}); }},
    };
    for (const Case& c : cases) {
        Watching watching;
        watching.fixture.client->script(summaryURL, {answer(200, {}, calmSummary)});
        watching.fixture.client->script(historyURL, {answer(200, {}, emptyHistory)});
        watching.pass(daysBefore(1));
        const Date interrupted = movedBy(daysBefore(1), minutes(5));
        c.interrupt(watching, interrupted);
        watching.fixture.client->script(summaryURL, {answer(200, {}, calmSummary)});
        watching.fixture.client->script(historyURL, {answer(200, {}, emptyHistory)});
        const Date next = movedBy(interrupted, minutes(5));
        watching.pass(next);
        const auto stretches = watching.known(next).services.at(0).stretches;
        EXPECT_EQ(stretches.size(), 2U) << c.what << ": the time between is not vouched for";
    }
}

// An answer that only carries the stretch on changes nothing the pass picks its notifications from, so the pass keeps
// the overview it built; a screen asked later, when the stretch as the first answer left it would long have lapsed,
// still sees it reach the latest answer and go on from there.
TEST(ReadOverTime, AnswersThatOnlyCarryTheStretchOnKeepThePassOverviewAndALaterScreenSeesThemAll) {
    Watching watching;
    watching.fixture.client->script(summaryURL, {answer(200, {{"etag", "\"s1\""}}, calmSummary), answer(304)});
    watching.fixture.client->script(historyURL, {answer(200, {{"etag", "\"h1\""}}, emptyHistory), answer(304)});
    const Watcher& watcher = watching.fixture.watcher;
    const Date first = daysBefore(1);
    watching.pass(first);
    const auto built = watcher.passOverviewsBuilt();
    ASSERT_EQ(built, 1U);

    const Date last = movedBy(first, hours(1));
    watching.passesEvery5Minutes(movedBy(first, minutes(5)), last);
    EXPECT_EQ(watcher.passOverviewsBuilt(), built) << "twelve passes whose answers only carried the stretch on";

    // The pages are asked every 5 minutes: their stretch goes on for 15 minutes after an answer.
    const Date soon = movedBy(last, minutes(12));
    const ServiceKnown goingOn = watching.known(soon).services.at(0);
    EXPECT_EQ(goingOn.known, Known::checked);
    EXPECT_EQ(goingOn.stretches, (std::vector<ReadStretch>{{first, soon}}));
    const ServiceKnown lapsed = watching.known(movedBy(last, minutes(16))).services.at(0);
    EXPECT_NE(lapsed.known, Known::checked);
    EXPECT_EQ(lapsed.lastRead(), last);

    // An answer after the stretch lapsed starts a new one, which the pass's overview must show.
    watching.pass(movedBy(last, hours(1)));
    EXPECT_EQ(watcher.passOverviewsBuilt(), built + 1);
}

TEST(ReadOverTime, AfterAWakeWhatWasReadBeforeTheSleepWasNoticedStaysReadAndTheSleepIsCaughtUp) {
    struct Case {
        const char* what;
        minutes asleep;
    };
    // A pass runs right after the wake, before the sleep is noticed (up to ten seconds without the system's word);
    // the pass given the sleep finds nothing due.
    for (const Case& c : {Case{"two days", minutes(48 * 60)}, Case{"ten minutes", minutes(10)}}) {
        Watching watching;
        watching.fixture.client->script(summaryURL, {answer(200, {}, calmSummary)});
        watching.fixture.client->script(historyURL, {answer(200, {}, emptyHistory)});
        const Date lastBefore = daysBefore(2);
        watching.passesEvery5Minutes(daysBefore(3), lastBefore);
        const Date fellAsleep = movedBy(lastBefore, minutes(2));
        const Date woke = movedBy(fellAsleep, c.asleep);
        watching.pass(movedBy(woke, seconds(2)));
        const Date noticed = movedBy(woke, seconds(8));
        const TickReport report = watching.passOverDue(noticed, DateInterval{fellAsleep, noticed});
        EXPECT_EQ(report.fetched, 0) << c.what << ": nothing was due";

        const AppKnowledge known = watching.known(noticed);
        EXPECT_EQ(known.services.at(0).known, Known::checked) << c.what << ": read two seconds after the wake";
        EXPECT_TRUE(known.over(daysBefore(3), lastBefore).all()) << c.what;
        EXPECT_TRUE(known.over(movedBy(fellAsleep, seconds(1)), woke).none()) << c.what << ": nothing read asleep";
        EXPECT_TRUE(report.sleepCaughtUp) << c.what;
        EXPECT_EQ(report.caughtUp, "Your computer slept for " +
                                       std::string(c.asleep == minutes(10) ? "10 min" : "48 h 0 min") +
                                       ". Caught up: nothing new needs you.")
            << c.what;
    }
}

TEST(ReadOverTime, ASleepNoticedBeforeAnyPassEndsWhatWasReadWhenItBegan) {
    Watching watching;
    watching.fixture.client->script(summaryURL, {answer(200, {}, calmSummary)});
    watching.fixture.client->script(historyURL, {answer(200, {}, emptyHistory)});
    watching.passesEvery5Minutes(daysBefore(1), now);
    // Asleep two minutes after the last pass, for ten minutes: the page's next answer would still have been on time.
    const Date fellAsleep = movedBy(now, minutes(2));
    const Date woke = movedBy(fellAsleep, minutes(10));
    watching.fixture.watcher.noteSleep({fellAsleep, woke});
    const AppKnowledge known = watching.known(woke);
    EXPECT_EQ(known.services.at(0).known, Known::notCheckedSince) << "not read since the sleep";
    EXPECT_EQ(known.services.at(0).lastRead(), fellAsleep) << "read up to when the sleep began";
    EXPECT_FALSE(known.over(now, woke).all());
}

TEST(ReadOverTime, OnePassWithAClockAYearAheadLosesNothingReadBeforeIt) {
    Watching watching;
    watching.fixture.client->script(summaryURL, {answer(200, {}, calmSummary)});
    watching.fixture.client->script(historyURL, {answer(200, {}, emptyHistory)});
    watching.passesEvery5Minutes(daysBefore(10), movedBy(daysBefore(10), hours(1)));
    watching.passesEvery5Minutes(daysBefore(1), now);
    watching.pass(movedBy(now, days(400)));
    const Date corrected = movedBy(now, minutes(5));
    watching.pass(corrected);
    EXPECT_TRUE(watching.knownOver(corrected, daysBefore(1), now)) << "yesterday is still read";
    EXPECT_TRUE(watching.knownOver(corrected, daysBefore(10), movedBy(daysBefore(10), hours(1))));
}

TEST(ReadOverTime, APageThatDoesNotSayAllIsWellIsNotReadAndKeepsWhatItSaid) {
    Watching watching({}, "plainco");
    watching.fixture.client->script(
        pageURL, {answer(200, {}, "<html><body><h1>All Systems Operational</h1></body></html>"),
                  answer(200, {}, "<html><body><h1>Partial outage. Elevated error rates on the Payments API.</h1>"
                                  "<p>We are investigating.</p></body></html>")});
    watching.pass(daysBefore(1));
    EXPECT_EQ(watching.known(daysBefore(1)).services.at(0).known, Known::checked);

    watching.pass(now);
    const ServiceKnown plain = watching.known(now).services.at(0);
    EXPECT_EQ(plain.known, Known::couldntBeChecked);
    EXPECT_EQ(plain.unclear, "Partial outage. Elevated error rates on the Payments API.");
    EXPECT_EQ(plain.lastRead(), daysBefore(1)) << "its last read is the page that said all is well";
}

TEST(ReadOverTime, AHistoryFeedFillsThePastButNeverTellsThePresent) {
    const std::string statusPage = "<!DOCTYPE html><html><head><title>Acme Status</title></head><body><span "
                                   "class=\"status\">Partial System Outage</span></body></html>";
    struct Case {
        const char* what;
        // What the summary answers after a day read every five minutes, while the history feed goes on answering.
        HTTPResult summary;
        Known known;
    };
    const Case cases[] = {
        {"the summary's address answering its HTML page", answer(200, {}, statusPage), Known::couldntBeChecked},
        {"the summary failing", answer(503), Known::couldntBeChecked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Watching watching;
        watching.fixture.client->script(summaryURL, {answer(200, {}, calmSummary)});
        watching.fixture.client->script(historyURL, {answer(200, {}, historyListingFrom(daysBefore(30)))});
        watching.passesEvery5Minutes(daysBefore(2), daysBefore(1));
        watching.fixture.client->script(summaryURL, {c.summary});
        watching.passesEvery5Minutes(movedBy(daysBefore(1), minutes(5)), now);

        const AppKnowledge known = watching.known(now);
        EXPECT_EQ(known.services.at(0).known, c.known);
        // The feed filled what lay before the summary's last read, and nothing after it.
        EXPECT_TRUE(known.over(daysBefore(30), daysBefore(1)).all());
        EXPECT_FALSE(known.over(daysBefore(1), now).all());
        EXPECT_EQ(known.services.at(0).lastRead(), daysBefore(1));
    }

    // Not read since a day ago, nor failing: read before, not now.
    Watching idle;
    idle.fixture.client->script(summaryURL, {answer(200, {}, calmSummary)});
    idle.fixture.client->script(historyURL, {answer(200, {}, historyListingFrom(daysBefore(30)))});
    idle.pass(daysBefore(1));
    EXPECT_EQ(idle.known(now).services.at(0).known, Known::notCheckedSince);
    EXPECT_EQ(idle.known(now).services.at(0).lastRead(), daysBefore(1));
}

TEST(ReadOverTime, AFeedAddressAnsweringAChallengePageIsNotReadAndEndsItsStretch) {
    const std::string challenge = "<!DOCTYPE html><html lang=\"en-US\"><head><title>Just a moment...</title></head>"
                                  "<body><noscript>Enable JavaScript and cookies to continue</noscript></body></html>";
    Watching watching;
    watching.fixture.client->script(summaryURL, {answer(200, {}, calmSummary)});
    watching.fixture.client->script(historyURL, {answer(200, {}, historyListingFrom(daysBefore(30)))});
    watching.pass(daysBefore(1));
    watching.fixture.client->script(historyURL, {answer(200, {}, challenge)});
    watching.pass(now);

    const WatchState state = watching.fixture.watcher.state();
    EXPECT_EQ(state.failing.at(historyURL), "Couldn't be read as status history feed");
    EXPECT_FALSE(state.reads->at(historyURL).goesOnUntil) << "its stretch ended";
    EXPECT_EQ(watching.known(now).services.at(0).known, Known::checked) << "the summary tells the present";
}

}  // namespace
}  // namespace quillmere
