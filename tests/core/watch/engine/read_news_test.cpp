// Which answers change what an overview shows of a source at the moment they are recorded, and which only carry
// its stretch on.

#include <chrono>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "core/watch/engine/read_news.hpp"

namespace quillmere {
namespace {

using namespace std::chrono;

const Date now = *civilDate(2026, 12, 14, 12);

Date at(minutes offset) { return movedBy(now, offset); }

// A source asked every 5 minutes that answered at each of `answers` (minutes from `now`), oldest first; with `ended`
// its stretch was then ended (a failure, sleep, offline).
SourceReads answeredAt(std::initializer_list<int> answers, bool ended = false) {
    SourceReads reads;
    for (const int minute : answers) {
        ReadStretches::noteAnswer(reads, at(minutes(minute)), at(minutes(minute)),
                                  ReadStretches::dueAfter(at(minutes(minute)), 300));
    }
    if (ended) ReadStretches::end(reads);
    return reads;
}

// The same with one more answer at `minute` that speaks back to `back` (a history feed), else to its moment.
SourceReads thenAnswered(SourceReads reads, int minute, std::optional<int> back = std::nullopt) {
    ReadStretches::noteAnswer(reads, at(minutes(back.value_or(minute))), at(minutes(minute)),
                              ReadStretches::dueAfter(at(minutes(minute)), 300));
    return reads;
}

TEST(ReadNews, OnlyAnAnswerThatMeetsAStretchGoingOnAndReachesNoFurtherBackOnlyCarriesItOn) {
    struct Case {
        const char* what;
        SourceReads before;
        SourceReads after;
        int answeredAt;
        bool onlyWentOn;
    };
    const SourceReads goingOn = answeredAt({0, 5});
    const Case cases[] = {
        {"the next answer, in time", goingOn, thenAnswered(goingOn, 10), 10, true},
        {"an answer late but within the room for a late pass", goingOn, thenAnswered(goingOn, 19), 19, true},
        {"an answer after the stretch lapsed", goingOn, thenAnswered(goingOn, 30), 30, false},
        {"an answer after the stretch was ended", answeredAt({0, 5}, true),
         thenAnswered(answeredAt({0, 5}, true), 10), 10, false},
        {"the first answer", SourceReads{}, thenAnswered(SourceReads{}, 10), 10, false},
        {"an answer that reaches back past the stretch", goingOn, thenAnswered(goingOn, 10, -60), 10, false},
        {"an answer that reaches back within the stretch", goingOn, thenAnswered(goingOn, 10, 2), 10, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadMarks::onlyWentOn(c.before, c.after, at(minutes(c.answeredAt))), c.onlyWentOn) << c.what;
    }
}

}  // namespace
}  // namespace quillmere
