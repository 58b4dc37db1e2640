#include "app/screens/changes/changes_view.hpp"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/screens/changes/change_detail.hpp"
#include "app/screens/changes/change_row.hpp"
#include "app/screens/pieces/page_scroll.hpp"
#include "app/screens/pieces/text_pieces.hpp"
#include "app/screens/theme/symbols.hpp"
#include "app/screens/theme/themed.hpp"

namespace quillmere {

namespace {

constexpr int listWidth = 340;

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

QPushButton* segment(QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setCheckable(true);
    button->setFont(Theme::font(Theme::Font::body));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

// The chosen segment on the indigo chip's tint, so it reads in every appearance.
void markSegment(QPushButton& button, bool chosen) {
    Theme::follow(button, QPalette::Button, chosen ? Theme::Colour::indigoChip : Theme::Colour::fill);
    Theme::follow(button, QPalette::ButtonText, chosen ? Theme::Colour::link : Theme::Colour::label);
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
    picker->setAccessibleName(QStringLiteral("Filter"));
    auto* segments = new QHBoxLayout(picker);
    segments->setContentsMargins(16, 16, 16, 16);
    segments->setSpacing(0);
    forYouSegment_ = segment(picker);
    notYouSegment_ = segment(picker);
    auto* group = new QButtonGroup(picker);
    group->setExclusive(true);
    group->addButton(forYouSegment_);
    group->addButton(notYouSegment_);
    forYouSegment_->setChecked(true);
    markSegment(*forYouSegment_, true);
    markSegment(*notYouSegment_, false);
    segments->addWidget(forYouSegment_);
    segments->addWidget(notYouSegment_);
    listColumn->addWidget(picker);
    connect(forYouSegment_, &QPushButton::clicked, this, [this] { showHalf(true); });
    connect(notYouSegment_, &QPushButton::clicked, this, [this] { showHalf(false); });

    auto* rows = new QWidget;
    rowList_ = new QVBoxLayout(rows);
    rowList_->setContentsMargins(8, 0, 8, 8);
    rowList_->setSpacing(2);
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

    refresh();
}

void ChangesView::refresh() {
    const ChangesInputs inputs = source_();
    ChangesContent next = changesContent(inputs, forYou_, selected_);
    const bool rowsChanged = !rowsShown_ || next.rows != content_.rows;
    content_ = std::move(next);
    forYouSegment_->setText(qt(content_.forYouSegment));
    notYouSegment_->setText(qt(content_.notYouSegment));
    if (rowsChanged) showRows();
    for (ChangeRowView* row : rows_) row->setSelected(selected_ && row->row().id == *selected_);
    emptyTitle_->setText(qt(content_.empty.title));
    emptyDescription_->setText(qt(content_.empty.description));
    showDetail(inputs);
}

void ChangesView::showHalf(bool forYou) {
    forYouSegment_->setChecked(forYou);
    notYouSegment_->setChecked(!forYou);
    markSegment(*forYouSegment_, forYou);
    markSegment(*notYouSegment_, !forYou);
    if (forYou == forYou_) return;
    forYou_ = forYou;
    refresh();
}

void ChangesView::pick(const std::string& id) {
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
    if (detail_ != nullptr && detail_->groupId() == group.id) {
        detail_->setInputs(detailInputs);
        return;
    }
    if (detail_ != nullptr) {
        detailArea_->removeWidget(detail_);
        detail_->hide();
        detail_->deleteLater();
    }
    detail_ = new ChangeDetail(detailInputs, *actions_);
    detailArea_->addWidget(detail_);
}

}  // namespace quillmere
