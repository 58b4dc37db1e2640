/*
 * Sizes and paints a flat link button by hand rather than through the style, so no frame margins
 * are added. sizeHint measures the icon and text tightly, and minimumSizeHint returns the same
 * size so layouts never shrink it. paintEvent draws the icon, the text and the keyboard-focus
 * underline at the offsets sizeHint assumed.
 */
#include "app/screens/pieces/link_button.hpp"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QPainter>

#include "app/screens/pieces/keyboard_focus.hpp"
#include "app/screens/pieces/link_style.hpp"

namespace quillmere {

namespace {

// Between the symbol and the text.
constexpr int symbolGap = 6;

}  // namespace

LinkButton::LinkButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    linkStyle(*this);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize LinkButton::sizeHint() const {
    const QFontMetricsF metrics(font());
    double width = std::ceil(metrics.horizontalAdvance(text()));
    double height = std::ceil(metrics.height());
    if (!icon().isNull()) {
        // The gap is counted only when text follows the icon, so an icon-only button is exactly as
        // wide as its icon.
        width += iconSize().width() + (text().isEmpty() ? 0 : symbolGap);
        height = std::max(height, static_cast<double>(iconSize().height()));
    }
    return {static_cast<int>(width), static_cast<int>(height)};
}

QSize LinkButton::minimumSizeHint() const { return sizeHint(); }

void LinkButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pressed button is dimmed to 60 percent opacity.
    if (isDown()) painter.setOpacity(0.6);
    int x = 0;
    if (!icon().isNull()) {
        const QSize size = iconSize();
        icon().paint(&painter, QRect(QPoint(0, (height() - size.height()) / 2), size));
        x = size.width() + symbolGap;
    }
    const QColor colour = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
    painter.setPen(colour);
    painter.setFont(font());
    const QRect textArea = rect().adjusted(x, 0, 0, 0);
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
    if (keyboardFocus(*this)) {
        const QFontMetricsF metrics(font());
        // The text is centred vertically, so its baseline lies at (height + line height) / 2 minus
        // the descent, and 1.5 more puts the line just below it. For example, height 20, line
        // height 16 and descent 4 give 18 − 4 + 1.5 = 15.5.
        const double base = (height() + metrics.height()) / 2.0 - metrics.descent() + 1.5;
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1.5));
        painter.drawLine(QPointF(x, base), QPointF(x + metrics.horizontalAdvance(text()), base));
    }
}

}  // namespace quillmere
