#include "app/screens/export/inline_markdown.hpp"

namespace quillmere {

namespace {

// A piece of the line: literal text (a code span among it), or a run of one marker character that may open or
// close a span.
struct Piece {
    QString text;
    bool code = false;
    QChar marker;
    int count = 0;
    int original = 0;
    bool canOpen = false;
    bool canClose = false;
    bool active = false;
    int strong = 0;
    int emphasis = 0;
};

bool isAsciiPunctuation(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x21 && u <= 0x2F) || (u >= 0x3A && u <= 0x40) || (u >= 0x5B && u <= 0x60) ||
           (u >= 0x7B && u <= 0x7E);
}

bool isPunctuation(QChar c) { return c.isPunct() || c.isSymbol(); }

bool isMarker(QChar c) { return c == u'*' || c == u'_' || c == u'~'; }

int runLength(QStringView line, qsizetype at) {
    qsizetype end = at;
    while (end < line.size() && line[end] == line[at]) ++end;
    return static_cast<int>(end - at);
}

// Where the backtick run of exactly `length` that closes a code span opened before `from` starts, or -1.
qsizetype closingBackticks(QStringView line, qsizetype from, int length) {
    qsizetype at = from;
    while (at < line.size()) {
        if (line[at] != u'`') {
            ++at;
            continue;
        }
        const int run = runLength(line, at);
        if (run == length) return at;
        at += run;
    }
    return -1;
}

// The index just past the ")" that ends a link whose text ends at `closeBracket`, or -1 when no link ends there.
qsizetype linkEnd(QStringView line, qsizetype closeBracket) {
    if (closeBracket + 1 >= line.size() || line[closeBracket + 1] != u'(') return -1;
    int depth = 0;
    for (qsizetype at = closeBracket + 2; at < line.size(); ++at) {
        const QChar c = line[at];
        if (c == u'\\' && at + 1 < line.size()) {
            ++at;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            if (depth == 0) return at + 1;
            --depth;
        }
    }
    return -1;
}

// The "]" that matches the "[" at `open`, or -1.
qsizetype closingBracket(QStringView line, qsizetype open) {
    int depth = 0;
    for (qsizetype at = open + 1; at < line.size(); ++at) {
        const QChar c = line[at];
        if (c == u'\\' && at + 1 < line.size()) {
            ++at;
        } else if (c == u'[') {
            ++depth;
        } else if (c == u']') {
            if (depth == 0) return at;
            --depth;
        }
    }
    return -1;
}

void addText(std::vector<Piece>& pieces, const QString& text) {
    if (text.isEmpty()) return;
    if (!pieces.empty() && pieces.back().marker.isNull() && !pieces.back().code && pieces.back().strong == 0 &&
        pieces.back().emphasis == 0) {
        pieces.back().text += text;
        return;
    }
    Piece piece;
    piece.text = text;
    pieces.push_back(std::move(piece));
}

Piece markerRun(QStringView line, qsizetype at, int length) {
    const QChar marker = line[at];
    const QChar before = at > 0 ? line[at - 1] : QChar(u' ');
    const QChar after = at + length < line.size() ? line[at + length] : QChar(u' ');
    const bool leftFlanking =
        !after.isSpace() && (!isPunctuation(after) || before.isSpace() || isPunctuation(before));
    const bool rightFlanking =
        !before.isSpace() && (!isPunctuation(before) || after.isSpace() || isPunctuation(after));
    Piece piece;
    piece.marker = marker;
    piece.count = length;
    piece.original = length;
    piece.active = true;
    if (marker == u'_') {
        piece.canOpen = leftFlanking && (!rightFlanking || isPunctuation(before));
        piece.canClose = rightFlanking && (!leftFlanking || isPunctuation(after));
    } else {
        piece.canOpen = leftFlanking;
        piece.canClose = rightFlanking;
    }
    return piece;
}

std::vector<Piece> pieces(QStringView line) {
    std::vector<Piece> result;
    qsizetype at = 0;
    while (at < line.size()) {
        const QChar c = line[at];
        if (c == u'\\' && at + 1 < line.size() && isAsciiPunctuation(line[at + 1])) {
            addText(result, QString(line[at + 1]));
            at += 2;
        } else if (c == u'`') {
            const int length = runLength(line, at);
            const qsizetype close = closingBackticks(line, at + length, length);
            if (close < 0) {
                addText(result, line.mid(at, length).toString());
                at += length;
                continue;
            }
            QString content = line.mid(at + length, close - at - length).toString();
            if (content.size() >= 2 && content.front() == u' ' && content.back() == u' ' &&
                !content.trimmed().isEmpty()) {
                content = content.mid(1, content.size() - 2);
            }
            Piece code;
            code.text = content;
            code.code = true;
            result.push_back(std::move(code));
            at = close + length;
        } else if (c == u'[') {
            const qsizetype close = closingBracket(line, at);
            const qsizetype end = close < 0 ? -1 : linkEnd(line, close);
            if (end < 0) {
                addText(result, QStringLiteral("["));
                ++at;
                continue;
            }
            // A link keeps its text, read on its own.
            for (const InlineRun& run : inlineRuns(line.mid(at + 1, close - at - 1))) {
                Piece piece;
                piece.text = run.text;
                piece.code = run.code;
                piece.strong = run.strong ? 1 : 0;
                piece.emphasis = run.emphasis ? 1 : 0;
                result.push_back(std::move(piece));
            }
            at = end;
        } else if (isMarker(c)) {
            const int length = runLength(line, at);
            if (c == u'~' && length > 2) {
                addText(result, line.mid(at, length).toString());
            } else {
                result.push_back(markerRun(line, at, length));
            }
            at += length;
        } else {
            addText(result, QString(c));
            ++at;
        }
    }
    return result;
}

// Whether the opener and closer may pair: the same marker, and for runs that can both open and close, lengths
// whose sum is not a multiple of three unless both are. Strikethrough pairs only runs of the same length.
bool pairs(const Piece& opener, const Piece& closer) {
    if (opener.marker != closer.marker || !opener.active || !opener.canOpen || opener.count == 0) return false;
    if (closer.marker == u'~') return opener.count == closer.count;
    if ((opener.canClose || closer.canOpen) && (opener.original + closer.original) % 3 == 0 &&
        !(opener.original % 3 == 0 && closer.original % 3 == 0)) {
        return false;
    }
    return true;
}

void matchSpans(std::vector<Piece>& line) {
    for (std::size_t closer = 0; closer < line.size(); ++closer) {
        Piece& close = line[closer];
        if (close.marker.isNull() || !close.active || !close.canClose) continue;
        while (close.count > 0) {
            std::size_t opener = closer;
            bool found = false;
            while (opener > 0) {
                --opener;
                if (pairs(line[opener], close)) {
                    found = true;
                    break;
                }
            }
            if (!found) {
                if (!close.canOpen) close.active = false;
                break;
            }
            Piece& open = line[opener];
            const int use = close.marker == u'~' ? close.count : (open.count >= 2 && close.count >= 2 ? 2 : 1);
            for (std::size_t inside = opener + 1; inside < closer; ++inside) {
                if (close.marker != u'~') ++(use == 2 ? line[inside].strong : line[inside].emphasis);
                line[inside].active = false;
            }
            open.count -= use;
            close.count -= use;
            if (open.count == 0) open.active = false;
        }
        if (close.count == 0) close.active = false;
    }
}

}  // namespace

std::vector<InlineRun> inlineRuns(QStringView line) {
    std::vector<Piece> parts = pieces(line);
    matchSpans(parts);
    std::vector<InlineRun> runs;
    for (const Piece& piece : parts) {
        const QString text = piece.marker.isNull() ? piece.text : QString(piece.count, piece.marker);
        if (text.isEmpty()) continue;
        InlineRun run{text, piece.code, piece.strong > 0, piece.emphasis > 0};
        if (!runs.empty() && runs.back().code == run.code && runs.back().strong == run.strong &&
            runs.back().emphasis == run.emphasis) {
            runs.back().text += run.text;
        } else {
            runs.push_back(std::move(run));
        }
    }
    return runs;
}

}  // namespace quillmere
