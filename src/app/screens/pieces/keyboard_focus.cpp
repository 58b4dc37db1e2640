/*
 * The widget's own focus is combined with its window's keyboard-focus-change attribute, which Qt
 * sets when focus moves by keyboard.
 */
#include "app/screens/pieces/keyboard_focus.hpp"

#include <QWidget>

namespace quillmere {

bool keyboardFocus(const QWidget& widget) {
    return widget.hasFocus() && widget.window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

}  // namespace quillmere
