/*
 * Builds the history screen: a header of the range line, the title and a colour legend, then the
 * chart and the incident card, all inside a scrolling page. Each refresh asks `source_` for fresh
 * inputs and passes them, with the selected incident id, to historyContent. It then pushes the
 * resulting range, headline, chart data and card into the widgets. Clicking a chart bar stores
 * that incident's id and refreshes, so the card follows the last bar clicked. The card's request
 * to open a page is passed straight out as this view's own openAsked signal.
 */
#include "app/screens/history/history_view.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/screens/history/history_card.hpp"
#include "app/screens/history/history_chart.hpp"
#include "app/screens/pieces/page_scroll.hpp"
#include "app/screens/pieces/text_pieces.hpp"
#include "app/screens/theme/themed.hpp"

namespace quillmere {

namespace {

// A small rounded swatch of a colour, 14 by 8 pixels.
class Swatch : public QWidget {
public:
    // The size is fixed, so the legend row never stretches a swatch.
    Swatch(Theme::Colour colour, QWidget* parent) : QWidget(parent), colour_(colour) { setFixedSize(14, 8); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A hollow colour is drawn as a 1.5-pixel outline with no fill. The 0.75 inset is half the
        // pen width, which keeps the stroke inside the widget instead of clipped at its edges.
        if (Theme::isHollow(colour_)) {
            painter.setPen(QPen(Theme::colour(colour_, *this), 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 1.25, 1.25);
            return;
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::colour(colour_, *this));
        painter.drawRoundedRect(QRectF(rect()), 2, 2);
    }

private:
    Theme::Colour colour_;
};

// Makes one swatch-and-label pair per entry of historyLegend, in the legend's order, with pairs 16
// pixels apart. The trailing stretch keeps them packed to the left. The widgets start without a
// parent; Qt gives them one when the layout ends up on a widget.
QLayout* legend() {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    for (const LegendEntry& legendEntry : historyLegend()) {
        auto* entry = new QHBoxLayout;
        entry->setSpacing(6);
        entry->addWidget(new Swatch(legendEntry.colour, nullptr), 0, Qt::AlignVCenter);
        QLabel* label = plainLabel(nullptr, Theme::font(Theme::Font::small), Theme::Colour::secondary);
        label->setText(QString::fromStdString(legendEntry.label));
        entry->addWidget(label, 0, Qt::AlignVCenter);
        row->addLayout(entry);
    }
    row->addStretch(1);
    return row;
}

}  // namespace

HistoryView::HistoryView(std::function<HistoryInputs()> source, QWidget* parent)
    : ScreenPage(parent),
      source_(std::move(source)),
      range_(plainLabel(nullptr, Theme::font(Theme::Font::small), Theme::Colour::secondary)),
      title_(new ScreenTitle),
      chart_(new HistoryChart),
      card_(new HistoryCardView) {
    auto* page = new QWidget;
    auto* stack = new QVBoxLayout(page);
    stack->setContentsMargins(36, 30, 36, 30);
    stack->setSpacing(22);
    auto* head = new QVBoxLayout;
    head->setContentsMargins(0, 0, 0, 0);
    head->setSpacing(6);
    head->addWidget(range_);
    head->addWidget(title_);
    head->addLayout(legend());
    stack->addLayout(head);
    stack->addWidget(chart_);
    stack->addWidget(card_);
    stack->addStretch(1);

    // The page sits inside pageScroll, so a tall history scrolls instead of forcing the window
    // taller.
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(pageScroll(page, this));

    // A chosen bar goes through choose, which stores the id and rebuilds everything from the
    // source.
    connect(chart_, &HistoryChart::incidentChosen, this, &HistoryView::choose);
    connect(card_, &HistoryCardView::openAsked, this, &HistoryView::openAsked);
    // Runs once here, so the screen is filled before it is first shown.
    refresh();
}

void HistoryView::refresh() {
    // The selection is passed in on every refresh, so the card keeps telling the chosen incident
    // while the window and inputs change.
    content_ = historyContent(source_(), selected_);
    range_->setText(QString::fromStdString(content_.range));
    title_->setText(QString::fromStdString(content_.headline));
    chart_->setContent(content_.window, content_.days, content_.lanes, content_.outlined);
    card_->setCard(content_.card);
}

void HistoryView::choose(const std::string& id) {
    // Kept for the screen's lifetime and never cleared here; a later refresh still passes this id
    // to historyContent.
    selected_ = id;
    refresh();
}

}  // namespace quillmere
