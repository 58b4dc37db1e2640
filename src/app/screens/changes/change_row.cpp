/*
 * A focusable row for one change in a list: the title, with its dates to the right, over a
 * subtitle. A left-button release inside the row, or Return, Enter or Space, emits chosen with the
 * row's id. The background stays unpainted unless the row is selected, which fills it, or has
 * keyboard focus, which outlines it. Focus and selection changes repaint it.
 */
#include "app/screens/changes/change_row.hpp"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/screens/pieces/keyboard_focus.hpp"
#include "app/screens/pieces/text_pieces.hpp"
#include "app/screens/pieces/wrapping_text.hpp"
#include "app/screens/theme/themed.hpp"

namespace quillmere {

ChangeRowView::ChangeRowView(const ChangeRow& row, QWidget* parent)
    : QWidget(parent), row_(row),
      title_(new WrappingText(Theme::textFont(13, row.forYou ? QFont::DemiBold : QFont::Normal), Theme::Colour::label,
                              this)),
      dates_(plainLabel(this, Theme::font(Theme::Font::small), Theme::Colour::secondary)),
      subtitle_(new WrappingText(Theme::font(Theme::Font::small), Theme::Colour::secondary, this)) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 6, 10, 6);
    column->setSpacing(3);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    // Code the vendor marked with backticks shows in the monospaced face, without the marks.
    title_->setTextWithCode(QString::fromStdString(row.title));
    dates_->setText(QString::fromStdString(row.dates));
    // Fixed size keeps the dates at their natural width, so the title takes the rest of the line
    // and wraps.
    dates_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    top->addWidget(title_, 1, Qt::AlignTop);
    top->addWidget(dates_, 0, Qt::AlignTop);
    column->addLayout(top);
    subtitle_->setTextWithCode(QString::fromStdString(row.subtitle));
    column->addWidget(subtitle_);
    // Built from the text the two pieces show, joined by ", ".
    setAccessibleName(title_->text() + QStringLiteral(", ") + subtitle_->text());
}

void ChangeRowView::setSelected(bool selected) {
    // An unchanged selection skips the repaint.
    if (selected == selected_) return;
    selected_ = selected;
    update();
}

void ChangeRowView::paintEvent(QPaintEvent*) {
    // Neither selected nor focused from the keyboard: nothing is drawn.
    if (!selected_ && !keyboardFocus(*this)) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // Inset by half a pixel with 6 px corners so the 1.5 px focus outline stays inside the widget.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    if (selected_) painter.fillPath(shape, Theme::colour(Theme::Colour::indigoChip, *this));
    if (keyboardFocus(*this)) painter.strokePath(shape, QPen(Theme::colour(Theme::Colour::indigo, *this), 1.5));
}

void ChangeRowView::mouseReleaseEvent(QMouseEvent* event) {
    // Only a release inside the row chooses it, so dragging off before letting go does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT chosen(row_.id);
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void ChangeRowView::keyPressEvent(QKeyEvent* event) {
    // Enter is the keypad key; other keys go on to QWidget.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        Q_EMIT chosen(row_.id);
        return;
    }
    QWidget::keyPressEvent(event);
}

void ChangeRowView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // paintEvent checks keyboardFocus, so gaining or losing focus needs a repaint to show or clear
    // the outline.
    update();
}

void ChangeRowView::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

}  // namespace quillmere
