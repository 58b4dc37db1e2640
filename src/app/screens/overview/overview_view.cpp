#include "app/screens/overview/overview_view.hpp"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/screens/cards/app_card.hpp"
#include "app/screens/cards/item_row.hpp"
#include "app/screens/overview/quiet_content.hpp"
#include "app/screens/overview/quiet_view.hpp"
#include "app/screens/pieces/hairline_row.hpp"
#include "app/screens/pieces/link_style.hpp"
#include "app/screens/pieces/page_scroll.hpp"
#include "app/screens/pieces/text_pieces.hpp"
#include "app/screens/theme/symbols.hpp"
#include "app/screens/theme/themed.hpp"

namespace quillmere {

namespace {

QString qt(const std::string& text) { return QString::fromStdString(text); }

QLabel* text(const QString& shown, const QFont& font, Theme::Colour colour, QWidget* parent) {
    auto* label = new QLabel(shown, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    Theme::followText(*label, colour);
    return label;
}

bool applicationIsActive() { return QGuiApplication::applicationState() == Qt::ApplicationActive; }

// "No apps yet" under its symbol, with what adding one does, 120 pixels below the top.
QWidget* noAppsYet() {
    auto* view = new QWidget;
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(36, 120, 36, 30);
    column->setSpacing(8);
    auto* symbol = new QLabel(view);
    Theme::whenRecoloured(*symbol, [symbol] {
        symbol->setPixmap(Symbols::pixmap(QStringLiteral("square.stack.3d.up"),
                                          Theme::colour(Theme::Colour::secondary, *symbol), 44,
                                          symbol->devicePixelRatioF()));
    });
    column->addWidget(symbol, 0, Qt::AlignHCenter);
    column->addSpacing(6);
    column->addWidget(text(QStringLiteral("No apps yet"), Theme::textFont(22, QFont::Bold), Theme::Colour::label, view),
                      0, Qt::AlignHCenter);
    column->addWidget(text(QStringLiteral("Add an app and Quillmere reads what it uses."), Theme::font(Theme::Font::body),
                           Theme::Colour::secondary, view),
                      0, Qt::AlignHCenter);
    column->addStretch(1);
    return view;
}

// A coming-up row: the deadline's line, wrapping, and its day, kept whole, on one baseline.
HairlineRow* dateRow(const ComingUpRow& row, bool last) {
    auto* content = new QWidget;
    auto* line = new QHBoxLayout(content);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    auto* what = text(qt(row.line), Theme::textFont(14), Theme::Colour::label, content);
    what->setWordWrap(true);
    auto* when = text(qt(row.when), Theme::textFont(14), Theme::Colour::secondary, content);
    when->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    line->addWidget(what, 1, Qt::AlignTop);
    line->addWidget(when, 0, Qt::AlignTop);
    return new HairlineRow(content, last);
}

void clear(QVBoxLayout& list, std::vector<QWidget*> shown) {
    for (QWidget* widget : shown) {
        list.removeWidget(widget);
        delete widget;
    }
}

}  // namespace

OverviewView::OverviewView(std::function<OverviewInputs()> source, RatingTiming rating, QWidget* parent)
    : ScreenPage(parent), source_(std::move(source)),
      applicationActive_(rating.applicationActive ? std::move(rating.applicationActive) : applicationIsActive),
      rating_(
          std::move(rating.after), [this] { return ratingMayClear(applicationActive_(), overview_); },
          [this] { Q_EMIT ratingSeen(); }, this),
      noApps_(noAppsYet()), quiet_(new QuietView), busy_(new QWidget), title_(new ScreenTitle),
      detail_(text({}, Theme::textFont(15), Theme::Colour::secondary, nullptr)), grid_(new QGridLayout),
      needList_(new QVBoxLayout), allNeeds_(new QPushButton), dateList_(new QVBoxLayout),
      noDates_(text(QString::fromUtf8(noDatesAhead), Theme::font(Theme::Font::body), Theme::Colour::secondary,
                    nullptr)) {
    auto* busy = new QVBoxLayout(busy_);
    busy->setContentsMargins(36, 30, 36, 30);
    busy->setSpacing(26);

    auto* answer = new QVBoxLayout;
    answer->setSpacing(6);
    answer->addWidget(title_);
    detail_->setWordWrap(true);
    answer->addWidget(detail_);
    busy->addLayout(answer);

    grid_->setHorizontalSpacing(14);
    grid_->setVerticalSpacing(14);
    busy->addLayout(grid_);

    auto* lists = new QHBoxLayout;
    lists->setSpacing(28);
    auto* needs = new QVBoxLayout;
    needs->setSpacing(0);
    needs->addWidget(new ListHeading(QStringLiteral("Needs you"), busy_));
    needList_->setSpacing(0);
    needs->addLayout(needList_);
    needs->addSpacing(10);
    allNeeds_->setFont(Theme::font(Theme::Font::body));
    linkStyle(*allNeeds_);
    needs->addWidget(allNeeds_, 0, Qt::AlignLeft);
    needs->addStretch(1);
    lists->addLayout(needs, 1);
    connect(allNeeds_, &QPushButton::clicked, this, [this] { Q_EMIT screenChosen(Screen::of(Screen::Kind::needs)); });

    auto* dates = new QWidget(busy_);
    dates->setFixedWidth(340);
    auto* dateColumn = new QVBoxLayout(dates);
    dateColumn->setContentsMargins(0, 0, 0, 0);
    dateColumn->setSpacing(0);
    dateColumn->addWidget(new ListHeading(QStringLiteral("Coming up"), dates));
    dateList_->setSpacing(0);
    dateColumn->addLayout(dateList_);
    noDates_->setContentsMargins(0, 13, 0, 0);
    dateColumn->addWidget(noDates_);
    dateColumn->addStretch(1);
    lists->addWidget(dates, 0, Qt::AlignTop);
    busy->addLayout(lists);
    busy->addStretch(1);

    connect(quiet_, &QuietView::historyAsked, this,
            [this] { Q_EMIT screenChosen(Screen::of(Screen::Kind::history)); });

    auto* page = new QWidget;
    auto* states = new QVBoxLayout(page);
    states->setContentsMargins(0, 0, 0, 0);
    for (QWidget* state : {noApps_, static_cast<QWidget*>(quiet_), busy_}) states->addWidget(state);
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(pageScroll(page, this));
    refresh();
}

void OverviewView::refresh() {
    const OverviewInputs inputs = source_();
    OverviewContent next = overviewContent(inputs);
    overview_ = inputs.overview;
    noApps_->setVisible(next.state == OverviewState::noApps);
    quiet_->setVisible(next.state == OverviewState::quiet);
    busy_->setVisible(next.state == OverviewState::reading || next.state == OverviewState::normal);
    if (next.state == OverviewState::quiet) quiet_->setContent(quietContent(inputs));
    // Rows are built again only when what they show changed, so a refresh keeps the keyboard's place.
    const bool needsChanged = next.needs != content_.needs;
    const bool datesChanged = next.comingUp != content_.comingUp;
    content_ = std::move(next);
    showBusy(inputs, needsChanged, datesChanged);
    if (inputs.ratingPending != pending_) {
        pending_ = inputs.ratingPending;
        if (isVisible()) rating_.restart(pending_);
    }
}

void OverviewView::showBusy(const OverviewInputs& inputs, bool needsChanged, bool datesChanged) {
    title_->setText(qt(content_.headline));
    detail_->setText(qt(content_.detail.value_or("")));
    detail_->setVisible(content_.detail.has_value());
    showCards(inputs);
    if (needsChanged) showNeeds();
    allNeeds_->setText(qt(content_.allNeeds.value_or("")));
    allNeeds_->setVisible(content_.allNeeds.has_value());
    if (datesChanged) showDates();
    noDates_->setVisible(content_.comingUp.empty());
}

void OverviewView::showCards(const OverviewInputs& inputs) {
    const bool sameApps = std::equal(cards_.begin(), cards_.end(), inputs.cards.begin(), inputs.cards.end(),
                                     [](const AppCard* card, const AppCardContent& next) {
                                         return card->content().id == next.id;
                                     });
    const bool sameColumns = grid_->columnCount() == content_.columns;
    if (sameApps && sameColumns) {
        for (std::size_t i = 0; i < cards_.size(); ++i) cards_[i]->setContent(inputs.cards[i]);
        return;
    }
    for (AppCard* card : cards_) {
        grid_->removeWidget(card);
        delete card;
    }
    cards_.clear();
    for (int column = 0; column < 4; ++column) grid_->setColumnStretch(column, column < content_.columns ? 1 : 0);
    for (std::size_t i = 0; i < inputs.cards.size(); ++i) {
        auto* card = new AppCard(inputs.cards[i], busy_);
        card->setMinimumWidth(10);
        connect(card, &AppCard::chosen, this, &ScreenPage::screenChosen);
        const int index = static_cast<int>(i);
        grid_->addWidget(card, index / content_.columns, index % content_.columns);
        cards_.push_back(card);
    }
}

void OverviewView::showNeeds() {
    clear(*needList_, {needRows_.begin(), needRows_.end()});
    needRows_.clear();
    for (std::size_t i = 0; i < content_.needs.size(); ++i) {
        auto* row = new ItemRow(content_.needs[i], i + 1 == content_.needs.size(), busy_);
        connect(row, &ItemRow::chosen, this, &ScreenPage::screenChosen);
        needList_->addWidget(row);
        needRows_.push_back(row);
    }
}

void OverviewView::showDates() {
    clear(*dateList_, {dateRows_.begin(), dateRows_.end()});
    dateRows_.clear();
    for (std::size_t i = 0; i < content_.comingUp.size(); ++i) {
        auto* row = dateRow(content_.comingUp[i], i + 1 == content_.comingUp.size());
        dateList_->addWidget(row);
        dateRows_.push_back(row);
    }
}

void OverviewView::showEvent(QShowEvent* event) {
    ScreenPage::showEvent(event);
    rating_.restart(pending_);
}

void OverviewView::hideEvent(QHideEvent* event) {
    ScreenPage::hideEvent(event);
    rating_.cancel();
}

}  // namespace quillmere
