#pragma once

// Marks a push button as the one prominent action of a view: the application's style fills it with the theme's
// indigo and letters it in white, in every appearance; disabled, it is a soft fill with secondary text.

class QPushButton;

namespace quillmere {

void prominentStyle(QPushButton& button);

}  // namespace quillmere
