/*
 * A QProxyStyle over Fusion. It repaints check boxes, radio buttons, framed line edits, framed
 * push buttons, framed non-editable combo boxes, the selected tab's bar and scroll bars in the
 * theme's colours, and hands everything else to Fusion. Colours come from the theme, looked up by
 * the appearance read off each option's palette; marks on filled indicators use readableOn so they
 * stay legible. Scroll bars lose their arrow buttons: subControlRect runs the thumb along the
 * whole groove, and drawComplexControl draws only a rounded thumb. The size, metric and hint
 * overrides keep buttons and fields at least controlHeight tall and lay scroll bars over the
 * content.
 */
#include "app/screens/theme/control_style.hpp"

#include <algorithm>
#include <optional>

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QWidget>

#include "app/screens/theme/contrast.hpp"
#include "app/screens/theme/theme.hpp"

namespace quillmere::Theme {
namespace {

constexpr double indicatorRadius = 3.5;

// A widget asks for the prominent look through a property; a null widget counts as not prominent.
bool isProminent(const QWidget* widget) { return widget && widget->property(prominentProperty).toBool(); }

QColor named(Colour which, const QStyleOption& option) { return colour(which, appearanceOf(option.palette)); }

// A one-pixel line drawn inside `area`, on whole pixels, around a rounded fill.
void paintPanel(QPainter& painter, const QRect& area, double radius, const QColor& fill, const QColor& line,
                double lineWidth = 1.0) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Insetting by half the line width keeps the stroke inside area. Example: a 1-pixel line on a
    // 20-pixel rect traces 0.5 to 19.5 and covers 0 to 20 exactly.
    const double inset = lineWidth / 2.0;
    const QRectF shape = QRectF(area).adjusted(inset, inset, -inset, -inset);
    // A transparent line means no pen at all, so only the fill is drawn.
    painter.setPen(line.alpha() == 0 ? QPen(Qt::NoPen) : QPen(line, lineWidth));
    painter.setBrush(fill);
    painter.drawRoundedRect(shape, radius, radius);
    painter.restore();
}

// The square (or circle) an indicator is drawn in: the largest one centred in `area`.
QRect indicatorSquare(const QRect& area) {
    // Example: a 20 by 16 area gives a 16-pixel square centred in it.
    const int side = std::min(area.width(), area.height());
    QRect square(0, 0, side, side);
    square.moveCenter(area.center());
    return square;
}

// A box's or a radio button's ground: outlined in the secondary colour when off; filled with the tint when on. Gives
// the fill when on, for the mark drawn over it.
std::optional<QColor> paintIndicatorGround(QPainter& painter, const QStyleOption& option, const QRect& area,
                                           double radius, bool on) {
    // Returns nothing when off, so callers draw no mark.
    const bool enabled = option.state & QStyle::State_Enabled;
    if (!on) {
        QColor line = named(Colour::secondary, option);
        if (!enabled) line.setAlphaF(0.5F);
        paintPanel(painter, area, radius, option.palette.color(QPalette::Base), line);
        return std::nullopt;
    }
    // The active highlight is used even in an inactive window, so a ticked box keeps its tint; a
    // disabled ticked box takes the off colour instead.
    const QColor fill = enabled ? option.palette.color(QPalette::Active, QPalette::Highlight)
                                : named(Colour::off, option);
    paintPanel(painter, area, radius, fill, Qt::transparent);
    return fill;
}

// Outlined in the secondary colour when off; filled with the tint when on.
void paintCheckBox(QPainter& painter, const QStyleOption& option) {
    const QRect box = indicatorSquare(option.rect);
    // A partly ticked box (NoChange) also gets the fill, and is then marked with a dash rather
    // than a tick.
    const bool ticked = option.state & (QStyle::State_On | QStyle::State_NoChange);
    const auto ground = paintIndicatorGround(painter, option, box, indicatorRadius, ticked);
    if (!ground) return;
    const QColor fill = *ground;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // White or the dark label, whichever reads better on the fill, so the mark stays legible on
    // any highlight.
    painter.setPen(QPen(readableOn(fill), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    const QRectF area(box);
    if (option.state & QStyle::State_NoChange) {
        painter.drawLine(QPointF(area.left() + area.width() * 0.28, area.center().y()),
                         QPointF(area.right() - area.width() * 0.28, area.center().y()));
    } else {
        QPainterPath mark;
        // The tick's points are fractions of the box, so it scales with the indicator.
        mark.moveTo(area.left() + area.width() * 0.26, area.top() + area.height() * 0.53);
        mark.lineTo(area.left() + area.width() * 0.43, area.top() + area.height() * 0.70);
        mark.lineTo(area.left() + area.width() * 0.75, area.top() + area.height() * 0.31);
        painter.drawPath(mark);
    }
    painter.restore();
}

void paintRadioButton(QPainter& painter, const QStyleOption& option) {
    const QRect circle = indicatorSquare(option.rect);
    const auto ground =
        paintIndicatorGround(painter, option, circle, circle.width() / 2.0, option.state & QStyle::State_On);
    if (!ground) return;
    const QColor fill = *ground;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(readableOn(fill));
    // The dot's radius is a fifth of the circle's width, so it spans 40 percent of it.
    const double dot = circle.width() * 0.2;
    painter.drawEllipse(QRectF(circle).center(), dot, dot);
    painter.restore();
}

void paintButtonPanel(QPainter& painter, const QStyleOptionButton& button, bool prominent) {
    const bool enabled = button.state & QStyle::State_Enabled;
    // A checkable button that is on looks pressed too.
    const bool down = button.state & (QStyle::State_Sunken | QStyle::State_On);
    const bool hovered = enabled && (button.state & QStyle::State_MouseOver);
    const Appearance appearance = appearanceOf(button.palette);
    // An enabled prominent button gets the fixed indigo fill with no outline; a disabled one falls
    // through to the plain look.
    if (prominent && enabled) {
        QColor fill = prominentFill();
        if (down) {
            fill = fill.darker(118);
        } else if (hovered) {
            fill = fill.lighter(108);
        }
        paintPanel(painter, button.rect, controlRadius, fill, Qt::transparent);
        return;
    }
    QColor fill = colour(Colour::fill, appearance);
    if (down) {
        // Dark appearances lighten a pressed or hovered button and light ones darken it. Example:
        // darker(110) divides the brightness by 1.1.
        fill = isDark(appearance) ? fill.lighter(140) : fill.darker(110);
    } else if (hovered) {
        fill = isDark(appearance) ? fill.lighter(120) : fill.darker(104);
    }
    // A button that cannot be pressed now keeps only a faint outline, as a field does.
    QColor line = colour(Colour::cardLine, appearance);
    if (!enabled) line.setAlphaF(0.5F);
    paintPanel(painter, button.rect, controlRadius, fill, line);
}

void paintField(QPainter& painter, const QStyleOptionFrame& frame) {
    // The highlight ring shows only on an enabled field with focus, and is then 2 pixels wide
    // instead of 1.
    const bool focused = (frame.state & QStyle::State_HasFocus) && (frame.state & QStyle::State_Enabled);
    QColor line = focused ? frame.palette.color(QPalette::Active, QPalette::Highlight) : named(Colour::secondary, frame);
    if (!(frame.state & QStyle::State_Enabled)) line.setAlphaF(0.5F);
    paintPanel(painter, frame.rect, controlRadius, frame.palette.color(QPalette::Base), line, focused ? 2.0 : 1.0);
}

// A picker that is not editable: a button's panel with a chevron at its far end.
void paintComboBox(QPainter& painter, const QStyleOptionComboBox& box, const QRect& arrow) {
    const Appearance appearance = appearanceOf(box.palette);
    QColor fill = colour(Colour::fill, appearance);
    // Takes the pressed look while the option carries State_On.
    if (box.state & QStyle::State_On) fill = isDark(appearance) ? fill.lighter(140) : fill.darker(110);
    paintPanel(painter, box.rect, controlRadius, fill, colour(Colour::cardLine, appearance));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QColor ink = colour(Colour::label, appearance);
    if (!(box.state & QStyle::State_Enabled)) ink = colour(Colour::secondary, appearance);
    painter.setPen(QPen(ink, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF middle = QRectF(arrow).center();
    // A downward chevron, 7 pixels wide and 3.5 tall, centred on the arrow's rectangle.
    painter.drawPolyline(QPolygonF{middle + QPointF(-3.5, -1.75), middle + QPointF(0, 1.75),
                                   middle + QPointF(3.5, -1.75)});
    painter.restore();
}

// Only line edits with a frame get the custom panel, padding and size.
bool hasFrame(const QStyleOption* option) {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    return frame && frame->lineWidth > 0;
}

}  // namespace

// Taken from the light appearance, so the prominent fill is the same in every appearance.
QColor prominentFill() { return colour(Colour::indigo, Appearance::light); }

// Fusion is the base style that every unhandled element falls through to.
ControlStyle::ControlStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void ControlStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
    switch (element) {
    case PE_IndicatorCheckBox: paintCheckBox(*painter, *option); return;
    case PE_IndicatorRadioButton: paintRadioButton(*painter, *option); return;
    case PE_PanelLineEdit:
        // The panel draws both the fill and the outline; frameless edits go to Fusion.
        if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option); frame && frame->lineWidth > 0) {
            paintField(*painter, *frame);
            return;
        }
        break;
    case PE_FrameLineEdit:
        // The panel draws the outline with the fill.
        if (hasFrame(option)) return;
        break;
    default: break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

namespace {

// Where the selected tab's bar lies: along the edge that faces its page.
QRect tabMark(const QRect& tab, QTabBar::Shape shape) {
    // The bar stops 4 pixels short of each end of the tab.
    const int inset = 4;
    switch (shape) {
    case QTabBar::RoundedSouth:
    case QTabBar::TriangularSouth:
        return QRect(tab.left() + inset, tab.top() + 1, tab.width() - 2 * inset, tabMarkBreadth);
    case QTabBar::RoundedWest:
    case QTabBar::TriangularWest:
        return QRect(tab.right() - tabMarkBreadth, tab.top() + inset, tabMarkBreadth, tab.height() - 2 * inset);
    case QTabBar::RoundedEast:
    case QTabBar::TriangularEast:
        return QRect(tab.left() + 1, tab.top() + inset, tabMarkBreadth, tab.height() - 2 * inset);
    case QTabBar::RoundedNorth:
    case QTabBar::TriangularNorth:
        // North shapes, and any shape not listed, fall through to a bar along the bottom edge.
        break;
    }
    return QRect(tab.left() + inset, tab.bottom() - tabMarkBreadth, tab.width() - 2 * inset, tabMarkBreadth);
}

}  // namespace

void ControlStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    const bool framed = button && !(button->features & QStyleOptionButton::Flat);
    // Flat buttons keep Fusion's look.
    if (element == CE_PushButtonBevel && framed) {
        paintButtonPanel(*painter, *button, isProminent(widget));
        return;
    }
    // The label is drawn white on the prominent fill from a copy of the option, so the caller's
    // option is left unchanged.
    if (element == CE_PushButtonLabel && framed && isProminent(widget) && (option->state & State_Enabled)) {
        QStyleOptionButton white(*button);
        white.palette.setColor(QPalette::ButtonText, Qt::white);
        QProxyStyle::drawControl(element, &white, painter, widget);
        return;
    }
    // Fusion draws the tab first, and the selected tab's bar is then filled over it.
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element == CE_TabBarTabShape && (option->state & State_Selected)) {
        if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option)) {
            painter->save();
            painter->fillRect(tabMark(tab->rect, tab->shape), named(Colour::indigo, *option));
            painter->restore();
        }
    }
}

void ControlStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                      const QWidget* widget) const {
    if (control == CC_ScrollBar) {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (!bar) return;
        // With no range to scroll, nothing is drawn, not even a groove.
        if (bar->maximum <= bar->minimum) return;
        const QRect thumb = subControlRect(control, option, SC_ScrollBarSlider, widget);
        const bool horizontal = bar->orientation == Qt::Horizontal;
        // The spare breadth beside the thumb is halved to centre it, and the thumb is kept 2
        // pixels from each end of its slot.
        const double across = (horizontal ? bar->rect.height() : bar->rect.width()) - scrollThumbBreadth;
        const QRectF shape = horizontal
                                 ? QRectF(thumb.left() + 2, bar->rect.top() + across / 2.0, thumb.width() - 4,
                                          scrollThumbBreadth)
                                 : QRectF(bar->rect.left() + across / 2.0, thumb.top() + 2, scrollThumbBreadth,
                                          thumb.height() - 4);
        // The thumb takes the label colour only while the pointer is over it or it is held.
        const bool active = (bar->activeSubControls & SC_ScrollBarSlider) &&
                            (bar->state & (State_MouseOver | State_Sunken));
        // Opaque, so that the thumb reads at 3:1 or better on every ground a page is drawn on; darker while held.
        const QColor ink = named(active ? Colour::label : Colour::secondary, *option);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(ink);
        painter->drawRoundedRect(shape, scrollThumbBreadth / 2.0, scrollThumbBreadth / 2.0);
        painter->restore();
        return;
    }
    if (control == CC_ComboBox) {
        const auto* box = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        // Editable or frameless combo boxes go to Fusion.
        if (box && !box->editable && box->frame) {
            paintComboBox(*painter, *box, subControlRect(control, option, SC_ComboBoxArrow, widget));
            return;
        }
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

QRect ControlStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                                   const QWidget* widget) const {
    // Only scroll bars with slider options are laid out here; everything else goes to the base
    // style.
    const auto* bar = control == CC_ScrollBar ? qstyleoption_cast<const QStyleOptionSlider*>(option) : nullptr;
    if (!bar) return QProxyStyle::subControlRect(control, option, sub, widget);
    // No arrow buttons: the thumb runs the whole length.
    const QRect whole = bar->rect;
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const int length = horizontal ? whole.width() : whole.height();
    const qint64 range = qint64(bar->maximum) - bar->minimum;
    int thumb = length;
    if (range > 0) {
        // The thumb's length is the page's share of page plus range, computed in 64 bits so a wide
        // range cannot overflow, with a page step of at least 1. Example: length 200, range 300
        // and page step 100 give 200 * 100 / 400 = 50 pixels. The result is clamped between the
        // style's minimum (or the whole length, if shorter) and the length.
        const qint64 shown = qint64(length) * std::max(bar->pageStep, 1) / (range + std::max(bar->pageStep, 1));
        thumb = static_cast<int>(
            std::clamp<qint64>(shown, std::min(length, pixelMetric(PM_ScrollBarSliderMin, option, widget)), length));
    }
    // The thumb's start is the slider position mapped onto the room the thumb leaves free.
    const int start =
        range > 0 ? sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition, length - thumb,
                                            bar->upsideDown)
                  : 0;
    const auto along = [&](int from, int size) {
        return horizontal ? QRect(whole.x() + from, whole.y(), size, whole.height())
                          : QRect(whole.x(), whole.y() + from, whole.width(), size);
    };
    switch (sub) {
    case SC_ScrollBarSubLine:
    case SC_ScrollBarAddLine:
    case SC_ScrollBarFirst:
    // Empty rectangles, so there are no arrow buttons to hit.
    case SC_ScrollBarLast: return {};
    case SC_ScrollBarGroove: return whole;
    case SC_ScrollBarSlider: return along(start, thumb);
    // The page areas before and after the thumb, which take the clicks that page the view.
    case SC_ScrollBarSubPage: return along(0, start);
    case SC_ScrollBarAddPage: return along(start + thumb, length - start - thumb);
    default: return QProxyStyle::subControlRect(control, option, sub, widget);
    }
}

QRect ControlStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const {
    if (element == SE_LineEditContents && hasFrame(option)) {
        // The line edit keeps two pixels of its own inside this.
        const int side = fieldPadding - 2;
        return option->rect.adjusted(side, 1, -side, -1);
    }
    return QProxyStyle::subElementRect(element, option, widget);
}

QSize ControlStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                     const QWidget* widget) const {
    if (type == CT_PushButton) {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (button && !(button->features & QStyleOptionButton::Flat)) {
            // Adds controlPadding on each side and 10 pixels of height, but never less than
            // controlHeight.
            return {size.width() + 2 * controlPadding, std::max(size.height() + 10, controlHeight)};
        }
    }
    if (type == CT_LineEdit && hasFrame(option)) {
        const int frame = qstyleoption_cast<const QStyleOptionFrame*>(option)->lineWidth;
        // The same horizontal padding as SE_LineEditContents, so the field's size and its text
        // area agree.
        return {size.width() + 2 * (fieldPadding - 2), std::max(size.height() + 2 * frame, controlHeight)};
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

int ControlStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    switch (metric) {
    case PM_ScrollBarExtent: return scrollBarBreadth;
    // Laid over the content's edge, so the content keeps its width and its own padding holds the bar.
    case PM_ScrollView_ScrollBarOverlap: return scrollBarBreadth;
    case PM_ScrollView_ScrollBarSpacing: return 0;
    // The minimum thumb length that subControlRect clamps to.
    case PM_ScrollBarSliderMin: return 28;
    default: return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int ControlStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
    // Returning 0 for both keeps scroll bars always shown and gives them no context menu.
    if (hint == SH_ScrollBar_Transient) return 0;
    if (hint == SH_ScrollBar_ContextMenu) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

// Each call makes a new style, which the caller owns.
QStyle* makeStyle() { return new ControlStyle; }

}  // namespace quillmere::Theme
