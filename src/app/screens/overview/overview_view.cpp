/*
 * Builds and updates the overview screen. Three alternative widgets share one scrolling page,
 * noApps_, quiet_ and busy_, and refresh shows exactly one of them by the state from
 * overviewContent, with busy_ serving both reading and normal. The busy page holds the headline
 * and detail, a grid of app cards, the needs list with its all-needs link, and the coming-up
 * column. Cards, need rows and date rows are reused across refreshes, by id or by equal content,
 * and rows that go are retired with deleteLater. The rating task restarts on show and when the
 * pending flag changes while visible, and is cancelled on hide.
 */
#include "app/screens/overview/overview_view.hpp"

#include <algorithm>

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/platform/qt_text.hpp"
#include "app/screens/cards/app_card.hpp"
#include "app/screens/cards/item_row.hpp"
#include "app/screens/overview/quiet_content.hpp"
#include "app/screens/overview/quiet_view.hpp"
#include "app/screens/pieces/hairline_row.hpp"
#include "app/screens/pieces/link_button.hpp"
#include "app/screens/pieces/page_scroll.hpp"
#include "app/screens/pieces/text_pieces.hpp"
#include "app/screens/pieces/wrapping_text.hpp"
#include "app/screens/theme/symbols.hpp"
#include "app/screens/theme/themed.hpp"

namespace quillmere {

namespace {


// Plain text format keeps a line taken from model values from being read as rich text; the colour
// follows the theme through Theme::followText.
QLabel* text(const QString& shown, const QFont& font, Theme::Colour colour, QWidget* parent) {
    auto* label = new QLabel(shown, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    Theme::followText(*label, colour);
    return label;
}

// Used for RatingTiming::applicationActive when the caller gives none.
bool applicationIsActive() { return QGuiApplication::applicationState() == Qt::ApplicationActive; }

// "No apps yet" under its symbol, with what adding one does, 120 pixels below the top.
QWidget* noAppsYet() {
    auto* view = new QWidget;
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(Theme::detailEdge, 120, Theme::detailEdge, 30);
    column->setSpacing(8);
    auto* symbol = new QLabel(view);
    // The symbol is drawn at size 44, in the secondary colour and at the label's device pixel
    // ratio.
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
    // The fixed horizontal policy keeps the day from being squeezed; the line takes the stretch
    // and wraps instead.
    when->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    line->addWidget(what, 1, Qt::AlignTop);
    line->addWidget(when, 0, Qt::AlignTop);
    return new HairlineRow(content, last);
}

// Takes rows that are no longer shown out of their layout; they go once control is back in the event loop, as one
// of them may be the row whose click led here.
template <typename Row>
void retire(QLayout& list, const std::vector<Row*>& rows) {
    for (Row* row : rows) {
        list.removeWidget(row);
        // Hiding at once removes the row from view even though its deletion waits.
        row->hide();
        row->deleteLater();
    }
}

// Takes the row that `matches` out of `shown`, or null when none does.
template <typename Row, typename Match>
Row* takeMatching(std::vector<Row*>& shown, Match matches) {
    // Erasing the found entry lets each shown row be taken once, so a second input with the same
    // id gets a new widget; whatever is left in shown afterwards is what gets retired.
    const auto found = std::find_if(shown.begin(), shown.end(), matches);
    if (found == shown.end()) return nullptr;
    Row* row = *found;
    shown.erase(found);
    return row;
}

}  // namespace

// An empty applicationActive in RatingTiming falls back to the application's real state. The
// rating task gets how to wait, a test that reads applicationActive_ and overview_ when it runs,
// and a callback that emits ratingSeen; applicationActive_ is declared before rating_, so it is
// already set when rating_ is built.
OverviewView::OverviewView(std::function<OverviewInputs()> source, RatingTiming rating, QWidget* parent)
    : ScreenPage(parent), source_(std::move(source)),
      applicationActive_(rating.applicationActive ? std::move(rating.applicationActive) : applicationIsActive),
      rating_(
          std::move(rating.after), [this] { return ratingMayClear(applicationActive_(), overview_); },
          [this] { Q_EMIT ratingSeen(); }, this),
      noApps_(noAppsYet()), quiet_(new QuietView), busy_(new QWidget), title_(new ScreenTitle),
      detail_(text({}, Theme::textFont(15), Theme::Colour::secondary, nullptr)), grid_(new QGridLayout),
      needList_(new QVBoxLayout), allNeeds_(new LinkButton), dateList_(new QVBoxLayout),
      noDates_(new WrappingText(Theme::font(Theme::Font::body), Theme::Colour::secondary)) {
    // busy_ gets its layout here; the answer, the grid and the two lists go into it in that order.
    auto* busy = new QVBoxLayout(busy_);
    busy->setContentsMargins(Theme::detailEdge, 30, Theme::detailEdge, 30);
    busy->setSpacing(26);

    auto* answer = new QVBoxLayout;
    answer->setSpacing(6);
    // A long headline wraps onto further lines; it is never cut.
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
    needs->addWidget(allNeeds_, 0, Qt::AlignLeft);
    needs->addStretch(1);
    lists->addLayout(needs, 3);
    // The link opens the needs screen as a whole, not any single need.
    connect(allNeeds_, &QPushButton::clicked, this, [this] { Q_EMIT screenChosen(Screen::of(Screen::Kind::needs)); });

    // 340 wide where there is room; narrower in a small window, where the needs beside it would otherwise be left
    // too narrow for a name in their code.
    auto* dates = new QWidget(busy_);
    dates->setMinimumWidth(240);
    dates->setMaximumWidth(340);
    auto* dateColumn = new QVBoxLayout(dates);
    dateColumn->setContentsMargins(0, 0, 0, 0);
    dateColumn->setSpacing(0);
    dateColumn->addWidget(new ListHeading(QStringLiteral("Coming up"), dates));
    dateList_->setSpacing(0);
    dateColumn->addLayout(dateList_);
    noDates_->setContentsMargins(0, 13, 0, 0);
    dateColumn->addWidget(noDates_);
    dateColumn->addStretch(1);
    // Needs take 3 parts of the width and dates 2, with the dates column held within its 240 to
    // 340 pixel limits.
    lists->addWidget(dates, 2, Qt::AlignTop);
    busy->addLayout(lists);
    busy->addStretch(1);

    connect(quiet_, &QuietView::historyAsked, this,
            [this] { Q_EMIT screenChosen(Screen::of(Screen::Kind::history)); });

    auto* page = new QWidget;
    auto* states = new QVBoxLayout(page);
    states->setContentsMargins(0, 0, 0, 0);
    // All three state widgets stay in the layout; refresh only changes which one is visible.
    for (QWidget* state : {noApps_, static_cast<QWidget*>(quiet_), busy_}) states->addWidget(state);
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(pageScroll(page, this));
    // This first refresh runs while the view isn't visible, so it only stores the pending flag;
    // showEvent starts the rating task with it.
    refresh();
}

void OverviewView::refresh() {
    // The inputs are read once and used for the content, the quiet content and the cards, so all
    // three agree.
    const OverviewInputs inputs = source_();
    OverviewContent next = overviewContent(inputs);
    // overview_ is kept for the rating task's test, which may run between refreshes.
    overview_ = inputs.overview;
    noApps_->setVisible(next.state == OverviewState::noApps);
    quiet_->setVisible(next.state == OverviewState::quiet);
    busy_->setVisible(next.state == OverviewState::reading || next.state == OverviewState::normal);
    // The quiet content is worked out only in the quiet state.
    if (next.state == OverviewState::quiet) quiet_->setContent(quietContent(inputs));
    // Rows are built again only when what they show changed, so a refresh keeps the keyboard's place.
    const bool needsChanged = next.needs != content_.needs;
    const bool datesChanged = next.comingUp != content_.comingUp;
    content_ = std::move(next);
    // showBusy runs in every state, so the busy page's widgets stay current even while hidden.
    showBusy(inputs, needsChanged, datesChanged);
    // Only a change in the pending flag restarts the task; while hidden the flag is just stored
    // and showEvent restarts with it.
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
    noDates_->setText(qt(content_.noDates));
    noDates_->setVisible(!content_.noDates.empty());
}

void OverviewView::showCards(const OverviewInputs& inputs) {
    // A card stays with its app, so a refresh keeps the keyboard's place on it.
    std::vector<AppCard*> next;
    for (const AppCardContent& card : inputs.cards) {
        // Each input card takes the shown card with the same id and is updated in place; a new id
        // gets a new card. What stays in cards_ afterwards belongs to apps no longer present.
        AppCard* shown = takeMatching(cards_, [&card](const AppCard* c) { return c->content().id == card.id; });
        if (shown) {
            shown->setContent(card);
        } else {
            shown = new AppCard(card, busy_);
            shown->setMinimumWidth(10);
            connect(shown, &AppCard::chosen, this, &ScreenPage::screenChosen);
        }
        next.push_back(shown);
    }
    // Leftovers are retired first; then every kept card is taken out and placed again, since the
    // column count or the order may have changed.
    retire(*grid_, cards_);
    for (AppCard* card : next) grid_->removeWidget(card);
    // Columns past the current count lose their stretch, so with 2 columns the unused columns 2
    // and 3 take no width.
    for (int column = 0; column < 4; ++column) grid_->setColumnStretch(column, column < content_.columns ? 1 : 0);
    for (std::size_t i = 0; i < next.size(); ++i) {
        const int index = static_cast<int>(i);
        // Cards fill rows left to right: with 3 columns, the fourth card (index 3) goes to row 1,
        // column 0.
        grid_->addWidget(next[i], index / content_.columns, index % content_.columns);
    }
    cards_ = std::move(next);
}

void OverviewView::showNeeds() {
    std::vector<ItemRow*> next;
    for (std::size_t i = 0; i < content_.needs.size(); ++i) {
        const AttentionItem& item = content_.needs[i];
        const bool last = i + 1 == content_.needs.size();
        ItemRow* row = takeMatching(needRows_, [&item](const ItemRow* r) { return r->item().id == item.id; });
        if (row) {
            // A kept row is told again whether it is last, as a need added below may have made it
            // no longer last.
            row->setItem(item, last);
        } else {
            row = new ItemRow(item, last, busy_);
            connect(row, &ItemRow::chosen, this, &ScreenPage::screenChosen);
        }
        next.push_back(row);
    }
    retire(*needList_, needRows_);
    // Taking every kept row out and adding all in the new order reorders them without rebuilding
    // them.
    for (ItemRow* row : next) needList_->removeWidget(row);
    for (ItemRow* row : next) needList_->addWidget(row);
    needRows_ = std::move(next);
}

void OverviewView::showDates() {
    std::vector<HairlineRow*> next;
    // Date rows have no id, so a row is matched by equal content; kept is a copy of shownDates_
    // that shrinks together with dateRows_ so their indexes stay aligned.
    std::vector<ComingUpRow> kept = shownDates_;
    for (std::size_t i = 0; i < content_.comingUp.size(); ++i) {
        const ComingUpRow& date = content_.comingUp[i];
        const bool last = i + 1 == content_.comingUp.size();
        const auto found = std::find(kept.begin(), kept.end(), date);
        HairlineRow* row = nullptr;
        if (found != kept.end()) {
            // The same index is erased from kept and dateRows_; with two equal rows, the first one
            // found is taken.
            const auto at = found - kept.begin();
            row = dateRows_[static_cast<std::size_t>(at)];
            kept.erase(found);
            dateRows_.erase(dateRows_.begin() + at);
            row->setLast(last);
        } else {
            row = dateRow(date, last);
        }
        next.push_back(row);
    }
    retire(*dateList_, dateRows_);
    for (HairlineRow* row : next) dateList_->removeWidget(row);
    for (HairlineRow* row : next) dateList_->addWidget(row);
    dateRows_ = std::move(next);
    // shownDates_ must match dateRows_ entry by entry for the next call's matching.
    shownDates_ = content_.comingUp;
}

void OverviewView::showEvent(QShowEvent* event) {
    ScreenPage::showEvent(event);
    // Each time the screen is shown, the task restarts with the stored pending flag.
    rating_.restart(pending_);
}

void OverviewView::hideEvent(QHideEvent* event) {
    ScreenPage::hideEvent(event);
    // Hiding cancels the task; it starts again only through showEvent or a flag change while
    // visible.
    rating_.cancel();
}

}  // namespace quillmere
