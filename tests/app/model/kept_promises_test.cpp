#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/model/kept_promises.hpp"
#include "app/model/rating_record.hpp"
#include "support/scratch_settings.hpp"

namespace quillmere {
namespace {

const Date moment = *civilDate(2026, 10, 28, 15, 0);

IncidentAssessment watched(std::string id) {
    IncidentAssessment assessment;
    assessment.app = "Orchard";
    assessment.incident.id = std::move(id);
    assessment.incident.started = *civilDate(2026, 10, 28, 14, 0);
    assessment.verdict = IncidentVerdict::mightHave("m");
    return assessment;
}

TEST(KeptPromises, CountsActiveIncidentsWithKnownComponentsOnce) {
    Overview overview;
    auto maintenance = watched("maint");
    maintenance.incident.isMaintenance = true;
    auto vague = watched("vague");
    vague.componentsKnown = false;
    auto over = watched("over");
    over.incident.resolved = *civilDate(2026, 10, 28, 14, 30);
    auto resolvedLater = watched("later");
    resolvedLater.incident.resolved = *civilDate(2026, 10, 28, 16, 0);
    auto notYet = watched("future");
    notYet.incident.started = *civilDate(2026, 10, 28, 16, 0);
    overview.incidents = {watched("b"), maintenance, vague, over, resolvedLater, notYet, watched("a"), watched("b")};

    const auto kept = keptPromises(overview, moment, {"old"});
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->fresh, (std::vector<std::string>{"a", "b", "later"}));
    EXPECT_EQ(kept->counted, (std::vector<std::string>{"old", "a", "b", "later"}));

    EXPECT_FALSE(keptPromises(overview, moment, kept->counted)) << "each incident counts once";
}

TEST(KeptPromises, NothingCountsWhileSomethingNeedsTheUserNow) {
    Overview overview;
    overview.incidents = {watched("a")};
    AttentionItem urgent;
    urgent.level = Level::actNow;
    AttentionItem soon;
    soon.level = Level::thisWeek;
    overview.items = {soon, urgent};
    EXPECT_FALSE(keptPromises(overview, moment, {}));
    overview.items = {soon};
    EXPECT_TRUE(keptPromises(overview, moment, {}));
}

TEST(KeptPromises, TheHundredAndFirstIdDropsTheOldest) {
    std::vector<std::string> counted;
    for (int i = 0; i < 100; ++i) counted.push_back("id" + std::to_string(1000 + i));
    Overview overview;
    overview.incidents = {watched("new")};
    const auto kept = keptPromises(overview, moment, counted);
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->counted.size(), 100u);
    EXPECT_EQ(kept->counted.front(), "id1001");
    EXPECT_EQ(kept->counted.back(), "new");
}

TEST(KeptPromises, NotingCountsGoodResultsAndRemembersTheIds) {
    testing::ScratchSettings scratch;
    Defaults defaults(scratch.path());
    Overview overview;
    overview.incidents = {watched("a"), watched("b")};

    const Date firstLaunch = *civilDate(2026, 10, 20);
    EXPECT_TRUE(noteKeptPromises(defaults, overview, moment, firstLaunch));
    EXPECT_FALSE(noteKeptPromises(defaults, overview, moment, moment));
    EXPECT_EQ(defaults.ratingIncidents(), (std::vector<std::string>{"a", "b"}));
    const RatingMoment record = RatingRecord::load(defaults, moment);
    EXPECT_EQ(record.goodResults, 2);
    EXPECT_EQ(record.firstOpened, firstLaunch);
}

TEST(RatingRecord, AMissingOrBrokenRecordIsMadeAfreshAndStoredAtOnce) {
    testing::ScratchSettings scratch;
    Defaults defaults(scratch.path());
    const Date first = *civilDate(2026, 10, 20);
    EXPECT_EQ(RatingRecord::load(defaults, first).firstOpened, first);
    EXPECT_EQ(RatingRecord::load(defaults, moment).firstOpened, first) << "stored by the first load";

    defaults.setRatingMoment(QByteArray("{\"goodResults\": \"many\"}"));
    const RatingMoment fresh = RatingRecord::load(defaults, moment);
    EXPECT_EQ(fresh.firstOpened, moment);
    EXPECT_EQ(fresh.goodResults, 0);
    EXPECT_EQ(RatingRecord::load(defaults, first).firstOpened, moment);
}

}  // namespace
}  // namespace quillmere
