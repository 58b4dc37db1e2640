/*
 * Builds the tray panel as one vertical column (header, an optional note on what isn't checked, an
 * optional day strip, the rows of what needs the user, an optional coming-up block, a divider and
 * a footer) and refills it from a PanelContent on each setContent call. The constructor lays out
 * the parts that always stay. setContent updates their texts and hands the parts that come and go
 * to showStrip, showRows, showComingUp and showQuiet, which update, create or rebuild their part
 * at a set place in column_, or retire it. Retired widgets leave the panel at once but are deleted
 * only later, so a row button whose click led to the refill outlives its own signal. Each
 * PanelRowButton keeps a copy of its PanelRow, so a click can emit the item it shows.
 */
#include "app/screens/tray_panel/menu_bar_panel.hpp"

#include <algorithm>

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/screens/pieces/dot.hpp"
#include "app/screens/pieces/strip_view.hpp"
#include "app/screens/pieces/text_pieces.hpp"
#include "app/screens/theme/themed.hpp"

namespace quillmere {

namespace {

// The width is fixed; sizeHint asks the column for its height at exactly this width.
constexpr int panelWidth = 340;
// Margin on all four sides of the column; partSpacing is the gap between its parts.
constexpr int padding = 16;
constexpr int partSpacing = 12;
// The one app's strip: cells 14 high sharing the panel's width, 3 apart, corners rounded by 3.
const StripGeometry panelStrip{14, std::nullopt, 3, 3};

// Starts from a default QFont and sets only the size, in pixels rather than points, and the
// weight.
QFont fontOf(int pixels, QFont::Weight weight = QFont::Normal) {
    QFont font;
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

// A label in the theme's label colour with the given font and text, used for titles and coming-up
// lines.
QLabel* fontLabel(const QString& value, const QFont& font, QWidget* parent) {
    QLabel* label = plainLabel(parent, font, Theme::Colour::label);
    label->setText(value);
    return label;
}

// Small text in the theme's secondary colour, whatever the widget it sits in (a row's button included).
QLabel* secondaryLabel(const QString& value, QWidget* parent) {
    QLabel* label = plainLabel(parent, fontOf(12), Theme::Colour::secondary);
    label->setText(value);
    return label;
}

// A plain horizontal rule drawn in the palette's mid colour; the object name is "footerDivider" or
// "rowDivider" depending on the caller.
QFrame* divider(QWidget* parent, const QString& name) {
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setForegroundRole(QPalette::Mid);
    return line;
}

// Takes a part out of the panel at once and deletes it once control is back in the event loop.
void retire(QWidget* part) {
    part->hide();
    // Clearing the parent takes the widget out of the panel's widget tree at once, so it stops
    // counting for the layout's size before it is actually deleted.
    part->setParent(nullptr);
    part->deleteLater();
}

}  // namespace

// One row of what needs the user: the needs-you dot, the item's title and when it needs the user.
class PanelRowButton : public QPushButton {
public:
    // The button carries its own horizontal layout: dot, title, a 6-pixel gap and the when-label,
    // with 7 pixels above and below.
    explicit PanelRowButton(QWidget* parent) : QPushButton(parent) {
        setObjectName(QStringLiteral("panelRow"));
        setFlat(true);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        auto* line = new QHBoxLayout(this);
        line->setContentsMargins(0, 7, 0, 7);
        line->setSpacing(10);
        line->addWidget(new Dot(Theme::Colour::needsYou, false, this), 0, Qt::AlignVCenter);
        title_ = fontLabel(QString(), fontOf(13), this);
        title_->setWordWrap(true);
        // Both labels let mouse events through, so a click anywhere on the row reaches the button
        // and fires clicked.
        title_->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Stretch 1 gives the title all spare width; the when-label keeps its natural width and
        // stays vertically centred.
        line->addWidget(title_, 1);
        line->addSpacing(6);
        when_ = secondaryLabel(QString(), this);
        when_->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(when_, 0, Qt::AlignVCenter);
    }

    // The item from the last showRow; showRows matches buttons to the new content by this item's
    // id.
    const AttentionItem& item() const { return row_.item; }

    // Stores a copy of the row so a later click emits this item. The minimum height is taken from
    // the layout's unwrapped hint, so the button never shrinks below one line.
    void showRow(const PanelRow& row) {
        row_ = row;
        setAccessibleName(qt(row.item.title));
        title_->setText(qt(row.item.title));
        when_->setText(qt(row.when));
        setMinimumHeight(layout()->sizeHint().height());
    }

    // A button sizes itself as one line; the row is as high as its title needs at its width, wrapped.
    bool hasHeightForWidth() const override { return true; }
    // Asks the row layout, which in turn asks the wrapping title how tall it becomes in the width
    // left beside the dot and the when-label.
    int heightForWidth(int width) const override { return layout()->totalHeightForWidth(width); }

private:
    // Held by value, so it outlives the PanelContent it was copied from.
    PanelRow row_;
    QLabel* title_;
    QLabel* when_;
};

// The column's order is header (0), unchecked note (1), row list, footer divider, footer. The
// strip goes in at index 2 and the coming-up block right after the row list when they are shown.
MenuBarPanel::MenuBarPanel(QWidget* parent) : QWidget(parent), column_(new QVBoxLayout(this)) {
    setFixedWidth(panelWidth);
    column_->setContentsMargins(padding, padding, padding, padding);
    column_->setSpacing(partSpacing);

    auto* header = new QWidget(this);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(10);
    // A long title wraps within the panel's width; the time of the last pass keeps to the first line's right.
    title_ = fontLabel(QString(), fontOf(15, QFont::DemiBold), header);
    title_->setObjectName(QStringLiteral("panelTitle"));
    title_->setWordWrap(true);
    // A minimum width of 1 lets the layout squeeze the wrapping title below its size hint, so the
    // fixed-width time label beside it always keeps its room within the 340 pixels.
    title_->setMinimumWidth(1);
    title_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    lastPass_ = secondaryLabel(QString(), header);
    lastPass_->setObjectName(QStringLiteral("panelLastPass"));
    // Fixed policy: the time label gets exactly its hint width and never stretches.
    lastPass_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // Moves the smaller time text 2 pixels down against the top of the title.
    lastPass_->setContentsMargins(0, 2, 0, 0);
    headerRow->addWidget(title_, 1, Qt::AlignTop);
    headerRow->addWidget(lastPass_, 0, Qt::AlignTop | Qt::AlignRight);
    column_->addWidget(header);
    unchecked_ = secondaryLabel(QString(), this);
    unchecked_->setObjectName(QStringLiteral("panelUnchecked"));
    unchecked_->setWordWrap(true);
    // Hidden until setContent receives a non-empty text; it stays in the column while hidden.
    unchecked_->hide();
    column_->addWidget(unchecked_);

    // Rows and their dividers sit in their own widget with zero spacing, so dividers touch the
    // rows on both sides and the whole list can be hidden in one call.
    rowList_ = new QWidget(this);
    rowColumn_ = new QVBoxLayout(rowList_);
    rowColumn_->setContentsMargins(0, 0, 0, 0);
    rowColumn_->setSpacing(0);
    column_->addWidget(rowList_);

    column_->addWidget(divider(this, QStringLiteral("footerDivider")));

    auto* footer = new QWidget(this);
    footerRow_ = new QHBoxLayout(footer);
    footerRow_->setContentsMargins(0, 0, 0, 0);
    auto* open = new QPushButton(QStringLiteral("Open Quillmere"), footer);
    open->setObjectName(QStringLiteral("panelOpen"));
    open->setFlat(true);
    open->setFont(fontOf(13));
    open->setCursor(Qt::PointingHandCursor);
    QPalette link = open->palette();
    // The button text takes the palette's link colour.
    link.setColor(QPalette::ButtonText, link.color(QPalette::Link));
    open->setPalette(link);
    // The click is forwarded as openRequested; the panel does nothing else with it.
    connect(open, &QPushButton::clicked, this, &MenuBarPanel::openRequested);
    footerRow_->addWidget(open, 0, Qt::AlignVCenter);
    // The stretch pushes anything added after it to the right edge; showQuiet appends its label
    // there.
    footerRow_->addStretch();
    column_->addWidget(footer);
}

// Order matters: showStrip inserts at a fixed index and showComingUp inserts relative to rowList_,
// so both rely on the constructor's parts being in place. adjustSize at the end resizes the panel
// to the new height-for-width hint.
void MenuBarPanel::setContent(const PanelContent& content, const std::vector<StripDay>& strip) {
    title_->setText(qt(content.title));
    lastPass_->setText(qt(content.lastPass));
    unchecked_->setText(qt(content.unchecked));
    // Empty text hides the label, so it adds no spacing gap.
    unchecked_->setVisible(!content.unchecked.empty());
    showStrip(content, strip);
    showRows(content.rows);
    showComingUp(content.comingUp, content.comingUpUnread);
    showQuiet(content.quietUntil);
    adjustSize();
}

QSize MenuBarPanel::sizeHint() const {
    // Falls back to the plain hint when no part wraps. Otherwise it reports the height at the
    // fixed width; for example, a title that wraps to two lines at 340 gives the taller height,
    // which the plain hint would miss.
    if (!column_->hasHeightForWidth()) return QWidget::sizeHint();
    return {panelWidth, column_->totalHeightForWidth(panelWidth)};
}

// Keeps at most one quiet label: it is made on first use, retexted while quiet hours hold and
// retired when they end.
void MenuBarPanel::showQuiet(const std::optional<std::string>& quietUntil) {
    if (!quietUntil) {
        if (quiet_) retire(quiet_);
        quiet_ = nullptr;
        return;
    }
    if (!quiet_) {
        // Its parent is the footer widget, reached through footerRow_, so the label sits in the
        // footer after the stretch.
        quiet_ = secondaryLabel(QString(), footerRow_->parentWidget());
        quiet_->setObjectName(QStringLiteral("panelQuiet"));
        footerRow_->addWidget(quiet_, 0, Qt::AlignVCenter);
    }
    quiet_->setText(qt(*quietUntil));
}

// Like showQuiet: the strip is kept while the content names a strip app, retexted with the new
// days and dim state, and retired otherwise.
void MenuBarPanel::showStrip(const PanelContent& content, const std::vector<StripDay>& strip) {
    if (!content.stripApp) {
        if (strip_) retire(strip_);
        strip_ = nullptr;
        return;
    }
    if (!strip_) {
        strip_ = new StripView(panelStrip, this);
        strip_->setObjectName(QStringLiteral("panelStrip"));
        // Index 2 is after the header and the unchecked note, which stays in the column even while
        // hidden, and before the row list.
        column_->insertWidget(2, strip_);
    }
    strip_->setDays(strip);
    strip_->setDimmed(content.stripDimmed);
}

// Rows are matched to the items by id: a row still listed is kept (its button may be the one being clicked), a
// new item gets a new row, and the rest retire. The dividers between them are laid anew.
void MenuBarPanel::showRows(const std::vector<PanelRow>& rows) {
    // Dividers are always rebuilt, since which rows stand next to each other can change.
    for (QWidget* line : rowDividers_) retire(line);
    rowDividers_.clear();
    std::vector<PanelRowButton*> kept;
    for (const PanelRow& row : rows) {
        // Linear search by item id. If two new rows share an id, the first takes the old button
        // and the second gets a fresh one, because a found button is erased from rows_.
        const auto found = std::find_if(rows_.begin(), rows_.end(),
                                        [&row](const PanelRowButton* button) { return button->item().id == row.item.id; });
        PanelRowButton* button = nullptr;
        if (found != rows_.end()) {
            button = *found;
            rows_.erase(found);
            // Taken out of rowColumn_ so it can be added back in the new order below.
            rowColumn_->removeWidget(button);
        } else {
            button = new PanelRowButton(rowList_);
            // The lambda reads button->item() at click time, so it emits whatever item the last
            // showRow gave this button.
            connect(button, &QPushButton::clicked, this, [this, button] { Q_EMIT itemChosen(button->item()); });
        }
        button->showRow(row);
        kept.push_back(button);
    }
    // Buttons still in rows_ matched no new item.
    for (PanelRowButton* gone : rows_) retire(gone);
    rows_ = std::move(kept);
    // Re-adds rows in content order with a divider before every row but the first; three rows give
    // row, divider, row, divider, row.
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        if (index > 0) {
            QFrame* line = divider(rowList_, QStringLiteral("rowDivider"));
            rowColumn_->addWidget(line);
            rowDividers_.push_back(line);
        }
        rowColumn_->addWidget(rows_[index]);
        // A button created while the panel is already visible would stay hidden without this call.
        rows_[index]->show();
    }
    // With no rows the list is hidden, so no empty gap is left above the footer divider.
    rowList_->setVisible(!rows_.empty());
}

// Rebuilds the whole block on each call instead of updating it; with no lines the old block is
// only removed.
void MenuBarPanel::showComingUp(const std::vector<ComingUpLine>& lines, const std::string& unread) {
    if (comingUp_) retire(comingUp_);
    comingUp_ = nullptr;
    if (lines.empty()) return;
    comingUp_ = new QWidget(this);
    comingUp_->setObjectName(QStringLiteral("panelComingUp"));
    auto* column = new QVBoxLayout(comingUp_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    QLabel* heading = secondaryLabel(QStringLiteral("COMING UP"), comingUp_);
    heading->setFont(fontOf(11, QFont::DemiBold));
    column->addWidget(heading);
    for (const ComingUpLine& coming : lines) {
        // Made without a parent; addLayout below gives it to the block's column.
        auto* row = new QHBoxLayout;
        QLabel* line = fontLabel(qt(coming.text), fontOf(12), comingUp_);
        line->setObjectName(QStringLiteral("comingUpLine"));
        line->setWordWrap(true);
        row->addWidget(line, 1);
        // The day label keeps to the top, so it lines up with the first line when the text beside
        // it wraps.
        row->addWidget(secondaryLabel(qt(coming.day), comingUp_), 0, Qt::AlignTop);
        column->addLayout(row);
    }
    // The unread note is added only when there is one, under the lines, in 11-pixel text.
    if (!unread.empty()) {
        QLabel* note = secondaryLabel(qt(unread), comingUp_);
        note->setObjectName(QStringLiteral("comingUpUnread"));
        note->setFont(fontOf(11));
        note->setWordWrap(true);
        column->addWidget(note);
    }
    // Before the footer's divider.
    column_->insertWidget(column_->indexOf(rowList_) + 1, comingUp_);
}

}  // namespace quillmere
