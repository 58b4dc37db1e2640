/*
 * Builds the changes screen: a fixed-width list column with the segmented filter over a scrolling
 * stack of row views, a one-pixel divider, and a detail column holding either a `ChangeDetail` or
 * the empty state. Every change of state goes through `refresh`: a filter pick through `showHalf`,
 * a clicked row through `pick`, and outside updates by direct calls. `refresh` pulls fresh inputs
 * from `source_`, recomputes `ChangesContent`, rebuilds the row widgets only when their content
 * differs, and re-marks the selection. It then updates the empty texts and finally calls
 * `showDetail`. `forYou_` and `selected_` are the only state carried from one refresh to the next.
 */
#include "app/screens/changes/changes_view.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/screens/changes/change_detail.hpp"
#include "app/screens/changes/change_row.hpp"
#include "app/screens/pieces/page_scroll.hpp"
#include "app/screens/pieces/segmented_control.hpp"
#include "app/screens/pieces/text_pieces.hpp"
#include "app/screens/theme/symbols.hpp"
#include "app/screens/theme/themed.hpp"

namespace quillmere {

namespace {

constexpr int listWidth = 340;

// The filter's two choices.
constexpr int forYouChoice = 1;
constexpr int notYouChoice = 0;

// The list's column: the sidebar's tone at half strength over the window.
class ListColumn : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QColor tone = Theme::colour(Theme::Colour::sidebar, *this);
        tone.setAlphaF(0.5);
        painter.fillRect(rect(), tone);
    }
};

// A one-pixel upright line in the hairline colour.
QWidget* divider(QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setFixedWidth(1);
    line->setAutoFillBackground(true);
    Theme::followBackground(*line, Theme::Colour::hairline);
    return line;
}

}  // namespace

ChangesView::ChangesView(std::function<ChangesInputs()> source, std::shared_ptr<ChangeActions> actions,
                         QWidget* parent)
    : ScreenPage(parent), source_(std::move(source)), actions_(std::move(actions)) {
    auto* across = new QHBoxLayout(this);
    across->setContentsMargins(0, 0, 0, 0);
    across->setSpacing(0);

    auto* list = new ListColumn(this);
    list->setFixedWidth(listWidth);
    auto* listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(0);
    auto* picker = new QWidget(list);
    auto* pickerPadding = new QHBoxLayout(picker);
    pickerPadding->setContentsMargins(16, 16, 16, 16);
    filter_ = new SegmentedControl(QStringLiteral("Filter"), picker);
    // The segment texts start empty because `refresh` fills them from the counts.
    filter_->addChoice({}, forYouChoice);
    filter_->addChoice({}, notYouChoice);
    pickerPadding->addWidget(filter_);
    listColumn->addWidget(picker);
    connect(filter_, &SegmentedControl::picked, this, [this](int id) { showHalf(id == forYouChoice); });

    auto* rows = new QWidget;
    rowList_ = new QVBoxLayout(rows);
    rowList_->setContentsMargins(8, 0, 8, 8);
    rowList_->setSpacing(2);
    // The trailing stretch keeps the rows packed at the top. `showRows` inserts each row by index,
    // so the rows always sit before it.
    rowList_->addStretch(1);
    listColumn->addWidget(pageScroll(rows, list), 1);
    across->addWidget(list);
    across->addWidget(divider(this));

    auto* detailColumn = new QWidget(this);
    detailArea_ = new QVBoxLayout(detailColumn);
    detailArea_->setContentsMargins(0, 0, 0, 0);
    detailArea_->setSpacing(0);
    empty_ = new QWidget(detailColumn);
    auto* emptyColumn = new QVBoxLayout(empty_);
    emptyColumn->setSpacing(8);
    emptyColumn->addStretch(1);
    auto* symbol = new QLabel(empty_);
    emptyTick_ = symbol;
    // The tick's pixmap is drawn in the secondary colour at the label's device pixel ratio,
    // through `whenRecoloured`.
    Theme::whenRecoloured(*symbol, [symbol] {
        symbol->setPixmap(Symbols::pixmap(QStringLiteral("checkmark.circle"),
                                          Theme::colour(Theme::Colour::secondary, *symbol), 40,
                                          symbol->devicePixelRatioF()));
    });
    emptyColumn->addWidget(symbol, 0, Qt::AlignHCenter);
    emptyColumn->addSpacing(4);
    emptyTitle_ = plainLabel(empty_, Theme::textFont(20, QFont::Bold), Theme::Colour::label);
    emptyColumn->addWidget(emptyTitle_, 0, Qt::AlignHCenter);
    emptyDescription_ = plainLabel(empty_, Theme::font(Theme::Font::body), Theme::Colour::secondary);
    emptyDescription_->setWordWrap(true);
    emptyDescription_->setAlignment(Qt::AlignHCenter);
    emptyColumn->addWidget(emptyDescription_);
    emptyColumn->addStretch(1);
    detailArea_->addWidget(empty_);
    across->addWidget(detailColumn, 1);

    // The first refresh fills the segment labels, rows, empty state and detail before the screen
    // is ever shown.
    refresh();
}

void ChangesView::refresh() {
    const ChangesInputs inputs = source_();
    ChangesContent next = changesContent(inputs, forYou_, selected_);
    // `content_` starts with no rows, so a first refresh that also has none would compare equal.
    // `rowsShown_` forces that first build anyway.
    const bool rowsChanged = !rowsShown_ || next.rows != content_.rows;
    content_ = std::move(next);
    filter_->choice(forYouChoice)->setText(qt(content_.forYouSegment));
    filter_->choice(notYouChoice)->setText(qt(content_.notYouSegment));
    if (rowsChanged) showRows();
    // The selection is re-marked on every refresh because row widgets survive refreshes whose rows
    // are unchanged. A selection from the other half marks no row.
    for (ChangeRowView* row : rows_) row->setSelected(selected_ && row->row().id == *selected_);
    emptyTick_->setVisible(content_.empty.tick);
    emptyTitle_->setText(qt(content_.empty.title));
    emptyDescription_->setText(qt(content_.empty.description));
    showDetail(inputs);
}

QPushButton* ChangesView::forYouSegment() const { return filter_->choice(forYouChoice); }

QPushButton* ChangesView::notYouSegment() const { return filter_->choice(notYouChoice); }

void ChangesView::showHalf(bool forYou) {
    // The picker is set even when the half is unchanged, which keeps the buttons in step with
    // `forYou_`. The early return then skips a needless refresh.
    filter_->choose(forYou ? forYouChoice : notYouChoice);
    if (forYou == forYou_) return;
    forYou_ = forYou;
    refresh();
}

void ChangesView::pick(const std::string& id) {
    // The id isn't checked here; if no group has it, `changesContent` falls back to the first row
    // of the half.
    selected_ = id;
    refresh();
}

void ChangesView::showRows() {
    rowsShown_ = true;
    // Later: the row that was clicked may be the one asking for this redraw.
    for (ChangeRowView* row : rows_) {
        rowList_->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    rows_.clear();
    for (std::size_t index = 0; index < content_.rows.size(); ++index) {
        auto* row = new ChangeRowView(content_.rows[index]);
        connect(row, &ChangeRowView::chosen, this, &ChangesView::pick);
        // Inserting at `index` places each row before the stretch and in the model's order.
        rowList_->insertWidget(static_cast<int>(index), row);
        rows_.push_back(row);
    }
}

void ChangesView::showDetail(const ChangesInputs& inputs) {
    if (!content_.detail) {
        if (detail_ != nullptr) {
            detailArea_->removeWidget(detail_);
            detail_->hide();
            detail_->deleteLater();
            detail_ = nullptr;
        }
        empty_->show();
        return;
    }
    // The index is only valid for the same `inputs` that `changesContent` was given in this
    // refresh, which is why `refresh` passes them through rather than reading `source_` again.
    const ChangeGroup& group = inputs.groups[*content_.detail];
    const auto summary = inputs.summaries.find(group.id);
    const ChangeDetailInputs detailInputs{
        group,
        inputs.now,
        inputs.calendar,
        inputs.isDemo,
        summary == inputs.summaries.end() ? std::nullopt : std::optional<std::string>(summary->second),
        inputs.summariesAvailable,
    };
    empty_->hide();
    // The same group keeps its detail widget and only receives new inputs. A new `ChangeDetail` is
    // built only for a different group.
    if (detail_ != nullptr && detail_->groupId() == group.id) {
        detail_->setInputs(detailInputs);
        return;
    }
    if (detail_ != nullptr) {
        detailArea_->removeWidget(detail_);
        detail_->hide();
        detail_->deleteLater();
    }
    // `actions_` is dereferenced here, so the shared pointer given to the constructor must not be
    // null once a group is detailed.
    detail_ = new ChangeDetail(detailInputs, *actions_);
    detailArea_->addWidget(detail_);
}

}  // namespace quillmere
