// The stretches of time a source's answers speak for: joined while answers follow each other closely, split by
// anything that ends them, reaching back as far as a list of past incidents lists, and never past the present.

#include <chrono>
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
    for (const char* text : {R"({"stretches":[{"from":"2026-12-16T13:00:00Z","to":"2026-12-16T12:00:00Z"}]})",
                             R"({"stretches":[{"from":"2026-12-16T12:00:00Z","to":"2026-12-16T13:00:00Z"},)"
                             R"({"from":"2026-12-16T12:30:00Z","to":"2026-12-16T14:00:00Z"}]})"}) {
        EXPECT_FALSE(json::decodeText<SourceReads>(text).ok()) << text;
    }
}

}  // namespace
}  // namespace quillmere
