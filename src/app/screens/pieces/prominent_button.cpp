#include "app/screens/pieces/prominent_button.hpp"

#include <QPushButton>

#include "app/screens/theme/control_style.hpp"

namespace quillmere {

// The application's style draws the fill and the text; the mark is all a button needs.
void prominentStyle(QPushButton& button) {
    button.setProperty(Theme::prominentProperty, true);
    button.setCursor(Qt::PointingHandCursor);
    button.update();
}

}  // namespace quillmere
