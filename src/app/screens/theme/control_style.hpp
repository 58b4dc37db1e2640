#pragma once

// The application's style: Fusion underneath, with the controls the screens share drawn in the theme's colours and
// measures, so they read the same in every window and every appearance.
//
// - Push buttons: a rounded panel (`controlRadius`) padded `controlPadding` on the sides. A button marked prominent
//   (`prominentProperty`, set by `prominentStyle`) is filled with the theme's indigo with white text, the same in
//   every appearance (white on the accent reads at 5.6:1); flat buttons (links) stay as Fusion draws them.
// - Check boxes and radio buttons: outlined in the secondary text colour, which reads at 3:1 or better on the
//   window, card, sidebar and fill colours of every appearance; ticked or chosen, filled with the window's tint.
// - Text fields: a rounded panel with the same outline, the text `fieldPadding` from its side.
// - Drop-down pickers: a button's panel with a chevron.
// - Scroll bars: a slim rounded thumb without arrow buttons or track, laid over the content's edge (inside its
//   padding) rather than beside it, and drawn only when there is something to scroll. The thumb is the opaque
//   secondary colour (the label colour while held), at 3:1 or better on every ground.
// - Tabs: the selected tab carries a bar in the accent along the edge that faces its page, so it stands out from the
//   others by more than the height Fusion gives it.

#include <QProxyStyle>

namespace quillmere::Theme {

inline constexpr int controlRadius = 6;
// Between a button's side and its text, and the smallest height of a button of body text.
inline constexpr int controlPadding = 12;
inline constexpr int controlHeight = 28;
// Between a text field's side and its text.
inline constexpr int fieldPadding = 8;
// The scroll bar's breadth and its thumb's.
inline constexpr int scrollBarBreadth = 10;
inline constexpr int scrollThumbBreadth = 6;

// The breadth of the selected tab's bar.
inline constexpr int tabMarkBreadth = 3;

// The dynamic property that marks a push button as the prominent action of its view.
inline constexpr const char* prominentProperty = "quillmereProminent";

// The fill of a prominent button while enabled: the theme's indigo as drawn by day, in every appearance.
QColor prominentFill();

class ControlStyle : public QProxyStyle {
public:
    ControlStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

// A new instance of the application's style, for `QApplication::setStyle`, which takes it over.
QStyle* makeStyle();

}  // namespace quillmere::Theme
