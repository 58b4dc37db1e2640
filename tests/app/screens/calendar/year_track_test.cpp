#include <chrono>
#include <string>
#include <vector>

#include <QImage>

#include <gtest/gtest.h>

#include "app/screens/calendar/year_track.hpp"
#include "app/screens/theme/theme.hpp"

namespace quillmere {
namespace {

using namespace std::chrono;
using Placement = YearTrack::Placement;

const Date now = *civilDate(2026, 10, 28, 15);

Deadline mark(std::string subject, Date date, DeadlineKind kind = DeadlineKind::modelRetirement) {
    Deadline made;
    made.kind = kind;
    made.app = "Shop";
    made.subject = std::move(subject);
    made.date = date;
    return made;
}

std::vector<int> rows(const std::vector<Placement>& placements) {
    std::vector<int> found;
    for (const auto& placement : placements) found.push_back(placement.row);
    return found;
}

TEST(YearTrack, PlaceLiftsLabelsThatWouldRunIntoTheOneBefore) {
    struct Case {
        const char* name;
        std::vector<Deadline> deadlines;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {"three in one week",
         {mark("gpt-4o", now + days(40)), mark("gpt-4o", now + days(42)), mark("gpt-4o", now + days(44))},
         {0, 1, 2}},
        {"a fourth in that week",
         {mark("gpt-4o", now + days(40)), mark("gpt-4o", now + days(41)), mark("gpt-4o", now + days(42)),
          mark("gpt-4o", now + days(43))},
         {0, 1, 2, 2}},
        {"two far apart", {mark("gpt-4o", now + days(60)), mark("gpt-4o", now + days(200))}, {0, 0}},
        {"none", {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rows(YearTrack::place(c.deadlines, 700, now, YearTrack::span)), c.rows) << c.name;
}

TEST(YearTrack, PlaceNeedsAnEndStrictlyBeforeTheNextStart) {
    // "Cert" is 4 characters: 4 x 6.5 + 10 = 36 pixels from the first start at 96.
    const double width = YearTrack::span;  // one pixel a second
    const auto at = [](double seconds) { return now + milliseconds(static_cast<long long>(seconds * 1000)); };
    const auto second = [&](double x) {
        return YearTrack::place(
            {mark("", at(100), DeadlineKind::certificate), mark("", at(x), DeadlineKind::certificate)}, width, now,
            YearTrack::span)[1];
    };
    EXPECT_EQ(second(136), (Placement{136, 1, 132}));  // starts at 132, where the first ends
    EXPECT_EQ(second(137), (Placement{137, 0, 133}));
}

TEST(YearTrack, PlaceLiftsAMarkThatWouldRunIntoToday) {
    // "Today" takes row 0 from 0 to 5 x 6.5 + 10 = 42.5: a certificate due now goes below it, one whose label starts
    // right of it keeps row 0.
    const double width = YearTrack::span;
    const auto at = [](double seconds) { return now + milliseconds(static_cast<long long>(seconds * 1000)); };
    const auto row = [&](double x) {
        return YearTrack::place({mark("", at(x), DeadlineKind::certificate)}, width, now, YearTrack::span)[0].row;
    };
    EXPECT_EQ(row(0), 1);
    EXPECT_EQ(row(46.5), 1);  // starts at 42.5, where "Today" ends
    EXPECT_EQ(row(47), 0);
}

TEST(YearTrack, PlaceHoldsDatesBetweenTheStartAndEightPixelsFromTheEnd) {
    struct Case {
        milliseconds offset;
        double x;
    };
    const Case cases[] = {
        {milliseconds(0), 0}, {-hours(12), 0}, {seconds(31'622'400 / 2), 350}, {days(366), 692}, {days(500), 692},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(YearTrack::place({mark("x", now + c.offset)}, 700, now, YearTrack::span)[0].x, c.x);
}

TEST(YearTrack, PlaceCountsLabelsInUserPerceivedCharacters) {
    // "e" and a combining acute accent five times: five characters, not ten code points or fifteen bytes, so the
    // label from 100 ends at 96 + 5 x 6.5 + 10 = 138.5 and a mark starting at 139 is free to take row 0.
    const std::string accented = "e\u0301e\u0301e\u0301e\u0301e\u0301";
    const double width = YearTrack::span;
    const auto at = [](double seconds) { return now + milliseconds(static_cast<long long>(seconds * 1000)); };
    const auto place = [&](double x) {
        return YearTrack::place({mark(accented, at(100)), mark("x", at(x))}, width, now, YearTrack::span)[1].row;
    };
    EXPECT_EQ(place(143), 0);
    EXPECT_EQ(place(142.5), 1);
}

TEST(YearTrack, MarkLabelsNameWhatFallsDue) {
    struct Case {
        Deadline deadline;
        std::string label;
    };
    const Case cases[] = {
        {mark("gpt-4o", now), "gpt-4o"},
        {mark("Node.js 18", now, DeadlineKind::runtimeEnd), "Node 18 ends"},
        {mark("Python 3.9", now, DeadlineKind::runtimeEnd), "Python 3.9 ends"},
        {mark("api.example.com", now, DeadlineKind::certificate), "Cert"},
        {mark("example.com", now, DeadlineKind::domain), "Domain"},
        {mark("Xcode 26 SDK", now, DeadlineKind::appleRequirement), "Apple"},
    };
    for (const Case& c : cases) EXPECT_EQ(YearTrack::markLabel(c.deadline), c.label);
}

TEST(YearTrack, MonthsAreTheNextTwelveFirstsWithTheYearOnJanuary) {
    const auto london = *Calendar::inZone("Europe/London");
    const auto starts = YearTrack::monthStarts(now, london);
    std::vector<std::string> names;
    for (const Date start : starts) names.push_back(YearTrack::month(start, london));
    EXPECT_EQ(names, (std::vector<std::string>{"Nov", "Dec", "Jan 2027", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug",
                                               "Sept", "Oct"}));
    // Local midnights: GMT in winter, an hour before midnight UTC in summer time.
    EXPECT_EQ(starts[0], *civilDate(2026, 11, 1));
    EXPECT_EQ(starts[6], *civilDate(2027, 4, 30, 23));
}

TEST(YearTrack, MonthNamesThatWouldNotEndWithinTheTrackAreLeftOut) {
    // From 2 October on 300 pixels, the next 1 October is 364 days on, at 298.
    const auto utc = Calendar::utc();
    const Date early = *civilDate(2026, 10, 2, 12);
    const auto sixPerLetter = [](const std::string& text) { return 6.0 * static_cast<double>(text.size()); };
    const auto marks = YearTrack::monthMarks(early, utc, 300, sixPerLetter);
    ASSERT_EQ(marks.size(), 11U);
    EXPECT_EQ(marks.front().text, "Nov");
    EXPECT_EQ(marks[2].text, "Jan 2027");
    for (const auto& mark : marks) EXPECT_LE(mark.x + sixPerLetter(mark.text), 300) << mark.text;
    // A name as wide as the room left before the end still fits; a pixel wider, it is left out.
    const double lastX = marks.back().x;
    const auto exactly = [&](double room) {
        return YearTrack::monthMarks(early, utc, 300, [room](const std::string&) { return room; }).size();
    };
    EXPECT_EQ(exactly(300 - lastX), 11U);
    EXPECT_EQ(exactly(300 - lastX + 1), 10U);
}

TEST(YearTrack, ALabelNearTheEndIsMovedLeftToEndWithinTheTrack) {
    const auto placed =
        YearTrack::place({mark("claude-3-5-sonnet", now + days(400)), mark("", now + days(366), DeadlineKind::certificate)},
                         700, now, YearTrack::span);
    ASSERT_EQ(placed.size(), 2U);
    EXPECT_DOUBLE_EQ(placed[0].x, 692);
    EXPECT_DOUBLE_EQ(placed[0].labelX + YearTrack::labelWidth("claude-3-5-sonnet"), 700);
    EXPECT_DOUBLE_EQ(placed[1].labelX + YearTrack::labelWidth("Cert"), 700);
    EXPECT_EQ(placed[1].row, 1) << "moved left, it runs into the label before it";
    // Anywhere else a label starts 4 left of its dot.
    const auto early = YearTrack::place({mark("gpt-4o", now + days(100))}, 700, now, YearTrack::span);
    EXPECT_DOUBLE_EQ(early[0].labelX, early[0].x - 4);
}

// Drawn, nothing at the track's far end is cut: every label and month name ends short of the last column.
TEST(YearTrack, NoLabelOrMonthNameIsCutAtTheEnd) {
    const auto utc = Calendar::utc();
    for (int day = 1; day <= 28; day += 3) {
        const Date today = *civilDate(2026, 10, day, 12);
        YearTrack track;
        track.setPalette(Theme::palette(Appearance::light));
        track.setAutoFillBackground(true);
        track.resize(300, 100);
        track.setMarks({mark("", movedBy(today, days(365)), DeadlineKind::certificate)}, today, utc);
        const QImage image = track.grab().toImage();
        const QRgb ground = image.pixel(0, 99);
        for (int y = 0; y < image.height(); ++y) {
            if (y >= 36 && y <= 45) continue;  // the line and the dots, which run to the end by design
            EXPECT_EQ(image.pixel(image.width() - 1, y), ground) << "cut at row " << y << " on day " << day;
        }
    }
}

}  // namespace
}  // namespace quillmere
