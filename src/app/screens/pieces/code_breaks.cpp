/*
 * Inserts and removes zero-width break marks in code text. withCodeBreaks copies the string in one
 * pass, adding a mark after each break character.
 */
#include "app/screens/pieces/code_breaks.hpp"

namespace quillmere {

namespace {

bool breaksAfter(QChar character) {
    switch (character.unicode()) {
    case u'.':
    case u',':
    case u';':
    case u'(':
    case u'[':
    case u'{': return true;
    default: return false;
    }
}

}  // namespace

QString withCodeBreaks(const QString& code) {
    QString marked;
    marked.reserve(code.size() + code.size() / 4);
    for (qsizetype at = 0; at < code.size(); ++at) {
        marked += code[at];
        if (breaksAfter(code[at]) && at + 1 < code.size() && code[at + 1] != codeBreak) marked += QChar(codeBreak);
    }
    return marked;
}

QString withoutCodeBreaks(QString text) {
    text.remove(QChar(codeBreak));
    return text;
}

}  // namespace quillmere
