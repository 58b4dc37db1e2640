/*
 * Draws the history chart: a row of day labels above one row per history lane, each with a title
 * column and a bar area where marks sit over the time they cover. setContent stores the window,
 * days, lanes and outlined incident, and rebuilds every child only when one of them changed. A
 * mark tied to an incident becomes a focusable IncidentBar whose click emits incidentChosen with
 * that incident; any other mark becomes a LaneMark drawn as a dot or a bar. BarArea keeps each
 * mark's dates and sets its geometry again on every resize, so marks follow the width without a
 * layout.
 */
#include "app/screens/history/history_chart.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/screens/pieces/plain_tool_tip.hpp"
#include "app/screens/pieces/text_pieces.hpp"
#include "app/screens/theme/themed.hpp"

namespace quillmere {

namespace {

// Pixel sizes: a bar's height and corner radius, a dot's diameter, and the narrowest a bar is
// drawn however short its time.
constexpr double barHeight = 14;
constexpr double barRadius = 3;
constexpr double dotSize = 8;
constexpr double shortestBar = 6;

// Hollow bars are stroked rather than filled; the radius shrinks by the same 0.75 as the inset so
// the stroke's curve follows the filled shape's.
void paintBar(QPainter& painter, const QRectF& area, const QColor& fill, bool hollow = false) {
    QPainterPath shape;
    if (!hollow) {
        shape.addRoundedRect(area, barRadius, barRadius);
        painter.fillPath(shape, fill);
        return;
    }
    // An outline of 1.5 pixels inside the shape.
    shape.addRoundedRect(area.adjusted(0.75, 0.75, -0.75, -0.75), barRadius - 0.75, barRadius - 0.75);
    painter.setPen(QPen(fill, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
}

// Places the marks of a lane along its width whenever the width changes.
class BarArea : public QWidget {
public:
    BarArea(HistoryWindow window, QWidget* parent) : QWidget(parent), window_(window) {}

    // Placed at once, so the mark has a geometry before the area is next resized.
    void add(QWidget* mark, Date from, Date to, HistoryLane::Kind kind) {
        marks_.push_back({mark, from, to, kind});
        place(marks_.back());
    }

protected:
    // The marks are positioned by hand, not by the area's layout, so each resize must place all of
    // them again.
    void resizeEvent(QResizeEvent*) override {
        for (const Placed& placed : marks_) place(placed);
    }

private:
    struct Placed {
        QWidget* mark;
        Date from;
        Date to;
        HistoryLane::Kind kind;
    };

    void place(const Placed& placed) const {
        const double width = static_cast<double>(this->width());
        const double middle = static_cast<double>(height()) / 2;
        if (placed.kind == HistoryLane::Kind::dots) {
            // A dot's left edge sits at its start's share of the window. With a width of 600 and a
            // count over 1000 equal to half of window_.seconds(), x is 300. The dot is centred 3
            // pixels below the middle, and its end date is not used.
            const double x = width * static_cast<double>(timeBetween(window_.start, placed.from).count()) / 1000.0 /
                             window_.seconds();
            placed.mark->setGeometry(QRectF(x, middle + 3 - dotSize / 2, dotSize, dotSize).toAlignedRect());
            return;
        }
        // A bar never goes below shortestBar: if position gives 100 and reach gives 102, the bar
        // is 6 wide, so a brief incident stays visible and clickable.
        const double left = position(placed.from, window_, width);
        const double across = std::max(reach(placed.to, window_, width) - left, shortestBar);
        placed.mark->setGeometry(QRectF(left, middle - barHeight / 2, across, barHeight).toAlignedRect());
    }

    HistoryWindow window_;
    std::vector<Placed> marks_;
};

// The eight day labels, label i starting at i eighths of the bar area's width.
class DayRow : public QWidget {
public:
    DayRow(std::vector<std::string> days, QWidget* parent) : QWidget(parent), days_(std::move(days)) {
        setFixedHeight(20);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setFont(Theme::font(Theme::Font::small));
        painter.setPen(Theme::colour(Theme::Colour::secondary, *this));
        // The labels share the width right of the title column, as the lanes' bar areas do. With 8
        // days and 800 pixels there, label 3 starts 300 past titleColumn in a box 100 wide; with
        // no days nothing is drawn.
        const double area = static_cast<double>(width() - HistoryChart::titleColumn);
        const double count = static_cast<double>(days_.size());
        for (std::size_t i = 0; i < days_.size(); ++i) {
            const double x = HistoryChart::titleColumn + area * static_cast<double>(i) / count;
            painter.drawText(QRectF(x, 0, area / count, height()), Qt::AlignLeft | Qt::AlignVCenter,
                             QString::fromStdString(days_[i]));
        }
    }

private:
    std::vector<std::string> days_;
};

// One lane: a hairline along its top, the title in its column, the bar area with the note and the marks.
class Lane : public QWidget {
public:
    // The title is titleColumn wide, the same width the day row leaves, so the bar area starts
    // where the first day label does. The area arrives without a parent and is taken over here.
    Lane(const HistoryLane& lane, BarArea* area, QWidget* parent) : QWidget(parent) {
        setFixedHeight(HistoryChart::laneHeight);
        auto* across = new QHBoxLayout(this);
        // The top margin of 1 keeps the children off the hairline that paintEvent draws along row
        // 0.
        across->setContentsMargins(0, 1, 0, 0);
        across->setSpacing(0);
        title = plainLabel(this, Theme::textFont(13, QFont::Medium), Theme::Colour::label);
        title->setText(QString::fromStdString(lane.title));
        title->setWordWrap(true);
        title->setFixedWidth(HistoryChart::titleColumn);
        across->addWidget(title);
        area->setParent(this);
        auto* inside = new QHBoxLayout(area);
        inside->setContentsMargins(0, 0, 0, 0);
        note = plainLabel(area, Theme::font(Theme::Font::small), Theme::Colour::secondary);
        // The note shows only in a lane without marks. Otherwise the label stays, empty, and
        // laneTexts reads it either way.
        if (lane.marks.empty()) note->setText(QString::fromStdString(lane.note));
        inside->addWidget(note, 0, Qt::AlignLeft | Qt::AlignVCenter);
        across->addWidget(area, 1);
    }

    QLabel* title;
    QLabel* note;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(QRect(0, 0, width(), 1), Theme::colour(Theme::Colour::hairline, *this));
    }
};

}  // namespace

IncidentBar::IncidentBar(HistoryMark mark, bool outlined, QWidget* parent)
    : QAbstractButton(parent), mark_(std::move(mark)), outlined_(outlined) {
    setToolTip(plainToolTip(QString::fromStdString(mark_.tooltip)));
    setAccessibleName(QString::fromStdString(mark_.accessibleName));
    setCursor(Qt::PointingHandCursor);
    // Tab focus only: a click does not focus the bar, so the dotted ring paintEvent draws appears
    // when the bar is reached with the keyboard.
    setFocusPolicy(Qt::TabFocus);
}

void IncidentBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();
    paintBar(painter, area, Theme::colour(mark_.colour, *this), Theme::isHollow(mark_.colour));
    // Marks the incident that setContent was given as outlined with a label-coloured ring over the
    // fill.
    if (outlined_) {
        // An outline of 1.5 pixels inside the shape.
        QPainterPath inside;
        inside.addRoundedRect(area.adjusted(0.75, 0.75, -0.75, -0.75), barRadius - 0.75, barRadius - 0.75);
        painter.setPen(QPen(Theme::colour(Theme::Colour::label, *this), 1.5));
        painter.drawPath(inside);
    }
    if (hasFocus()) {
        // The half-pixel inset keeps the 1-pixel dotted line whole inside the widget.
        painter.setPen(QPen(Theme::colour(Theme::Colour::link, *this), 1.0, Qt::DotLine));
        painter.drawRect(area.adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

LaneMark::LaneMark(HistoryMark mark, HistoryLane::Kind kind, QWidget* parent)
    : QWidget(parent), mark_(std::move(mark)), kind_(kind) {
    setToolTip(plainToolTip(QString::fromStdString(mark_.tooltip)));
}

void LaneMark::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor fill = Theme::colour(mark_.colour, *this);
    if (kind_ == HistoryLane::Kind::dots) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(QRectF(rect()));
    } else {
        paintBar(painter, rect(), fill, Theme::isHollow(mark_.colour));
    }
}

HistoryChart::HistoryChart(QWidget* parent) : QWidget(parent), stack_(new QVBoxLayout(this)) {
    stack_->setContentsMargins(0, 0, 0, 0);
    stack_->setSpacing(0);
}

void HistoryChart::setContent(const HistoryWindow& window, const std::vector<std::string>& days,
                              const std::vector<HistoryLane>& lanes, const std::optional<std::string>& outlined) {
    // built_ makes the first call build even when its content equals the defaults. After that,
    // unchanged content leaves the existing widgets in place.
    if (built_ && window == window_ && days == days_ && lanes == lanes_ && outlined == outlined_) return;
    window_ = window;
    days_ = days;
    lanes_ = lanes;
    outlined_ = outlined;
    built_ = true;
    build();
}

void HistoryChart::build() {
    // Later: the bar that was clicked may be the one asking for this redraw.
    for (QWidget* piece : shown_) {
        stack_->removeWidget(piece);
        piece->hide();
        piece->deleteLater();
    }
    shown_.clear();
    shown_.push_back(new DayRow(days_, this));
    for (const HistoryLane& lane : lanes_) {
        // Made without a parent; the Lane reparents it into its own layout.
        auto* area = new BarArea(window_, nullptr);
        auto* row = new Lane(lane, area, this);
        for (const HistoryMark& mark : lane.marks) {
            if (!mark.incident.empty()) {
                auto* bar = new IncidentBar(mark, outlined_ == mark.incident, area);
                // The incident id is copied into the lambda, so a click still reports it after
                // lanes_ is replaced.
                connect(bar, &IncidentBar::clicked, this, [this, id = mark.incident] { Q_EMIT incidentChosen(id); });
                area->add(bar, mark.from, mark.to, lane.kind);
            } else {
                area->add(new LaneMark(mark, lane.kind, area), mark.from, mark.to, lane.kind);
            }
        }
        shown_.push_back(row);
    }
    // Added to the stack only once all are built, the day row first and then the lanes in order.
    for (QWidget* piece : shown_) stack_->addWidget(piece);
}

std::vector<IncidentBar*> HistoryChart::bars() const {
    std::vector<IncidentBar*> found;
    // Searches each shown piece and its descendants. Pieces build has dropped but not yet deleted
    // are no longer in shown_, so they are not found.
    for (QWidget* piece : shown_)
        for (IncidentBar* bar : piece->findChildren<IncidentBar*>()) found.push_back(bar);
    return found;
}

std::vector<LaneMark*> HistoryChart::marks() const {
    std::vector<LaneMark*> found;
    for (QWidget* piece : shown_)
        for (LaneMark* mark : piece->findChildren<LaneMark*>()) found.push_back(mark);
    return found;
}

std::vector<std::pair<QString, QString>> HistoryChart::laneTexts() const {
    std::vector<std::pair<QString, QString>> found;
    for (QWidget* piece : shown_)
        if (auto* lane = dynamic_cast<Lane*>(piece)) found.emplace_back(lane->title->text(), lane->note->text());
    return found;
}

std::vector<QString> HistoryChart::dayLabels() const {
    std::vector<QString> found;
    // Taken from the stored days, not from what the day row painted.
    for (const std::string& day : days_) found.push_back(QString::fromStdString(day));
    return found;
}

}  // namespace quillmere
