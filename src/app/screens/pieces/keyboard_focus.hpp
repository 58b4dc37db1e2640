#pragma once

// Whether a widget shows that it has the keyboard: it has the focus and the focus last moved by the keyboard in
// its window, so a window that has just opened or a click draws no focus mark.

class QWidget;

namespace quillmere {

bool keyboardFocus(const QWidget& widget);

}  // namespace quillmere
