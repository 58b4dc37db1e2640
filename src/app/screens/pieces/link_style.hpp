#pragma once

// Draws a text button as a link: no frame or background, the link colour, a pointing hand over it.

class QAbstractButton;

namespace quillmere {

void linkStyle(QAbstractButton& button);

}  // namespace quillmere
