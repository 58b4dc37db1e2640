/*
 * Lays out one app card as a clickable button: a heading of name and kind, a hand-drawn CountLine,
 * the strip and a note, stacked in one column. setContent stores the content and pushes each part
 * to its widget. It swaps in a new strip first when the range needs a different geometry, so the
 * strip exists before it gets its days. A click, Return or Enter emits chosen with the page of
 * whichever app the card holds at that moment.
 */
#include "app/screens/cards/app_card.hpp"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "app/platform/qt_text.hpp"
#include "app/screens/pieces/card_shape.hpp"
#include "app/screens/pieces/keyboard_focus.hpp"
#include "app/screens/pieces/strip_view.hpp"
#include "app/screens/pieces/text_pieces.hpp"
#include "app/screens/theme/themed.hpp"

namespace quillmere {

namespace {

constexpr int padding = 16;
constexpr int spacing = 12;


QFont figureFont() {
    QFont font = Theme::font(Theme::Font::figure);
    // A negative absolute spacing draws the large figure's digits a little closer together.
    font.setLetterSpacing(QFont::AbsoluteSpacing, -0.56);
    return font;
}

}  // namespace

// The count of services as two runs on one baseline: the figure large, the word after it small and secondary.
class CountLine : public QWidget {
public:
    explicit CountLine(QWidget* parent) : QWidget(parent) {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    void setCount(int count) {
        figure_ = QString::number(count);
        // The width depends on the digits, so the layout is asked for a new size as well as a
        // repaint.
        updateGeometry();
        update();
    }

    const QString& figure() const { return figure_; }
    const QString& unit() const { return unit_; }

    QSize sizeHint() const override {
        const QFontMetricsF large(figureFont(), this);
        const QFontMetricsF small(unitFont(), this);
        const double width = large.horizontalAdvance(figure_) + small.horizontalAdvance(unit_);
        // Width is the two runs' advances side by side, rounded up; height is the large font's
        // alone, since the small word shares its baseline.
        return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(large.height()))};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const QFont large = figureFont();
        const QFontMetricsF metrics(large, this);
        // Both runs sit on the large font's ascent, so the word's baseline meets the figure's, and
        // the word starts where the figure's advance ends.
        const double baseline = metrics.ascent();
        painter.setFont(large);
        painter.setPen(Theme::colour(Theme::Colour::label, *this));
        painter.drawText(QPointF(0, baseline), figure_);
        painter.setFont(unitFont());
        painter.setPen(Theme::colour(Theme::Colour::secondary, *this));
        painter.drawText(QPointF(metrics.horizontalAdvance(figure_), baseline), unit_);
    }

private:
    static QFont unitFont() { return Theme::textFont(13, QFont::Medium); }

    QString figure_;
    // The same word after every count, 1 included.
    const QString unit_ = QStringLiteral(" services");
};

AppCard::AppCard(const AppCardContent& content, QWidget* parent)
    : QAbstractButton(parent), column_(new QVBoxLayout(this)),
      name_(plainLabel(this, Theme::font(Theme::Font::rowTitle), Theme::Colour::label)),
      kind_(plainLabel(this, Theme::font(Theme::Font::small), Theme::Colour::secondary)), count_(new CountLine(this)),
      note_(plainLabel(this, Theme::font(Theme::Font::small), Theme::Colour::secondary)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setCursor(Qt::PointingHandCursor);
    column_->setContentsMargins(padding, padding, padding, padding);
    column_->setSpacing(spacing);

    auto* heading = new QHBoxLayout;
    heading->setSpacing(8);
    name_->setWordWrap(true);
    heading->addWidget(name_, 1, Qt::AlignTop);
    // The kind sits on the name's first baseline.
    const int lower = static_cast<int>(QFontMetrics(name_->font()).ascent() - QFontMetrics(kind_->font()).ascent());
    kind_->setContentsMargins(0, std::max(0, lower), 0, 0);
    kind_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    heading->addWidget(kind_, 0, Qt::AlignTop);
    column_->addLayout(heading);
    column_->addWidget(count_);
    note_->setWordWrap(true);
    column_->addWidget(note_);
    // A card as tall as a taller neighbour in its row keeps its lines together at the top.
    column_->addStretch(1);

    // The id is read from content_ when clicked, so a card given new content opens the new app.
    connect(this, &QAbstractButton::clicked, this, [this] { Q_EMIT chosen(Screen::appPage(content_.id)); });
    // Called last so every widget exists; the first call also creates the strip.
    setContent(content);
}

void AppCard::placeStrip(int range) {
    const StripGeometry wanted = cardStrip(range);
    // The same geometry keeps the current strip; on the first call strip_ is null and the delete
    // does nothing.
    if (strip_ && strip_->geometry() == wanted) return;
    delete strip_;
    strip_ = new StripView(wanted, this);
    // Between the count and the note.
    column_->insertWidget(2, strip_);
}

void AppCard::setContent(const AppCardContent& content) {
    content_ = content;
    name_->setText(qt(content.name));
    kind_->setText(qt(content.kind));
    count_->setCount(content.services);
    placeStrip(content.range);
    strip_->setDays(content.days);
    strip_->setDimmed(content.dimmed);
    note_->setText(qt(content.note));
    setAccessibleName(qt(cardSpokenName(content)));
}

QString AppCard::figure() const { return count_->figure(); }

QString AppCard::unit() const { return count_->unit(); }

void AppCard::keyPressEvent(QKeyEvent* event) {
    // Return opens the app as a click does; Space does so through the button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void AppCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintCard(painter, QRectF(rect()), *this);
    if (keyboardFocus(*this)) {
        // The keyboard's place: the card's outline in the accent.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2.0));
        // Inset by a pixel with a radius one smaller, the 2-pixel pen follows the card's rounded
        // edge inside its bounds.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), cardRadius - 1, cardRadius - 1);
    }
}

}  // namespace quillmere
