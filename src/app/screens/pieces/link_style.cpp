#include "app/screens/pieces/link_style.hpp"

#include <QPushButton>
#include <QToolButton>

#include "app/screens/theme/themed.hpp"

namespace quillmere {

// No style sheet: a style sheet gives the button a palette of its own, which would hide the window's appearance.
void linkStyle(QAbstractButton& button) {
    if (auto* push = qobject_cast<QPushButton*>(&button)) push->setFlat(true);
    if (auto* tool = qobject_cast<QToolButton*>(&button)) tool->setAutoRaise(true);
    button.setCursor(Qt::PointingHandCursor);
    Theme::followText(button, Theme::Colour::link);
}

}  // namespace quillmere
