/*
 * Places and paints the year track. Static functions turn deadlines and a calendar into x
 * positions, label rows and month names. paintEvent draws from the state setMarks last stored.
 * setMarks replaces the deadlines, the present moment and the calendar, renames the widget for
 * screen readers and schedules a repaint. place stacks the labels using an estimated width, and
 * paintEvent then pulls a label further left where its real text width would run past the end.
 */
#include "app/screens/calendar/year_track.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <limits>

#include <QFontMetricsF>
#include <QPainter>

#include "app/screens/theme/themed.hpp"
#include "core/model/phrases.hpp"
#include "core/model/text/unicode.hpp"

namespace quillmere {

namespace {

std::string replacedAll(std::string text, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so text that contains `from` is not matched
    // again: "Node.js 18" becomes "Node 18".
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

double YearTrack::labelWidth(const std::string& label) {
    // An estimate from user-perceived characters rather than font metrics, so placement needs no
    // widget: "Cert" takes 4 × 6.5 + 10 = 36.
    return static_cast<double>(text::graphemeCount(label)) * 6.5 + 10;
}

std::string YearTrack::markLabel(const Deadline& deadline) {
    switch (deadline.kind) {
    case DeadlineKind::modelRetirement:
        return deadline.subject;
    case DeadlineKind::runtimeEnd:
        return replacedAll(deadline.subject, "Node.js", "Node") + " ends";
    case DeadlineKind::certificate:
        return "Cert";
    case DeadlineKind::domain:
        return "Domain";
    case DeadlineKind::appleRequirement:
        return "Apple";
    }
    // Reached only for a kind value outside the listed cases; the subject then serves as the
    // label.
    return deadline.subject;
}

double YearTrack::offset(Date date, double width, Date now, double span) {
    const double seconds = static_cast<double>(timeBetween(now, date).count()) / 1000.0;
    // The count over 1000 is taken as seconds and scaled by width over `span`. On 700 pixels, a
    // date 183 days ahead gives 700 × 15,811,200 / 31,622,400 = 350, and a past date gives a
    // negative x.
    return width * seconds / span;
}

std::vector<YearTrack::Placement> YearTrack::place(const std::vector<Deadline>& deadlines, double width, Date now,
                                                   double span) {
    constexpr double none = -std::numeric_limits<double>::infinity();
    // "Today" stands at the start of the top row, so a mark close to today goes below it rather than over it.
    std::array<double, 3> ends{todayEnd, none, none};
    std::vector<Placement> placements;
    placements.reserve(deadlines.size());
    for (const Deadline& deadline : deadlines) {
        // x stays within 0 to width - 8, so a dot at the far end still sits on the line.
        double x = std::min(offset(deadline.date, width, now, span), width - 8);
        x = std::max(x, 0.0);
        const double room = labelWidth(markLabel(deadline));
        // The label starts 4 left of the dot, pulled left to end at the width, but never left of
        // min(x - 4, 0). With width 700 and "Cert" (36), x 692 gives start 664, ending at 700, and
        // x 0 gives -4.
        const double start = std::max(std::min(x - 4, width - room), std::min(x - 4, 0.0));
        // A label takes the first row whose last label ends strictly before its start, and row 2
        // takes every other label. A deadline at x 0 starts at -4, not past todayEnd 42.5, so it
        // goes to row 1.
        const int row = ends[0] < start ? 0 : ends[1] < start ? 1 : 2;
        ends[static_cast<std::size_t>(row)] = start + room;
        placements.push_back({x, row, start});
    }
    return placements;
}

std::vector<Date> YearTrack::monthStarts(Date now, const Calendar& calendar) {
    using namespace std::chrono;
    const year_month_day today = calendar.civilDay(now);
    const year_month present = today.year() / today.month();
    std::vector<Date> starts;
    for (int i = 1; i <= 12; ++i) {
        const year_month next = present + months(i);
        // The present month gets no start; the first is the first of next month, at the beginning
        // of that day in the calendar's zone.
        starts.push_back(calendar.startOfDay(next / day(1)));
    }
    return starts;
}

std::string YearTrack::month(Date date, const Calendar& calendar) {
    const bool january = calendar.civilDay(date).month() == std::chrono::January;
    return Phrases::formatted(date, calendar, january ? "MMM yyyy" : "MMM");
}

std::vector<YearTrack::MonthMark> YearTrack::monthMarks(Date now, const Calendar& calendar, double width,
                                                        const std::function<double(const std::string&)>& measure) {
    std::vector<MonthMark> marks;
    for (const Date start : monthStarts(now, calendar)) {
        const double x = offset(start, width, now, span);
        std::string text = month(start, calendar);
        // A name that would end past the width is dropped rather than clipped.
        if (x + measure(text) <= width) marks.push_back({x, std::move(text)});
    }
    return marks;
}

YearTrack::YearTrack(QWidget* parent) : QWidget(parent) {
    // 100 pixels holds the label rows at 0, 12 and 50 and the month names at 76.
    setFixedHeight(100);
    setMinimumWidth(120);
    setAccessibleName(QStringLiteral("0 dates in the year ahead"));
}

void YearTrack::setMarks(std::vector<Deadline> deadlines, Date now, Calendar calendar) {
    deadlines_ = std::move(deadlines);
    now_ = now;
    calendar_ = std::move(calendar);
    setAccessibleName(QString::number(deadlines_.size()) + QStringLiteral(" dates in the year ahead"));
    update();
}

void YearTrack::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(inset, 0);
    // The usable width loses the inset too, so the right-end clamps still land inside the widget.
    const double width = static_cast<double>(this->width() - inset);
    const auto textAt = [&painter](double x, double y, const QString& text) {
        painter.drawText(QRectF(x, y, 1000, 40), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    };
    const auto dot = [&painter](double x, double y, double size, const QColor& fill) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(QRectF(x, y, size, size));
    };

    painter.fillRect(QRectF(0, 40, width, 2), Theme::colour(Theme::Colour::hairline, *this));

    painter.setFont(Theme::font(Theme::Font::small));
    painter.setPen(Theme::colour(Theme::Colour::secondary, *this));
    const QFontMetricsF monthMetrics(painter.font());
    // Two pixels more than the advance, for the last letter's smoothing.
    const auto monthWidth = [&monthMetrics](const std::string& text) {
        return monthMetrics.horizontalAdvance(QString::fromStdString(text)) + 2;
    };
    for (const MonthMark& mark : monthMarks(now_, calendar_, width, monthWidth))
        textAt(mark.x, 76, QString::fromStdString(mark.text));

    painter.setFont(Theme::textFont(11, QFont::DemiBold));
    painter.setPen(Theme::colour(Theme::Colour::link, *this));
    textAt(0, 12, QStringLiteral("Today"));
    // Ten wide from -5, so the today dot is centred on x 0, the start of the line.
    dot(-5, 36, 10, Theme::colour(Theme::Colour::indigo, *this));

    const auto placements = place(deadlines_, width, now_, span);
    painter.setFont(Theme::textFont(11));
    const QFontMetricsF labelMetrics(painter.font());
    for (std::size_t i = 0; i < deadlines_.size(); ++i) {
        const Placement& at = placements[i];
        const auto fill = deadlines_[i].renewsItself ? Theme::Colour::normal : Theme::Colour::needsYou;
        dot(at.x - 4, 36, 9, Theme::colour(fill, *this));
        painter.setPen(Theme::colour(Theme::Colour::secondary, *this));
        const QString label = QString::fromStdString(markLabel(deadlines_[i]));
        // The room is reckoned from the count of characters; a label of wide letters is kept inside all the same.
        const double left = std::min(at.labelX, width - labelMetrics.horizontalAdvance(label) - 2);
        // The max keeps a label that place began left of 0 from being pushed further left by the
        // real-width correction.
        textAt(std::max(left, std::min(at.labelX, 0.0)), rowOffsets[at.row], label);
    }
}

}  // namespace quillmere
