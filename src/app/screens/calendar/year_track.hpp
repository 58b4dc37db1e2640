#pragma once

// The strip under the calendar's title: a line for the 366 days from now, a marker for today at its left end, the
// names of the coming months under it, and a dot for every deadline at its place in time, with a short label that
// is lifted to another of three rows when it would run into the label before it. It only reads and draws; its
// placement is worked out by the pure static functions below.
//
//     three deadlines in one week on 700 pixels -> rows 0, 1 and 2; a fourth in that week -> row 2 again
//     a deadline at or before now               -> x 0;  366 days ahead or more -> width - 8
//     a label that would run past the end       -> moved left to end within the width
//     markLabel(runtime end of "Node.js 18")    -> "Node 18 ends"
//     month(1 Jan 2027)                         -> "Jan 2027";  month(1 Sep 2026) -> "Sept"

#include <functional>
#include <string>
#include <vector>

#include <QWidget>

#include "core/model/calendar.hpp"
#include "core/model/date.hpp"
#include "core/stack/deadlines/deadline.hpp"

namespace quillmere {

class YearTrack : public QWidget {
    Q_OBJECT

public:
    // The seconds the track stands for: 366 days.
    static constexpr double span = 31'622'400.0;
    // The vertical offsets of the three label rows from the top.
    static constexpr int rowOffsets[3] = {12, 50, 0};

    struct Placement {
        double x = 0;
        int row = 0;
        // Where its label starts: 4 left of the dot, or further left where the label would run past the end.
        double labelX = 0;

        friend bool operator==(const Placement&, const Placement&) = default;
    };

    // The short label of a deadline on the track.
    static std::string markLabel(const Deadline& deadline);

    // The horizontal place of a date: `width` times its seconds from now over `span`, unclamped.
    static double offset(Date date, double width, Date now, double span);

    // The room a label is taken to need: its user-perceived characters times 6.5, plus 10.
    static double labelWidth(const std::string& label);
    // Where "Today", at the start of the top row, is taken to end (its five characters, as a label).
    static constexpr double todayEnd = 5 * 6.5 + 10;

    // One placement per deadline, in their order, each label `labelWidth` wide and ending within `width`; rows 0
    // and 1 are taken only when the label before ends strictly left of this one's start, and "Today" is the first
    // label of row 0.
    static std::vector<Placement> place(const std::vector<Deadline>& deadlines, double width, Date now, double span);

    // The starts of the twelve months after the present one in the calendar's zone: the first of the present month
    // plus 1 to 12 months, each at the start of its day.
    static std::vector<Date> monthStarts(Date now, const Calendar& calendar);

    // A month's name, "MMM" in English, with its year in January ("MMM yyyy"): a two-digit year would read as a
    // day of the month.
    static std::string month(Date date, const Calendar& calendar);

    struct MonthMark {
        double x = 0;
        std::string text;

        friend bool operator==(const MonthMark&, const MonthMark&) = default;
    };

    // The month names drawn under the line, each at its start's place; a name that `measure` says would not end
    // within `width` is left out rather than cut.
    static std::vector<MonthMark> monthMarks(Date now, const Calendar& calendar, double width,
                                             const std::function<double(const std::string&)>& measure);

    explicit YearTrack(QWidget* parent = nullptr);

    // How far the drawing starts right of the left edge, so the today marker centred on it is drawn whole.
    static constexpr int inset = 5;

    // The deadlines to mark, in date order, and the present moment in the user's calendar.
    void setMarks(std::vector<Deadline> deadlines, Date now, Calendar calendar);
    const std::vector<Deadline>& deadlines() const { return deadlines_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<Deadline> deadlines_;
    Date now_{};
    Calendar calendar_ = Calendar::utc();
};

}  // namespace quillmere
