/*
 * Paints one studio product card by hand and keeps the two springs, hover and press, that move it.
 * Pointer enter and leave, and press and release, set a spring's target at the setup clock's time
 * and emit moving(). The window then calls paintCard with a time on that same clock; paintCard
 * reads look(now) and draws the shadows, background, gradients, borders, icon, three lines of text
 * and the arrow. Shadow images come from the window's ShadowCache, keyed by size, radius, colour
 * and ratio. heightFor and paintCard lay the text out with the same helpers, so the height the
 * window gives a card fits what is painted.
 */
#include "app/screens/studio/studio_card.hpp"

#include <algorithm>
#include <cmath>

#include <QEnterEvent>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "app/screens/studio/shadow.hpp"
#include "app/screens/studio/studio_icon.hpp"
#include "app/screens/studio/studio_look.hpp"
#include "app/screens/theme/symbols.hpp"

namespace quillmere {
namespace {

// Layout in logical pixels. corner is shared by hit testing, the shadow shape and both borders, so
// all of them follow one outline.
constexpr double corner = 18;
constexpr double padX = 18;
constexpr double padY = 16;
constexpr double iconSide = 52;
constexpr double gap = 16;
constexpr double arrowSide = 32;
constexpr double textGap = 4;
// Icon, gap, text, gap, a flexible space of at least 12, gap, arrow.
constexpr double besideText = iconSide + gap + gap + 12 + gap + arrowSide;

// textHeight and paintCard each build the fonts again from these helpers, so the metrics used for
// measuring and for drawing are the same.
QFont nameFont() {
    QFont font = StudioLook::title(19);
    font.setLetterSpacing(QFont::AbsoluteSpacing, -0.3);
    return font;
}
QFont subtitleFont() { return StudioLook::system(13.5); }
QFont kickerFont() {
    QFont font = StudioLook::monospaced(9.5, QFont::Medium);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    return font;
}

// Width left for the text: the card less both paddings and besideText (144), never below 40.
// Example: a 400-wide card gives 400 - 36 - 144 = 220.
double textWidth(double cardWidth) { return std::max(40.0, cardWidth - 2 * padX - besideText); }

// The 1e5-tall box means only the width limits wrapping, so the height grows with the number of
// wrapped lines.
double subtitleHeight(const QString& subtitle, double width) {
    return QFontMetricsF(subtitleFont()).boundingRect(QRectF(0, 0, width, 1e5), Qt::TextWordWrap, subtitle).height();
}

// Name line, gap, wrapped subtitle, gap plus 2, kicker line. paintCard advances y through the same
// steps, so this total is what it centres.
double textHeight(const StudioList::Product& product, double width) {
    return QFontMetricsF(nameFont()).height() + textGap + subtitleHeight(QString::fromStdString(product.subtitle), width) +
           textGap + 2 + QFontMetricsF(kickerFont()).height();
}

// Scales the colour's existing alpha rather than replacing it, so a colour that is already
// translucent keeps its proportion.
QColor withAlpha(QColor colour, double alpha) {
    colour.setAlphaF(static_cast<float>(colour.alphaF() * alpha));
    return colour;
}

QPainterPath roundedPath(const QRectF& rect, double radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// A one-pixel line just inside the rounded rectangle.
void innerBorder(QPainter& painter, const QRectF& rect, const QBrush& brush) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(brush, 1));
    // Inset by half a pixel so the 1-pixel pen, centred on the path, lies wholly inside the card;
    // the radius shrinks by the same half pixel to stay concentric.
    painter.drawPath(roundedPath(rect.adjusted(0.5, 0.5, -0.5, -0.5), corner - 0.5));
}

}  // namespace

// t is used as given, with no clamping; paintCard passes the hover from look(), which is already
// clamped to 0..1.
QColor mixColours(const QColor& a, const QColor& b, double t) {
    const auto mix = [t](float x, float y) { return static_cast<float>(x + (y - x) * t); };
    return QColor::fromRgbF(mix(a.redF(), b.redF()), mix(a.greenF(), b.greenF()), mix(a.blueF(), b.blueF()),
                            mix(a.alphaF(), b.alphaF()));
}

// A product without an accent value falls back to amber.
QColor StudioCard::accentOf(const StudioList::Product& product) {
    const auto hex = product.accentHex();
    return hex ? QColor::fromRgb(static_cast<QRgb>(*hex)) : StudioLook::amber();
}

StudioCard::StudioCard(Setup setup, QWidget* parent)
    : QAbstractButton(parent), setup_(std::move(setup)), accent_(accentOf(setup_.product)) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    setAccessibleName(QString::fromStdString(setup_.product.name) + QStringLiteral(", ") +
                      QString::fromStdString(setup_.product.subtitle));
    setAccessibleDescription(QStringLiteral("Opens its page in your browser"));
    // Press and release both go to pressChanged, which reads isDown() to pick the target.
    connect(this, &QAbstractButton::pressed, this, &StudioCard::pressChanged);
    connect(this, &QAbstractButton::released, this, &StudioCard::pressChanged);
}

// Twice padY plus the taller of the icon and the text block, rounded up so the last line is not
// cut.
int StudioCard::heightFor(const StudioList::Product& product, int width) {
    return static_cast<int>(std::ceil(2 * padY + std::max(iconSide, textHeight(product, textWidth(width)))));
}

// Colours use the clamped hover, but lift and arrowShift use the raw spring value, so any
// overshoot shows as movement. With reduceMotion those two and scale keep their defaults of 0, 0
// and 1. A full press gives 1 - 0.015 = 0.985.
CardLook StudioCard::look(double now) const {
    const double hover = hover_.at(now);
    CardLook look;
    look.hover = std::clamp(hover, 0.0, 1.0);
    if (!setup_.reduceMotion) {
        look.lift = 2 * hover;
        look.arrowShift = 1.5 * hover;
        look.scale = 1 - 0.015 * press_.at(now);
    }
    return look;
}

// True once both springs are at rest.
bool StudioCard::settled(double now) const { return hover_.settled(now) && press_.settled(now); }

// The target is timed on setup_.clock, the same time base as the `now` given to paintCard. clock
// must be set, since calling an empty std::function throws.
void StudioCard::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    hover_.setTarget(1, setup_.clock());
    Q_EMIT moving();
}

void StudioCard::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    hover_.setTarget(0, setup_.clock());
    Q_EMIT moving();
}

void StudioCard::pressChanged() {
    press_.setTarget(isDown() ? 1 : 0, setup_.clock());
    Q_EMIT moving();
}

// Only points inside the rounded outline press the card; its corners do not.
bool StudioCard::hitButton(const QPoint& position) const {
    return roundedPath(QRectF(rect()), corner).contains(QPointF(position));
}

// The window paints the card (see paintCard); the button itself draws nothing.
void StudioCard::paintEvent(QPaintEvent*) {}

// Draws nothing when the card is fully faded. The card is moved down by the arrival offset and up
// by the lift, then scaled about its own centre by translating, scaling and translating back.
void StudioCard::paintCard(QPainter& painter, double now, Arrival arrival) {
    if (arrival.opacity <= 0) return;
    const CardLook shown = look(now);
    const double h = shown.hover;
    const QRectF card = QRectF(geometry()).translated(0, arrival.offset - shown.lift);
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setOpacity(painter.opacity() * arrival.opacity);
    painter.translate(card.center());
    painter.scale(shown.scale, shown.scale);
    painter.translate(-card.center());

    // The card's shadow: at rest and under the pointer, crossfaded.
    const double ratio = devicePixelRatioF();
    // Called by the cache only on a miss. The image is sized in device pixels and tagged with the
    // ratio, so the shadow stays sharp on high-density screens. It is filled black because only
    // its alpha is used; blurredShadow supplies the tint.
    const auto cardShape = [&] {
        QImage shape((card.size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        shape.setDevicePixelRatio(ratio);
        shape.fill(Qt::transparent);
        QPainter shapePainter(&shape);
        shapePainter.setRenderHint(QPainter::Antialiasing);
        shapePainter.fillPath(roundedPath(QRectF(QPointF(), card.size()), corner), Qt::black);
        return shape;
    };
    // Two shadows are crossfaded: at rest radius 12 and opacity 0.32, under the pointer radius 22
    // and opacity 0.5, weighted 1 - h and h. The offset is 8 + 6h. Example: at h = 0.5 they paint
    // at 0.16 and 0.25 opacity, offset 11.
    if (setup_.shadows) {
        for (const bool hovering : {false, true}) {
            const double radius = hovering ? 22 : 12;
            const double weight = hovering ? h : 1 - h;
            // The key uses the integer size, so fractional lift and arrival offsets reuse one
            // entry. The press scale is applied by the painter and never enters the key.
            const auto& shadow = setup_.shadows->shadow(
                {"card", card.toRect().width(), card.toRect().height(), radius, qRgb(0, 0, 0), ratio},
                cardShape);
            paintShadow(painter, shadow, card.topLeft(), QPointF(0, 8 + 6 * h), (hovering ? 0.5 : 0.32) * weight);
        }
    }

    const QPainterPath shape = roundedPath(card, corner);
    painter.setPen(Qt::NoPen);
    painter.fillPath(shape, withAlpha(StudioLook::panel(), 0.78));
    // From the left edge to 55% of the width: accent at alpha 0.08, rising to 0.16 under the
    // pointer, fading to clear.
    QLinearGradient wash(QPointF(card.left(), card.center().y()),
                         QPointF(card.left() + 0.55 * card.width(), card.center().y()));
    wash.setColorAt(0, withAlpha(accent_, 0.08 + 0.08 * h));
    wash.setColorAt(1, withAlpha(accent_, 0));
    painter.fillPath(shape, wash);
    // White at 8% along the top border, fading out by the vertical centre. The second border then
    // crossfades from the hairline to the accent at 0.45.
    QLinearGradient sheen(QPointF(0, card.top()), QPointF(0, card.center().y()));
    sheen.setColorAt(0, QColor::fromRgbF(1, 1, 1, 0.08F));
    sheen.setColorAt(1, QColor::fromRgbF(1, 1, 1, 0));
    innerBorder(painter, card, sheen);
    innerBorder(painter, card, mixColours(StudioLook::hairline(), withAlpha(accent_, 0.45), h));

    const QRectF inner = card.adjusted(padX, padY, -padX, -padY);
    // The icon with its accent shadow.
    const QRectF iconSquare(inner.left(), inner.center().y() - iconSide / 2, iconSide, iconSide);
    // A whole icon is drawn larger than its square, so its shadow shape covers imageRect, not
    // iconSquare.
    const bool whole = StudioIcon::framesWhole(setup_.product.kicker);
    if (setup_.icon && setup_.shadows) {
        const QRectF drawn = StudioIcon::imageRect(iconSquare, whole);
        // Paints the icon into an image the size of `drawn`, with the square moved so drawn's
        // top-left sits at the origin. The shadow therefore follows the icon's own alpha.
        const auto iconShape = [&] {
            QImage shape((drawn.size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
            shape.setDevicePixelRatio(ratio);
            shape.fill(Qt::transparent);
            QPainter shapePainter(&shape);
            StudioIcon::paint(shapePainter, iconSquare.translated(-drawn.topLeft()), setup_.icon, whole);
            return shape;
        };
        for (const bool hovering : {false, true}) {
            const double radius = hovering ? 18 : 12;
            const double weight = hovering ? h : 1 - h;
            // The key holds the product id and the accent's rgb(), which drops alpha. The icon
            // shadow is made only when there is both an icon and a cache.
            const auto& shadow = setup_.shadows->shadow(
                {"icon:" + setup_.product.id, drawn.toRect().width(),
                 drawn.toRect().height(), radius, accent_.rgb(), ratio},
                iconShape);
            paintShadow(painter, shadow, drawn.topLeft(), QPointF(0, 6), (hovering ? 0.6 : 0.32) * weight);
        }
    }
    // Painted after its shadows so it sits on top; nothing is drawn without an image.
    StudioIcon::paint(painter, iconSquare, setup_.icon, whole);

    // The texts.
    const double width = textWidth(card.width());
    const QString subtitle = QString::fromStdString(setup_.product.subtitle);
    // Starts the block so that it is centred vertically in the padded area.
    double y = inner.center().y() - textHeight(setup_.product, width) / 2;
    const double x = iconSquare.right() + gap;
    painter.setFont(nameFont());
    painter.setPen(StudioLook::text());
    const double nameHeight = QFontMetricsF(nameFont()).height();
    // The name stays on one line and is elided at the text width; the subtitle below wraps
    // instead.
    painter.drawText(QRectF(x, y, width, nameHeight), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QFontMetricsF(nameFont()).elidedText(QString::fromStdString(setup_.product.name), Qt::ElideRight, width));
    y += nameHeight + textGap;
    painter.setFont(subtitleFont());
    painter.setPen(StudioLook::text2());
    const double subtitleTall = subtitleHeight(subtitle, width);
    painter.drawText(QRectF(x, y, width, subtitleTall), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, subtitle);
    // The extra 2 matches the same step in textHeight.
    y += subtitleTall + textGap + 2;
    painter.setFont(kickerFont());
    painter.setPen(StudioLook::text3());
    // Upper-cased before eliding, so the width is measured on the shown text.
    const QString kicker = QString::fromStdString(setup_.product.kicker).toUpper();
    painter.drawText(QRectF(x, y, width, QFontMetricsF(kickerFont()).height()), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(kickerFont()).elidedText(kicker, Qt::ElideRight, width));

    // The arrow: a circle that fills with the accent, and the arrow that turns dark and moves up and right.
    const QRectF circle(inner.right() - arrowSide, inner.center().y() - arrowSide / 2, arrowSide, arrowSide);
    painter.setPen(Qt::NoPen);
    // The circle's fill runs from clear at rest to the full accent under the pointer; its border
    // moves from hairlineStrong to the accent.
    painter.setBrush(withAlpha(accent_, h));
    painter.drawEllipse(circle);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(mixColours(StudioLook::hairlineStrong(), accent_, h), 1));
    painter.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
    const int glyph = 12;
    // Top-left of the glyph, centred in the circle, then moved right and up by arrowShift.
    const QPointF glyphAt = circle.center() - QPointF(glyph / 2.0, glyph / 2.0) + QPointF(shown.arrowShift, -shown.arrowShift);
    // The two glyph colours are crossfaded and a zero weight is skipped. save/restore makes each
    // opacity multiply only the outer one.
    for (const bool hovering : {false, true}) {
        const double weight = hovering ? h : 1 - h;
        if (weight <= 0) continue;
        painter.save();
        painter.setOpacity(painter.opacity() * weight);
        painter.drawPixmap(glyphAt, Symbols::pixmap(QStringLiteral("arrow.up.right"),
                                                    hovering ? StudioLook::deep() : StudioLook::text2(), glyph, ratio));
        painter.restore();
    }
    // Matches the save at the start, undoing the scale, opacity and render hints.
    painter.restore();
}

}  // namespace quillmere
