/*
 * Escapes text for a tooltip with Qt's plain-text conversion, in a whitespace mode that lets the
 * tooltip wrap at spaces.
 */
#include "app/screens/pieces/plain_tool_tip.hpp"

#include <QTextDocument>

namespace quillmere {

QString plainToolTip(const QString& text) {
    if (text.isEmpty()) return {};
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

}  // namespace quillmere
