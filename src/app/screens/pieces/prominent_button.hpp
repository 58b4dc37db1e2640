#pragma once

// Draws a push button as the one prominent action of a view: filled with the accent, its text in the window colour;
// disabled, a soft fill.

class QPushButton;

namespace quillmere {

void prominentStyle(QPushButton& button);

}  // namespace quillmere
