// The watch pass keeps when each source first answered, so that the screens know what was read and since when.

#include <chrono>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "core/watch/engine/acme_status.hpp"
#include "core/watch/engine/watcher_fixture.hpp"
#include "core/watch/items/knowledge.hpp"

namespace quillmere {
namespace {

using test_support::answer;
using test_support::failure;
using test_support::WatcherFixture;

const Date now = *civilDate(2026, 12, 14, 12);
constexpr const char* summaryURL = test_support::acmeSummaryURL;
constexpr const char* historyURL = test_support::acmeHistoryURL;

const std::string& calmSummary = test_support::calmAcmeSummary;

Catalogue acmeCatalogue() {
    Vendor acme;
    acme.id = "acme";
    acme.name = "Acme";
    acme.category = "payments";
    acme.status = StatusSource{"statuspage", summaryURL, historyURL, std::nullopt, 300, std::nullopt, std::nullopt};
    Catalogue made;
    made.vendors = {acme};
    return made;
}

WatchedApp shop() {
    WatchedApp app;
    app.id = "shop";
    app.name = "Shop";
    UsedService acme;
    acme.service = ServiceRef::vendor("acme");
    app.stack.services = {acme};
    return app;
}

TEST(WatchPass, KeepsWhenEachSourceFirstAnsweredAndNothingOfThoseThatNeverDid) {
    WatcherFixture fixture(acmeCatalogue());
    fixture.client->script(summaryURL, {failure(TransportErrorKind::hostNotFound)});
    fixture.client->script(historyURL, {failure(TransportErrorKind::hostNotFound)});
    fixture.watcher.tick({shop()}, now, std::nullopt, true, false, {}, Calendar::utc());
    EXPECT_FALSE(fixture.watcher.state().firstAnswers && !fixture.watcher.state().firstAnswers->empty());
    EXPECT_EQ(fixture.watcher.overview({shop()}, {}, now, 8, Calendar::utc()).knowledge.at(0).of(ServiceRef::vendor("acme")),
              Known::couldntBeChecked)
        << "asked, with the network up, and failed";

    const Date later = now + std::chrono::hours(1);
    fixture.client->script(summaryURL, {answer(200, {}, calmSummary)});
    fixture.watcher.tick({shop()}, later, std::nullopt, true, false, {}, Calendar::utc());
    const Date latest = later + std::chrono::hours(1);
    fixture.watcher.tick({shop()}, latest, std::nullopt, true, false, {}, Calendar::utc());

    const WatchState state = fixture.watcher.state();
    ASSERT_TRUE(state.firstAnswers);
    EXPECT_EQ(state.firstAnswers->at(summaryURL), later) << "the first answer, not the latest";
    EXPECT_FALSE(state.firstAnswers->contains(historyURL));
    const Overview overview = fixture.watcher.overview({shop()}, {}, latest, 8, Calendar::utc());
    ASSERT_EQ(overview.knowledge.size(), 1U);
    EXPECT_EQ(overview.knowledge[0].of(ServiceRef::vendor("acme")), Known::checked);
    EXPECT_EQ(overview.knowledge[0].firstAnswer, later);
    EXPECT_EQ(overview.servicesUnchecked, 0);
}

TEST(Watcher, AStateSavedBeforeLastAnswersWereKeptTakesThemFromTheFetchersRecords) {
    // Read until twenty days ago, offline since; the state kept no last answers, the fetcher its last success.
    WatchState saved;
    saved.firstAnswers = std::map<std::string, Date>{{summaryURL, now - std::chrono::days(30)}};
    saved.offline = true;
    SourceState record;
    record.lastSuccess = now - std::chrono::days(20);
    const WatcherFixture fixture(acmeCatalogue(), saved, SourceStates{{summaryURL, record}});
    const Overview overview = fixture.watcher.overview({shop()}, {}, now, 8, Calendar::utc());
    // Such a state vouches for the moment of the last answer, and for nothing before or since.
    const Date last = now - std::chrono::days(20);
    EXPECT_EQ(overview.knowledge.at(0).services.at(0).stretches, (std::vector<ReadStretch>{{last, last}}));
    EXPECT_EQ(overview.knowledge.at(0).services.at(0).known, Known::couldntBeChecked) << "offline";

    WatchState kept = saved;
    kept.lastAnswers = std::map<std::string, Date>{};
    const WatcherFixture newer(acmeCatalogue(), kept, SourceStates{{summaryURL, record}});
    const std::map<std::string, Date> none;
    EXPECT_EQ(newer.watcher.state().lastAnswers, none) << "a state that keeps them is read as is";
}

TEST(WatchPass, AStateSavedWithoutStretchesKeepsItsLastAnswerThroughTheFirstPass) {
    // Read daily for a month by a version that kept no stretches, its last answer yesterday.
    const Date last = now - std::chrono::days(1);
    WatchState saved;
    saved.firstAnswers = std::map<std::string, Date>{{summaryURL, now - std::chrono::days(30)}};
    saved.lastAnswers = std::map<std::string, Date>{{summaryURL, last}};
    WatcherFixture fixture(acmeCatalogue(), saved);
    fixture.client->script(summaryURL, {answer(200, {}, calmSummary)});
    fixture.client->script(historyURL, {failure(TransportErrorKind::hostNotFound)});
    fixture.watcher.tick({shop()}, now, std::nullopt, true, false, {}, Calendar::utc());

    const WatchState state = fixture.watcher.state();
    ASSERT_TRUE(state.reads);
    EXPECT_EQ(state.reads->at(summaryURL).stretches, (std::vector<ReadStretch>{{last, last}, {now, now}}));
    EXPECT_EQ(state.lastAnswers->at(summaryURL), now);
}

TEST(WatchPass, AFirstAnswerStampedByAClockThatRanAheadGivesWayToTheNextOneStampedRight) {
    WatcherFixture fixture(acmeCatalogue());
    const Date ahead = now + std::chrono::days(5);
    fixture.client->script(summaryURL, {answer(200, {}, calmSummary), answer(200, {}, calmSummary)});
    fixture.client->script(historyURL,
                           {failure(TransportErrorKind::hostNotFound), failure(TransportErrorKind::hostNotFound)});
    fixture.watcher.tick({shop()}, ahead, std::nullopt, true, false, {}, Calendar::utc());
    ASSERT_TRUE(fixture.watcher.state().firstAnswers);
    EXPECT_EQ(fixture.watcher.state().firstAnswers->at(summaryURL), ahead);

    // The clock put right: nothing was read as of now until the page answers again.
    const Overview before = fixture.watcher.overview({shop()}, {}, now, 8, Calendar::utc());
    EXPECT_EQ(before.lastRead, std::nullopt);
    fixture.watcher.tick({shop()}, now, std::nullopt, true, false, {}, Calendar::utc());
    EXPECT_EQ(fixture.watcher.state().firstAnswers->at(summaryURL), now);
    const Overview overview = fixture.watcher.overview({shop()}, {}, now, 8, Calendar::utc());
    EXPECT_EQ(overview.knowledge.at(0).firstAnswer, now);
    EXPECT_EQ(overview.lastRead, now);
    EXPECT_EQ(overview.knowledge.at(0).of(ServiceRef::vendor("acme")), Known::checked);
}

}  // namespace
}  // namespace quillmere
