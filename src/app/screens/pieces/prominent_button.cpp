#include "app/screens/pieces/prominent_button.hpp"

#include <QPushButton>

#include "app/screens/theme/themed.hpp"

namespace quillmere {

void prominentStyle(QPushButton& button) {
    QPushButton* shown = &button;
    Theme::whenRecoloured(button, [shown] {
        QPalette palette = shown->palette();
        // The window's colour on the accent reads in both appearances: white on the light one's deep indigo,
        // near black on the dark one's pale indigo. Disabled, the button is a soft fill with secondary text.
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            palette.setColor(group, QPalette::Button, Theme::colour(Theme::Colour::indigo, *shown));
            palette.setColor(group, QPalette::ButtonText, Theme::colour(Theme::Colour::window, *shown));
        }
        palette.setColor(QPalette::Disabled, QPalette::Button, Theme::colour(Theme::Colour::fill, *shown));
        palette.setColor(QPalette::Disabled, QPalette::ButtonText, Theme::colour(Theme::Colour::secondary, *shown));
        if (palette != shown->palette()) shown->setPalette(palette);
    });
}

}  // namespace quillmere
