#pragma once

// Tooltips that hold text from outside (incident titles, app and vendor names). Qt guesses rich text for a tooltip
// that looks like markup, so such text is handed over escaped inside a paragraph: "<b>" and "&" show as written.

#include <QString>

namespace quillmere {

// The tooltip that shows `text` exactly as written; empty for empty text (no tooltip).
QString plainToolTip(const QString& text);

}  // namespace quillmere
