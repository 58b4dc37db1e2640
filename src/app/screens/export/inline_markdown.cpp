#include "app/screens/export/inline_markdown.hpp"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace quillmere {

namespace {

// The line is read once, left to right, into pieces that point into it. Emphasis is matched with a stack of
// marker runs as CommonMark does it, each search for an opener starting no lower than where the last search of
// its kind failed, so every marker run is passed over a bounded number of times; a link's text is matched when
// its "](…)" is reached, and a link's text is never read again. Nothing recurses, so no line, however nested,
// takes more than time and memory in proportion to its length.

enum class PieceKind { text, code, marker, bracket };

// A stretch of the line's literal text, a code span's text, a run of one marker character (its length what is
// left of it after matching) or an opening bracket (length 0 once it began a link).
struct Piece {
    PieceKind kind = PieceKind::text;
    qsizetype from = 0;
    qsizetype length = 0;
};

// A marker run that may still open or close a span, linked to its neighbours still on the stack.
struct Delimiter {
    std::size_t piece = 0;
    QChar marker;
    qsizetype original = 0;
    bool canOpen = false;
    bool canClose = false;
    qsizetype previous = -1;
    qsizetype next = -1;
};

// An opening bracket, with the marker runs that came before it.
struct Bracket {
    std::size_t piece = 0;
    qsizetype position = 0;
    std::size_t delimitersBelow = 0;
};

// Emphasis (or strong emphasis) over the pieces strictly between two.
struct Span {
    std::size_t open = 0;
    std::size_t close = 0;
    bool strong = false;
};

bool isAsciiPunctuation(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x21 && u <= 0x2F) || (u >= 0x3A && u <= 0x40) || (u >= 0x5B && u <= 0x60) ||
           (u >= 0x7B && u <= 0x7E);
}

bool isPunctuation(QChar c) { return c.isPunct() || c.isSymbol(); }

bool isMarker(QChar c) { return c == u'*' || c == u'_' || c == u'~'; }

qsizetype runLength(QStringView line, qsizetype at) {
    qsizetype end = at;
    while (end < line.size() && line[end] == line[at]) ++end;
    return end - at;
}

// For each "(" the index of the ")" that closes it, nesting counted and escaped parentheses skipped; -1 where
// none does.
std::vector<qsizetype> closingParentheses(QStringView line) {
    std::vector<qsizetype> closing(static_cast<std::size_t>(line.size()), -1);
    std::vector<qsizetype> open;
    for (qsizetype at = 0; at < line.size(); ++at) {
        const QChar c = line[at];
        if (c == u'\\' && at + 1 < line.size() && isAsciiPunctuation(line[at + 1])) {
            ++at;
        } else if (c == u'(') {
            open.push_back(at);
        } else if (c == u')' && !open.empty()) {
            closing[static_cast<std::size_t>(open.back())] = at;
            open.pop_back();
        }
    }
    return closing;
}

// Where the backtick runs of each length start, read in order by a cursor per length that only moves on.
class BacktickRuns {
public:
    explicit BacktickRuns(QStringView line) {
        for (qsizetype at = 0; at < line.size();) {
            if (line[at] != u'`') {
                ++at;
                continue;
            }
            const qsizetype length = runLength(line, at);
            runs_[length].starts.push_back(at);
            at += length;
        }
    }

    // The start of the first run of exactly `length` backticks at or after `from`, or -1.
    qsizetype next(qsizetype length, qsizetype from) {
        const auto found = runs_.find(length);
        if (found == runs_.end()) return -1;
        Runs& runs = found->second;
        while (runs.cursor < runs.starts.size() && runs.starts[runs.cursor] < from) ++runs.cursor;
        return runs.cursor < runs.starts.size() ? runs.starts[runs.cursor] : -1;
    }

private:
    struct Runs {
        std::vector<qsizetype> starts;
        std::size_t cursor = 0;
    };
    std::unordered_map<qsizetype, Runs> runs_;
};

class Reader {
public:
    explicit Reader(QStringView line) : line_(line), parentheses_(closingParentheses(line)), backticks_(line) {}

    std::vector<InlineRun> read() {
        qsizetype at = 0;
        while (at < line_.size()) at = step(at);
        matchEmphasis(0);
        return runs();
    }

private:
    // Reads what starts at `at`; where the next thing starts.
    qsizetype step(qsizetype at) {
        const QChar c = line_[at];
        if (c == u'\\' && at + 1 < line_.size() && isAsciiPunctuation(line_[at + 1])) {
            addText(at + 1, 1);
            return at + 2;
        }
        if (c == u'`') return codeSpan(at);
        if (c == u'[') {
            brackets_.push_back({pieces_.size(), at, delimiters_.size()});
            pieces_.push_back({PieceKind::bracket, at, 1});
            return at + 1;
        }
        if (c == u']') return closeBracket(at);
        if (isMarker(c)) return markerRun(at);
        addText(at, 1);
        return at + 1;
    }

    void addText(qsizetype from, qsizetype length) {
        if (!pieces_.empty() && pieces_.back().kind == PieceKind::text &&
            pieces_.back().from + pieces_.back().length == from) {
            pieces_.back().length += length;
            return;
        }
        pieces_.push_back({PieceKind::text, from, length});
    }

    qsizetype codeSpan(qsizetype at) {
        const qsizetype length = runLength(line_, at);
        const qsizetype close = backticks_.next(length, at + length);
        if (close < 0) {
            addText(at, length);
            return at + length;
        }
        qsizetype from = at + length;
        qsizetype size = close - from;
        const QStringView content = line_.mid(from, size);
        if (size >= 2 && content.front() == u' ' && content.back() == u' ' &&
            std::any_of(content.begin(), content.end(), [](QChar c) { return c != u' '; })) {
            ++from;
            size -= 2;
        }
        pieces_.push_back({PieceKind::code, from, size});
        return close + length;
    }

    qsizetype closeBracket(qsizetype at) {
        if (brackets_.empty()) {
            addText(at, 1);
            return at + 1;
        }
        const Bracket opener = brackets_.back();
        brackets_.pop_back();
        // A link cannot hold a link: brackets opened before a link's text are no longer links.
        const bool active = opener.position >= lastLinkEnd_;
        const qsizetype parenthesis = at + 1;
        if (!active || parenthesis >= line_.size() || line_[parenthesis] != u'(' ||
            parentheses_[static_cast<std::size_t>(parenthesis)] < 0) {
            addText(at, 1);
            return at + 1;
        }
        matchEmphasis(opener.delimitersBelow);
        pieces_[opener.piece].length = 0;
        lastLinkEnd_ = parentheses_[static_cast<std::size_t>(parenthesis)] + 1;
        return lastLinkEnd_;
    }

    qsizetype markerRun(qsizetype at) {
        const QChar marker = line_[at];
        const qsizetype length = runLength(line_, at);
        if (marker == u'~' && length > 2) {
            addText(at, length);
            return at + length;
        }
        const QChar before = at > 0 ? line_[at - 1] : QChar(u' ');
        const QChar after = at + length < line_.size() ? line_[at + length] : QChar(u' ');
        const bool leftFlanking =
            !after.isSpace() && (!isPunctuation(after) || before.isSpace() || isPunctuation(before));
        const bool rightFlanking =
            !before.isSpace() && (!isPunctuation(before) || after.isSpace() || isPunctuation(after));
        Delimiter delimiter;
        delimiter.piece = pieces_.size();
        delimiter.marker = marker;
        delimiter.original = length;
        if (marker == u'_') {
            delimiter.canOpen = leftFlanking && (!rightFlanking || isPunctuation(before));
            delimiter.canClose = rightFlanking && (!leftFlanking || isPunctuation(after));
        } else {
            delimiter.canOpen = leftFlanking;
            delimiter.canClose = rightFlanking;
        }
        pieces_.push_back({PieceKind::marker, at, length});
        delimiters_.push_back(delimiter);
        return at + length;
    }

    qsizetype& left(const Delimiter& delimiter) { return pieces_[delimiter.piece].length; }

    // Whether the opener and closer may pair: the same marker, and for runs that can both open and close, lengths
    // whose sum is not a multiple of three unless both are. Strikethrough pairs only runs of the same length.
    bool pairs(const Delimiter& opener, const Delimiter& closer) {
        if (opener.marker != closer.marker || !opener.canOpen || left(opener) == 0) return false;
        if (closer.marker == u'~') return left(opener) == left(closer);
        return !((opener.canClose || closer.canOpen) && (opener.original + closer.original) % 3 == 0 &&
                 !(opener.original % 3 == 0 && closer.original % 3 == 0));
    }

    // Which closers share the same answers from the same openers.
    static std::size_t kind(const Delimiter& closer) {
        const std::size_t marker = closer.marker == u'*' ? 0 : closer.marker == u'_' ? 1 : 2;
        return (marker * 2 + (closer.canOpen ? 1 : 0)) * 3 + static_cast<std::size_t>(closer.original % 3);
    }

    void unlink(qsizetype index) {
        Delimiter& delimiter = delimiters_[static_cast<std::size_t>(index)];
        if (delimiter.previous >= 0) delimiters_[static_cast<std::size_t>(delimiter.previous)].next = delimiter.next;
        if (delimiter.next >= 0) delimiters_[static_cast<std::size_t>(delimiter.next)].previous = delimiter.previous;
    }

    // Pairs the marker runs from `bottom` on, then drops them from the stack: what is left of them stays text.
    void matchEmphasis(std::size_t bottom) {
        const auto first = static_cast<qsizetype>(bottom);
        const auto end = static_cast<qsizetype>(delimiters_.size());
        for (qsizetype i = first; i < end; ++i) {
            delimiters_[static_cast<std::size_t>(i)].previous = i > first ? i - 1 : -1;
            delimiters_[static_cast<std::size_t>(i)].next = i + 1 < end ? i + 1 : -1;
        }
        // Below where a search of each kind failed, no later search of that kind can succeed.
        std::array<qsizetype, 18> floor;
        floor.fill(first - 1);
        qsizetype current = first < end ? first : -1;
        while (current >= 0) {
            Delimiter& closer = delimiters_[static_cast<std::size_t>(current)];
            if (!closer.canClose) {
                current = closer.next;
                continue;
            }
            const std::size_t closerKind = kind(closer);
            qsizetype opener = closer.previous;
            while (opener >= 0 && opener > floor[closerKind] &&
                   !pairs(delimiters_[static_cast<std::size_t>(opener)], closer)) {
                opener = delimiters_[static_cast<std::size_t>(opener)].previous;
            }
            if (opener < 0 || opener <= floor[closerKind]) {
                floor[closerKind] = closer.previous;
                const qsizetype next = closer.next;
                if (!closer.canOpen) unlink(current);
                current = next;
                continue;
            }
            Delimiter& open = delimiters_[static_cast<std::size_t>(opener)];
            const qsizetype use =
                closer.marker == u'~' ? left(closer) : (left(open) >= 2 && left(closer) >= 2 ? 2 : 1);
            if (closer.marker != u'~') spans_.push_back({open.piece, closer.piece, use == 2});
            left(open) -= use;
            left(closer) -= use;
            // The runs between them can no longer pair with anything.
            open.next = current;
            closer.previous = opener;
            if (left(open) == 0) unlink(opener);
            if (left(closer) == 0) {
                const qsizetype next = closer.next;
                unlink(current);
                current = next;
            }
        }
        delimiters_.resize(bottom);
    }

    std::vector<InlineRun> runs() const {
        std::vector<int> strong(pieces_.size() + 1, 0);
        std::vector<int> emphasis(pieces_.size() + 1, 0);
        for (const Span& span : spans_) {
            std::vector<int>& depth = span.strong ? strong : emphasis;
            ++depth[span.open + 1];
            --depth[span.close];
        }
        std::vector<InlineRun> result;
        int strongDepth = 0;
        int emphasisDepth = 0;
        for (std::size_t i = 0; i < pieces_.size(); ++i) {
            strongDepth += strong[i];
            emphasisDepth += emphasis[i];
            const Piece& piece = pieces_[i];
            if (piece.length == 0) continue;
            const bool code = piece.kind == PieceKind::code;
            const bool isStrong = strongDepth > 0;
            const bool isEmphasis = emphasisDepth > 0;
            if (result.empty() || result.back().code != code || result.back().strong != isStrong ||
                result.back().emphasis != isEmphasis) {
                result.push_back({QString(), code, isStrong, isEmphasis});
            }
            if (piece.kind == PieceKind::marker) {
                result.back().text += QString(piece.length, line_[piece.from]);
            } else {
                result.back().text += line_.mid(piece.from, piece.length);
            }
        }
        return result;
    }

    QStringView line_;
    std::vector<qsizetype> parentheses_;
    BacktickRuns backticks_;
    std::vector<Piece> pieces_;
    std::vector<Delimiter> delimiters_;
    std::vector<Bracket> brackets_;
    std::vector<Span> spans_;
    qsizetype lastLinkEnd_ = 0;
};

}  // namespace

std::vector<InlineRun> inlineRuns(QStringView line) { return Reader(line).read(); }

}  // namespace quillmere
