/*
 * Builds the calendar screen from its source function. Each refresh turns the source's inputs into
 * CalendarContent and sets the title, summary and year track. It rebuilds the section blocks only
 * when the sections differ from those shown. Each block holds a ListHeading and then one
 * HairlineRow per row, laid out by rowContent. The blocks are kept in shown_ in display order, and
 * headings and rows read them back from there.
 */
#include "app/screens/calendar/calendar_view.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/screens/calendar/year_track.hpp"
#include "app/screens/pieces/hairline_row.hpp"
#include "app/screens/pieces/page_scroll.hpp"
#include "app/screens/pieces/text_pieces.hpp"

namespace quillmere {

namespace {

// Fixed width of the day label, so the titles of every row start at the same x whatever the day's
// text.
constexpr int dayColumn = 104;

// The day in its column, the title over its detail, and the trailing words at the right.
QWidget* rowContent(const CalendarRow& row) {
    auto* content = new QWidget;
    auto* across = new QHBoxLayout(content);
    across->setContentsMargins(0, 0, 0, 0);
    across->setSpacing(18);
    QLabel* day = plainLabel(content, Theme::textFont(14, QFont::DemiBold), Theme::Colour::label, row.day);
    day->setFixedWidth(dayColumn);
    day->setObjectName(QStringLiteral("day"));
    across->addWidget(day, 0, Qt::AlignTop);

    auto* words = new QVBoxLayout;
    words->setContentsMargins(0, 0, 0, 0);
    words->setSpacing(2);
    QLabel* title = plainLabel(content, Theme::textFont(14), Theme::Colour::label, row.title);
    title->setObjectName(QStringLiteral("title"));
    title->setWordWrap(true);
    words->addWidget(title);
    // An empty detail adds no label, so such a row is only as tall as its title.
    if (!row.detail.empty()) {
        QLabel* detail = plainLabel(content, Theme::font(Theme::Font::small), Theme::Colour::secondary, row.detail);
        detail->setObjectName(QStringLiteral("detail"));
        detail->setWordWrap(true);
        words->addWidget(detail);
    }
    across->addLayout(words, 1);

    QLabel* trailing = plainLabel(content, Theme::font(Theme::Font::small), Theme::Colour::secondary, row.trailing);
    trailing->setObjectName(QStringLiteral("trailing"));
    // A row with an empty id centres its trailing words in the row; otherwise they line up with
    // the title's first line.
    across->addWidget(trailing, 0, row.id.empty() ? Qt::AlignVCenter : Qt::AlignTop);
    return content;
}

}  // namespace

CalendarView::CalendarView(std::function<CalendarInputs()> source, QWidget* parent)
    : ScreenPage(parent),
      source_(std::move(source)),
      title_(new ScreenTitle),
      summary_(plainLabel(nullptr, Theme::textFont(15), Theme::Colour::secondary)),
      track_(new YearTrack),
      sections_(new QVBoxLayout) {
    auto* page = new QWidget;
    auto* stack = new QVBoxLayout(page);
    stack->setContentsMargins(36, 30, 36, 30);
    stack->setSpacing(28);

    auto* head = new QVBoxLayout;
    head->setContentsMargins(0, 0, 0, 0);
    head->setSpacing(6);
    head->addWidget(title_);
    summary_->setWordWrap(true);
    head->addWidget(summary_);
    stack->addLayout(head);
    stack->addWidget(track_);
    sections_->setContentsMargins(0, 0, 0, 0);
    sections_->setSpacing(28);
    stack->addLayout(sections_);
    stack->addStretch(1);

    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(pageScroll(page, this));
    // Filled once here, so the screen has content before any outside refresh.
    refresh();
}

void CalendarView::refresh() {
    const CalendarInputs inputs = source_();
    CalendarContent next = calendarContent(inputs);
    // Rows are built again only when what they show changed, so a refresh keeps the scroll and keyboard's place.
    const bool rowsChanged = next.sections != content_.sections || shown_.empty();
    content_ = std::move(next);
    // The header and the track are set on every refresh, whether or not the rows are rebuilt.
    title_->setText(QString::fromStdString(content_.headline));
    summary_->setText(QString::fromStdString(content_.summary));
    summary_->setVisible(!content_.summary.empty());
    track_->setMarks(content_.year, inputs.now, inputs.calendar);
    if (rowsChanged) showSections();
}

void CalendarView::showSections() {
    for (QWidget* section : shown_) {
        // Each old block leaves the layout and is hidden at once. deleteLater frees it only when
        // control returns to the event loop, so a refresh run from one of its widgets' handlers
        // does not destroy that widget under it.
        sections_->removeWidget(section);
        section->hide();
        section->deleteLater();
    }
    shown_.clear();
    for (const CalendarSection& section : content_.sections) {
        auto* block = new QWidget;
        auto* list = new QVBoxLayout(block);
        list->setContentsMargins(0, 0, 0, 0);
        list->setSpacing(0);
        list->addWidget(new ListHeading(QString::fromStdString(section.heading), block));
        for (std::size_t index = 0; index < section.rows.size(); ++index)
            list->addWidget(new HairlineRow(rowContent(section.rows[index]), index + 1 == section.rows.size(), block));
        sections_->addWidget(block);
        shown_.push_back(block);
    }
}

std::vector<ListHeading*> CalendarView::headings() const {
    std::vector<ListHeading*> found;
    for (QWidget* section : shown_) found.push_back(section->findChild<ListHeading*>());
    return found;
}

std::vector<HairlineRow*> CalendarView::rows() const {
    std::vector<HairlineRow*> found;
    for (QWidget* section : shown_)
        for (HairlineRow* row : section->findChildren<HairlineRow*>(Qt::FindDirectChildrenOnly)) found.push_back(row);
    return found;
}

}  // namespace quillmere
