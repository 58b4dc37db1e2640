#pragma once

// Where a line of code may wrap. Left to the usual rules a call such as "stripe.webhooks.constructEvent(payload)" is
// one word, and a line too narrow for it breaks it anywhere, inside a name as readily as between its parts. Marked
// with these breaks, it wraps after a dot, a comma, a semicolon or an opening bracket first, and inside a name only
// where that name alone is wider than the line.
//
//     withCodeBreaks("a.b(c, d)")  -> "a.\u200Bb(\u200Bc,\u200B d)"
//     withoutCodeBreaks(that)      -> "a.b(c, d)"

#include <QString>

namespace quillmere {

// The break mark: a zero-width space, which draws nothing.
inline constexpr char16_t codeBreak = u'\u200B';

// `code` with a break mark after each dot, comma, semicolon and opening bracket that more of the line follows.
QString withCodeBreaks(const QString& code);

// The text with every break mark taken out again: what is copied, read aloud or compared.
QString withoutCodeBreaks(QString text);

}  // namespace quillmere
