/*
 * Shows one attention item as a clickable row inside a HairlineRow: a dot, the title and detail
 * with code spans, a level word and a chevron. setItem refreshes every part from the item,
 * including whether the row is last in its list. A click opens the screen ScreenReads finds for
 * the item, if there is one. The row itself paints only a wash under keyboard focus and leaves the
 * rest to its children.
 */
#include "app/screens/cards/item_row.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "app/platform/qt_text.hpp"
#include "app/model/screen_reads.hpp"
#include "app/screens/cards/level_word.hpp"
#include "app/screens/pieces/code_spans.hpp"
#include "app/screens/pieces/dot.hpp"
#include "app/screens/pieces/hairline_row.hpp"
#include "app/screens/pieces/keyboard_focus.hpp"
#include "app/screens/pieces/text_pieces.hpp"
#include "app/screens/pieces/wrapping_text.hpp"
#include "app/screens/theme/symbols.hpp"
#include "app/screens/theme/themed.hpp"

namespace quillmere {

namespace {

constexpr int chevronSize = 11;


}  // namespace

std::string itemSpokenName(const AttentionItem& item) {
    // Code marks are removed so a screen reader hears the text as shown, and the level word ends
    // the spoken name.
    return withoutCodeMarks(item.title) + ". " + withoutCodeMarks(item.detail) + ". " + levelWord(item.level);
}

ItemRow::ItemRow(const AttentionItem& item, bool last, QWidget* parent) : QAbstractButton(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setCursor(Qt::PointingHandCursor);
    auto* line = new QWidget;
    auto* across = new QHBoxLayout(line);
    across->setContentsMargins(0, 0, 0, 0);
    across->setSpacing(14);
    dot_ = new Dot(Theme::Colour::needsYou, false, line);
    across->addWidget(dot_, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    title_ = new WrappingText(Theme::textFont(14, QFont::DemiBold), Theme::Colour::label, line);
    texts->addWidget(title_);
    detail_ = new WrappingText(Theme::font(Theme::Font::body), Theme::Colour::secondary, line);
    texts->addWidget(detail_);
    across->addLayout(texts, 1);
    across->addSpacing(8);
    level_ = plainLabel(line, Theme::font(Theme::Font::small), Theme::Colour::secondary);
    level_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    across->addWidget(level_, 0, Qt::AlignVCenter);
    chevron_ = new QLabel(line);
    chevron_->setFixedSize(chevronSize, chevronSize);
    across->addWidget(chevron_, 0, Qt::AlignVCenter);
    // Redrawn whenever the colours change, at the label's device pixel ratio, so the chevron keeps
    // the secondary colour and stays sharp.
    Theme::whenRecoloured(*chevron_, [this] {
        chevron_->setPixmap(Symbols::pixmap(QStringLiteral("chevron.right"),
                                            Theme::colour(Theme::Colour::secondary, *chevron_), chevronSize,
                                            chevron_->devicePixelRatioF()));
    });

    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    row_ = new HairlineRow(line, last, this);
    whole->addWidget(row_);

    connect(this, &QAbstractButton::clicked, this, &ItemRow::open);
    setItem(item, last);
}

void ItemRow::setItem(const AttentionItem& item, bool last) {
    item_ = item;
    row_->setLast(last);
    // Only the fyi level sets the dot's ring; any other level clears it, which matters when a row
    // is reused for a new item.
    dot_->setRing(item.level == Level::fyi);
    title_->setTextWithCode(qt(item.title));
    detail_->setTextWithCode(qt(item.detail));
    level_->setText(qt(levelWord(item.level)));
    setAccessibleName(qt(itemSpokenName(item)));
}

bool ItemRow::last() const { return row_->last(); }

void ItemRow::open() {
    // An item with no screen emits nothing, so the click leaves the view as it is.
    if (const auto screen = ScreenReads::screenForItem(item_)) Q_EMIT chosen(*screen);
}

void ItemRow::paintEvent(QPaintEvent*) {
    if (!keyboardFocus(*this)) return;
    // The keyboard's place: a soft wash of the accent behind the row.
    QPainter painter(this);
    QColor wash = palette().color(QPalette::Highlight);
    wash.setAlphaF(0.12F);
    // At 12% opacity, the wash leaves the row's top and bottom pixel lines unpainted.
    painter.fillRect(rect().adjusted(0, 1, 0, -1), wash);
}

}  // namespace quillmere
