// The stretches of time a source's answers speak for: joined while answers follow each other closely, split by
// anything that ends them, reaching back as far as a list of past incidents lists, and never past the present.

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "core/watch/state/source_reads.hpp"

namespace quillmere {
namespace {

using namespace std::chrono;

const Date noon = *civilDate(2026, 12, 16, 12);

Date at(minutes offset) { return movedBy(noon, offset); }

// Answers of a source asked every five minutes, at these minutes after noon.
SourceReads answeredAt(const std::vector<int>& times) {
    SourceReads reads;
    for (const int minute : times) {
        ReadStretches::noteAnswer(reads, at(minutes(minute)), at(minutes(minute)),
                                  ReadStretches::dueAfter(at(minutes(minute)), 300));
    }
    return reads;
}

TEST(ReadStretches, AnswersCloseEnoughJoinAndALateOneStartsAfresh) {
    struct Case {
        const char* what;
        std::vector<int> answers;
        std::vector<ReadStretch> expected;
    };
    const Case cases[] = {
        {"one answer speaks for its moment", {0}, {{at(0min), at(0min)}}},
        {"every five minutes: one stretch", {0, 5, 10}, {{at(0min), at(10min)}}},
        {"a pass ten minutes late still joins", {0, 15}, {{at(0min), at(15min)}}},
        {"sixteen minutes apart: nothing vouches for the time between", {0, 16}, {{at(0min), at(0min)}, {at(16min), at(16min)}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(answeredAt(c.answers).stretches, c.expected) << c.what;
    }
}

TEST(ReadStretches, AnythingThatEndsAStretchSplitsItWhateverTheGap) {
    SourceReads reads = answeredAt({0, 5});
    EXPECT_TRUE(ReadStretches::end(reads));
    EXPECT_FALSE(ReadStretches::end(reads)) << "ended once";
    ReadStretches::noteAnswer(reads, at(6min), at(6min), ReadStretches::dueAfter(at(6min), 300));
    EXPECT_EQ(reads.stretches, (std::vector<ReadStretch>{{at(0min), at(5min)}, {at(6min), at(6min)}}));
}

TEST(ReadStretches, AStopOfTheProgramIsAGapLikeAnyBetweenTwoPassesWhenTheNextAnswerComesInTime) {
    // Answers at noon and five past (due again by 5 + 5 + 10 minutes), then the program stopped and started again.
    const auto stoppedAfterAnswers = [] {
        SourceReads reads = answeredAt({0, 5});
        EXPECT_TRUE(ReadStretches::stopped(reads));
        return reads;
    };
    const auto answer = [](SourceReads& reads, minutes when) {
        ReadStretches::noteAnswer(reads, at(when), at(when), ReadStretches::dueAfter(at(when), 300));
    };
    struct Case {
        const char* what;
        std::function<void(SourceReads&)> then;
        std::vector<ReadStretch> atTwelve;
    };
    const Case cases[] = {
        {"nothing since: nothing is read now", {}, {{at(0min), at(5min)}}},
        {"an answer in time carries the stretch on", [&](SourceReads& reads) { answer(reads, 9min); },
         {{at(0min), at(12min)}}},
        {"a pass online in time goes on as before", [](SourceReads& reads) { ReadStretches::resumed(reads, at(7min)); },
         {{at(0min), at(12min)}}},
        {"an answer after it was due starts afresh", [&](SourceReads& reads) { answer(reads, 21min); }, {}},
        {"a pass online after it was due ends it", [](SourceReads& reads) { ReadStretches::resumed(reads, at(21min)); },
         {{at(0min), at(5min)}}},
        {"a failure before any pass ends it", [](SourceReads& reads) { ReadStretches::end(reads); },
         {{at(0min), at(5min)}}},
        {"a sleep before any pass ends it", [](SourceReads& reads) { ReadStretches::slept(reads, at(6min)); },
         {{at(0min), at(5min)}}},
    };
    for (const Case& c : cases) {
        SourceReads reads = stoppedAfterAnswers();
        EXPECT_FALSE(ReadStretches::goesOn(reads, at(6min))) << c.what << ": not before a pass";
        if (c.then) c.then(reads);
        if (c.atTwelve.empty()) {
            EXPECT_EQ(reads.stretches, (std::vector<ReadStretch>{{at(0min), at(5min)}, {at(21min), at(21min)}}))
                << c.what;
            continue;
        }
        EXPECT_EQ(ReadStretches::asOf(reads, at(12min)), c.atTwelve) << c.what;
        if (!c.then) continue;
        // Whatever became of it, a pass online later changes nothing more.
        const SourceReads once = reads;
        EXPECT_FALSE(ReadStretches::resumed(reads, at(13min))) << c.what;
        EXPECT_EQ(reads, once) << c.what;
    }
    SourceReads ended = answeredAt({0});
    ReadStretches::end(ended);
    EXPECT_FALSE(ReadStretches::stopped(ended)) << "an ended stretch has nothing to go on with";
}

TEST(ReadStretches, AListOfPastIncidentsFillsTheGapsItReaches) {
    SourceReads reads = answeredAt({0});
    const Date nextDay = at(hours(24));
    // A day later a history feed lists incidents back to yesterday morning: one stretch from then on.
    ReadStretches::noteAnswer(reads, at(hours(-3)), nextDay, ReadStretches::dueAfter(nextDay, 300));
    EXPECT_EQ(reads.stretches, (std::vector<ReadStretch>{{at(hours(-3)), nextDay}}));
}

TEST(ReadStretches, TheLastStretchRunsOnToNowOnlyWhileItsNextAnswerIsNotOverdue) {
    const SourceReads reads = answeredAt({0, 5});
    EXPECT_EQ(ReadStretches::asOf(reads, at(12min)), (std::vector<ReadStretch>{{at(0min), at(12min)}}));
    EXPECT_EQ(ReadStretches::asOf(reads, at(21min)), (std::vector<ReadStretch>{{at(0min), at(5min)}}))
        << "due by 5 + 5 + 10 minutes: at 21 it is overdue";
    SourceReads ended = reads;
    ReadStretches::end(ended);
    EXPECT_EQ(ReadStretches::asOf(ended, at(6min)), (std::vector<ReadStretch>{{at(0min), at(5min)}}));
}

TEST(ReadStretches, WhatAClockThatRanAheadRecordedVouchesForNothing) {
    // One pass with the clock a year ahead, then the clock put right.
    SourceReads reads = answeredAt({0});
    const Date ahead = movedBy(at(5min), days(365));
    ReadStretches::noteAnswer(reads, ahead, ahead, ReadStretches::dueAfter(ahead, 300));
    const Date corrected = at(10min);
    EXPECT_EQ(ReadStretches::asOf(reads, corrected), (std::vector<ReadStretch>{{at(0min), at(0min)}}))
        << "nothing after now, and nothing going on";
    EXPECT_FALSE(ReadStretches::goesOn(reads, corrected));

    // The next answer starts afresh and drops what was recorded "after now".
    ReadStretches::noteAnswer(reads, corrected, corrected, ReadStretches::dueAfter(corrected, 300));
    EXPECT_EQ(reads.stretches, (std::vector<ReadStretch>{{at(0min), at(0min)}, {corrected, corrected}}));
}

// Answers of a history feed asked every five minutes that list incidents back to three hours before noon, at these
// moments.
SourceReads listedAt(const std::vector<Date>& times) {
    SourceReads reads;
    for (const Date time : times) {
        ReadStretches::noteAnswer(reads, at(hours(-3)), time, ReadStretches::dueAfter(time, 300));
    }
    return reads;
}

TEST(ReadStretches, ASleepEndsWhatWentOnWhenItBeganAndKeepsWhatWasReadSinceTheWake) {
    const Date sleep = at(8min);
    const Date twoDaysOn = movedBy(at(8min), hours(48));
    const auto answer = [](SourceReads& reads, Date back, Date when) {
        ReadStretches::noteAnswer(reads, back, when, ReadStretches::dueAfter(when, 300));
    };
    struct Case {
        const char* what;
        SourceReads reads;
        std::vector<ReadStretch> expected;
        // Whether the last stretch goes on a minute after the last answer.
        bool goesOn;
    };
    SourceReads wokeAfterMinutes = answeredAt({0, 5});
    answer(wokeAfterMinutes, at(14min), at(14min));
    SourceReads wokeAfterDays = answeredAt({0, 5});
    answer(wokeAfterDays, twoDaysOn, twoDaysOn);
    // As a history feed's reads keep how far its list reaches.
    SourceReads listedSince = listedAt({at(0min), at(5min)});
    answer(listedSince, at(hours(-3)), twoDaysOn);
    listedSince.listsFrom = at(hours(-3));
    SourceReads listedLate = answeredAt({0, 5});
    answer(listedLate, at(12min), at(14min));
    listedLate.listsFrom = at(12min);
    const Case cases[] = {
        {"nothing read since: the stretch ends when the sleep began", answeredAt({0, 5}), {{at(0min), sleep}}, false},
        {"overdue before the sleep: it stays where it ended", answeredAt({-30, -25}),
         {{at(-30min), at(-25min)}}, false},
        {"read again minutes after the wake and joined across: split at the sleep", wokeAfterMinutes,
         {{at(0min), sleep}, {at(14min), at(14min)}}, true},
        {"read again days later: the new stretch goes on", wokeAfterDays,
         {{at(0min), at(5min)}, {twoDaysOn, twoDaysOn}}, true},
        {"a list read since reaching back past the sleep speaks for it", listedSince,
         {{at(hours(-3)), twoDaysOn}}, true},
        {"a list read since reaching back only part of the way", listedLate,
         {{at(0min), sleep}, {at(12min), at(14min)}}, true},
    };
    for (const Case& c : cases) {
        SourceReads reads = c.reads;
        ReadStretches::slept(reads, sleep);
        EXPECT_EQ(reads.stretches, c.expected) << c.what;
        const Date later = movedBy(reads.stretches.back().to, minutes(1));
        EXPECT_EQ(ReadStretches::goesOn(reads, later), c.goesOn) << c.what;
        const SourceReads once = reads;
        EXPECT_FALSE(ReadStretches::slept(reads, sleep)) << c.what << ": told again";
        EXPECT_EQ(reads, once) << c.what;
    }
}

TEST(ReadStretches, AStretchEndsAtItsLatestAnswerStampedNoLaterThanNow) {
    // A history feed listing incidents back to three hours before noon, read at noon and five past; then passes
    // stamped five days ahead; then the clock is put right and the program starts three days on.
    const Date fiveDaysOn = movedBy(at(6min), days(5));
    const Date corrected = movedBy(at(6min), days(3));
    const auto listed = [](SourceReads& reads, Date when) {
        ReadStretches::noteAnswer(reads, at(hours(-3)), when, ReadStretches::dueAfter(when, 300));
    };
    struct Case {
        const char* what;
        SourceReads reads;
        std::vector<ReadStretch> atCorrected;
    };
    SourceReads once = listedAt({at(0min), at(5min)});
    listed(once, fiveDaysOn);
    SourceReads several = listedAt({at(0min), at(5min)});
    for (const int minute : {0, 5, 10}) listed(several, movedBy(fiveDaysOn, minutes(minute)));
    ReadStretches::end(several);
    listed(several, movedBy(fiveDaysOn, hours(4)));
    SourceReads firstAhead;
    listed(firstAhead, fiveDaysOn);
    SourceReads ended = listedAt({at(0min), at(5min)});
    ReadStretches::end(ended);
    ReadStretches::noteAnswer(ended, at(30min), fiveDaysOn, ReadStretches::dueAfter(fiveDaysOn, 300));
    // A release feed keeps only its latest stretch begun by the time the servers vouched for, and those after it:
    // here two, each begun by a start while the clock was ahead.
    SourceReads release = answeredAt({-60, 0, 5});
    ReadStretches::settle(release, at(6min), false);
    for (const Date ahead : {fiveDaysOn, movedBy(fiveDaysOn, hours(2))}) {
        ReadStretches::end(release);
        ReadStretches::noteAnswer(release, ahead, ahead, ReadStretches::dueAfter(ahead, 3600));
        ReadStretches::settle(release, at(6min), false);
    }
    EXPECT_EQ(release.stretches.size(), 3U);
    const Case cases[] = {
        {"one pass ahead carried the stretch on through its list", once, {{at(hours(-3)), at(5min)}}},
        {"a source that keeps its last stretch only", release, {{at(0min), at(5min)}}},
        {"several passes ahead, a failure and another", several, {{at(hours(-3)), at(5min)}}},
        {"the first answer ever came ahead", firstAhead, {}},
        {"the stretch had ended; the answer ahead began its own", ended, {{at(hours(-3)), at(5min)}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadStretches::asOf(c.reads, corrected), c.atCorrected) << c.what;
        EXPECT_FALSE(ReadStretches::goesOn(c.reads, corrected)) << c.what;
        // With the clock right again, the next answer keeps nothing of what was stamped ahead.
        SourceReads reads = c.reads;
        ReadStretches::noteAnswer(reads, corrected, corrected, ReadStretches::dueAfter(corrected, 300));
        std::vector<ReadStretch> expected = c.atCorrected;
        expected.push_back({corrected, corrected});
        EXPECT_EQ(reads.stretches, expected) << c.what;
        EXPECT_FALSE(reads.filled && std::any_of(reads.filled->begin(), reads.filled->end(),
                                                 [&](const FilledGap& gap) { return gap.by > corrected; }))
            << c.what;
        // Once the clock reaches the stamps, what was read then stands as it was.
        const auto reached = ReadStretches::asOf(c.reads, movedBy(fiveDaysOn, hours(5)));
        ASSERT_FALSE(reached.empty()) << c.what;
        EXPECT_GE(reached.back().to, fiveDaysOn) << c.what;
    }
}

TEST(ReadStretches, AnswersWithTheClockRightTakeNothingBackAndAreKeptUntilTheServersVouchForTheirTime) {
    // A history feed read after each of twelve restarts, a day apart.
    SourceReads reads = listedAt({at(0min)});
    for (int day = 1; day <= 12; ++day) {
        ReadStretches::end(reads);
        const Date when = movedBy(at(0min), days(day));
        ReadStretches::noteAnswer(reads, at(hours(-3)), when, ReadStretches::dueAfter(when, 300));
        EXPECT_EQ(ReadStretches::asOf(reads, when), (std::vector<ReadStretch>{{at(hours(-3)), when}})) << day;
    }
    ASSERT_TRUE(reads.filled);
    EXPECT_EQ(reads.filled->size(), 13U) << "the first answer and the twelve after a gap: as many as there were";
    EXPECT_EQ(reads.filled->back().by, movedBy(at(0min), days(12)));

    // Those stamped no later than a time the servers vouched for can no longer be found to be after now.
    SourceReads settled = reads;
    EXPECT_TRUE(ReadStretches::settle(settled, movedBy(at(0min), days(10)), true));
    ASSERT_TRUE(settled.filled);
    EXPECT_EQ(settled.filled->size(), 2U);
    EXPECT_EQ(settled.stretches, reads.stretches) << "a source whose past is read keeps its stretches";
    EXPECT_TRUE(ReadStretches::settle(settled, movedBy(at(0min), days(12)), true));
    EXPECT_FALSE(settled.filled);
    EXPECT_FALSE(ReadStretches::settle(settled, movedBy(at(0min), days(12)), true));

    // A source that only tells the present keeps nothing: an answer after a gap begins a stretch of its moment.
    SourceReads present = answeredAt({0, 60, 120});
    EXPECT_FALSE(present.filled);

    // Pruning drops what was kept before the horizon.
    EXPECT_TRUE(ReadStretches::prune(reads, movedBy(at(0min), days(11))));
    ASSERT_TRUE(reads.filled);
    EXPECT_EQ(reads.filled->size(), 2U);
}

TEST(ReadStretches, CoverTouchAndSinceAnswerForARange) {
    const std::vector<ReadStretch> stretches{{at(0min), at(60min)}, {at(120min), at(180min)}};
    EXPECT_TRUE(ReadStretches::cover(stretches, at(0min), at(60min)));
    EXPECT_FALSE(ReadStretches::cover(stretches, at(0min), at(61min)));
    EXPECT_FALSE(ReadStretches::cover(stretches, at(30min), at(150min))) << "a gap inside the range";
    EXPECT_FALSE(ReadStretches::cover(stretches, at(30min), at(30min))) << "an empty range is known of nothing";
    EXPECT_TRUE(ReadStretches::touch(stretches, at(90min), at(130min)));
    EXPECT_FALSE(ReadStretches::touch(stretches, at(61min), at(120min)));
    EXPECT_EQ(ReadStretches::since(stretches, at(150min)), at(120min));
    EXPECT_EQ(ReadStretches::since(stretches, at(90min)), std::nullopt);
}

TEST(ReadStretches, PruningCutsWhatLiesBeforeTheHorizon) {
    SourceReads reads{{{at(0min), at(60min)}, {at(120min), at(180min)}}, std::nullopt, at(0min)};
    EXPECT_TRUE(ReadStretches::prune(reads, at(30min)));
    EXPECT_EQ(reads.stretches, (std::vector<ReadStretch>{{at(30min), at(60min)}, {at(120min), at(180min)}}));
    EXPECT_EQ(reads.listsFrom, at(30min));
    EXPECT_TRUE(ReadStretches::prune(reads, at(100min)));
    EXPECT_EQ(reads.stretches, (std::vector<ReadStretch>{{at(120min), at(180min)}}));
    EXPECT_FALSE(ReadStretches::prune(reads, at(100min)));
}

TEST(SourceReads, RoundTripsAndRefusesStretchesOutOfOrder) {
    const SourceReads reads{{{at(0min), at(60min)}}, at(75min), std::nullopt};
    EXPECT_EQ(*json::encodeText(reads),
              R"({"goesOnUntil":"2026-12-16T13:15:00Z","stretches":[{"from":"2026-12-16T12:00:00Z",)"
              R"("to":"2026-12-16T13:00:00Z"}]})");
    const auto back = json::decodeText<SourceReads>(*json::encodeText(reads));
    ASSERT_TRUE(back.ok()) << back.error().description();
    EXPECT_EQ(*back, reads);
    SourceReads kept = reads;
    kept.filled = std::vector<FilledGap>{{at(60min), std::nullopt, at(120min)}, {std::nullopt, at(0min), at(180min)}};
    kept.resumesUntil = at(75min);
    const auto keptBack = json::decodeText<SourceReads>(*json::encodeText(kept));
    ASSERT_TRUE(keptBack.ok()) << keptBack.error().description();
    EXPECT_EQ(*keptBack, kept);
    for (const char* text : {R"({"stretches":[{"from":"2026-12-16T13:00:00Z","to":"2026-12-16T12:00:00Z"}]})",
                             R"({"stretches":[{"from":"2026-12-16T12:00:00Z","to":"2026-12-16T13:00:00Z"},)"
                             R"({"from":"2026-12-16T12:30:00Z","to":"2026-12-16T14:00:00Z"}]})"}) {
        EXPECT_FALSE(json::decodeText<SourceReads>(text).ok()) << text;
    }
}

}  // namespace
}  // namespace quillmere
