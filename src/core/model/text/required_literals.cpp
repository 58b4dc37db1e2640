#include "core/model/text/required_literals.hpp"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace quillmere::text {
namespace {

using Texts = std::vector<std::string>;

// Bounds that keep the sets small enough to search for cheaply.
constexpr std::size_t mostTexts = 64;
constexpr std::size_t longestText = 32;
constexpr std::size_t widestClass = 16;

Texts sortedUnique(Texts texts) {
    std::sort(texts.begin(), texts.end());
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
    return texts;
}

// Every text of `left` followed by every text of `right`; none when that makes too many or too long texts.
std::optional<Texts> concatenated(const Texts& left, const Texts& right) {
    if (left.size() * right.size() > mostTexts) return std::nullopt;
    Texts joined;
    for (const auto& first : left) {
        for (const auto& second : right) {
            if (first.size() + second.size() > longestText) return std::nullopt;
            joined.push_back(first + second);
        }
    }
    return sortedUnique(std::move(joined));
}

std::optional<Texts> united(const Texts& a, const Texts& b) {
    Texts both = a;
    both.insert(both.end(), b.begin(), b.end());
    both = sortedUnique(std::move(both));
    if (both.size() > mostTexts) return std::nullopt;
    return both;
}

std::size_t shortest(const Texts& texts) {
    std::size_t length = longestText + 1;
    for (const auto& text : texts) length = std::min(length, text.size());
    return length;
}

// Whether `candidate` filters better than `best`: no empty text, then a longer shortest text, then fewer texts.
bool better(const Texts& candidate, const std::optional<Texts>& best) {
    if (candidate.empty() || shortest(candidate) == 0) return false;
    if (!best) return true;
    if (shortest(candidate) != shortest(*best)) return shortest(candidate) > shortest(*best);
    return candidate.size() < best->size();
}

void keepBetter(std::optional<Texts>& best, const std::optional<Texts>& candidate) {
    if (candidate && better(*candidate, best)) best = candidate;
}

// What one piece of a pattern tells about the texts it matches in.
struct Piece {
    enum class Look { none, behind, ahead };

    std::optional<Texts> exact;     // every text the piece consumes, when they are few
    std::optional<Texts> required;  // texts one of which stands in the subject wherever the piece matches
    Look look = Look::none;         // a positive look-around, which consumes nothing
    std::optional<Texts> asserted;  // what that look-around requires beside its place, when few

    static Piece empty() { return Piece{Texts{""}, std::nullopt, Look::none, std::nullopt}; }
    static Piece literal(std::string text) { return Piece{Texts{std::move(text)}, std::nullopt, Look::none, std::nullopt}; }
    static Piece unknown() { return Piece{}; }
};

// The best filter a piece gives on its own: its required texts or the texts it consumes.
std::optional<Texts> strongest(const Piece& piece) {
    std::optional<Texts> best;
    keepBetter(best, piece.required);
    keepBetter(best, piece.exact);
    return best;
}

bool isAsciiAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::size_t utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    return 2;
}

// A reading of one pattern, piece by piece. Every step answers none for what it does not follow.
class PatternReader {
public:
    explicit PatternReader(std::string_view pattern) : pattern_(pattern) {}

    std::optional<Piece> whole() {
        auto piece = alternation();
        if (!piece || at_ != pattern_.size()) return std::nullopt;
        return piece;
    }

private:
    bool at(char c) const { return at_ < pattern_.size() && pattern_[at_] == c; }
    bool startsWith(std::string_view text) const { return pattern_.substr(at_).starts_with(text); }

    std::optional<Piece> alternation() {
        auto first = sequence();
        if (!first) return std::nullopt;
        if (!at('|')) return first;
        std::optional<Texts> exact = first->exact;
        std::optional<Texts> required = strongest(*first);
        while (at('|')) {
            ++at_;
            const auto branch = sequence();
            if (!branch) return std::nullopt;
            exact = exact && branch->exact ? united(*exact, *branch->exact) : std::nullopt;
            const auto branchBest = strongest(*branch);
            required = required && branchBest ? united(*required, *branchBest) : std::nullopt;
        }
        return Piece{exact, required, Piece::Look::none, std::nullopt};
    }

    // Consecutive pieces: the texts consumed in a row by a run of exact pieces stand in the subject together.
    std::optional<Piece> sequence() {
        Texts run{""};
        std::optional<Texts> whole = Texts{""};
        std::optional<Texts> best;
        while (at_ < pattern_.size() && !at('|') && !at(')')) {
            const auto piece = quantified();
            if (!piece) return std::nullopt;
            keepBetter(best, piece->required);
            if (piece->look == Piece::Look::behind) {
                // What it asserts ends where the next piece begins, like the run so far: a new run starts there.
                keepBetter(best, run);
                run = piece->asserted.value_or(Texts{""});
                continue;
            }
            if (piece->look == Piece::Look::ahead) {
                // What it asserts begins where the next piece begins: it follows the run, but the run goes on
                // without it.
                if (piece->asserted) keepBetter(best, concatenated(run, *piece->asserted));
                continue;
            }
            if (!piece->exact) {
                keepBetter(best, run);
                run = Texts{""};
                whole.reset();
                continue;
            }
            if (auto joined = concatenated(run, *piece->exact)) {
                run = std::move(*joined);
            } else {
                keepBetter(best, run);
                run = *piece->exact;
            }
            if (whole) whole = concatenated(*whole, *piece->exact);
        }
        keepBetter(best, run);
        return Piece{whole, best, Piece::Look::none, std::nullopt};
    }

    std::optional<Piece> quantified() {
        auto piece = atom();
        if (!piece || at_ >= pattern_.size()) return piece;
        std::size_t least = 1;
        bool bounded = true;  // at most once
        const char c = pattern_[at_];
        if (c == '?') {
            least = 0;
            ++at_;
        } else if (c == '*') {
            least = 0;
            bounded = false;
            ++at_;
        } else if (c == '+') {
            bounded = false;
            ++at_;
        } else if (c == '{') {
            const auto counts = repeatCounts();
            if (!counts) return std::nullopt;
            least = counts->first;
            bounded = false;
        } else {
            return piece;
        }
        if (at('?') || at('+')) ++at_;  // lazy or possessive: the same texts
        if (at('?') || at('*') || at('+') || at('{')) return std::nullopt;
        if (piece->look != Piece::Look::none) return std::nullopt;
        if (least == 0) {
            if (!bounded || !piece->exact) return Piece::unknown();
            return Piece{united(*piece->exact, Texts{""}), std::nullopt, Piece::Look::none, std::nullopt};
        }
        return Piece{std::nullopt, strongest(*piece), Piece::Look::none, std::nullopt};
    }

    // "{n}", "{n,}" or "{n,m}": the least count and whether there is a most.
    std::optional<std::pair<std::size_t, bool>> repeatCounts() {
        std::size_t end = pattern_.find('}', at_);
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view inside = pattern_.substr(at_ + 1, end - at_ - 1);
        const auto comma = inside.find(',');
        const std::string_view least = inside.substr(0, comma);
        const std::string_view most = comma == std::string_view::npos ? std::string_view{} : inside.substr(comma + 1);
        const auto digits = [](std::string_view text) {
            return !text.empty() && text.size() < 6 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
        };
        if (!digits(least) || (comma != std::string_view::npos && !most.empty() && !digits(most))) return std::nullopt;
        at_ = end + 1;
        return std::pair{static_cast<std::size_t>(std::stoul(std::string(least))), comma == std::string_view::npos || !most.empty()};
    }

    std::optional<Piece> atom() {
        const char c = pattern_[at_];
        switch (c) {
            case '(': return group();
            case '[': return characterClass();
            case '\\': return escape();
            case '.': ++at_; return Piece::unknown();
            case '^': case '$': ++at_; return Piece::empty();
            case '*': case '+': case '?': case '{': return std::nullopt;
            default: break;
        }
        const std::size_t length = std::min(utf8Length(static_cast<unsigned char>(c)), pattern_.size() - at_);
        auto piece = Piece::literal(std::string(pattern_.substr(at_, length)));
        at_ += length;
        return piece;
    }

    std::optional<Piece> group() {
        ++at_;
        auto look = Piece::Look::none;
        bool negative = false;
        if (at('*')) return std::nullopt;  // verbs
        if (at('?')) {
            if (startsWith("?:")) {
                at_ += 2;
            } else if (startsWith("?=") || startsWith("?!")) {
                look = Piece::Look::ahead;
                negative = pattern_[at_ + 1] == '!';
                at_ += 2;
            } else if (startsWith("?<=") || startsWith("?<!")) {
                look = Piece::Look::behind;
                negative = pattern_[at_ + 2] == '!';
                at_ += 3;
            } else if (startsWith("?<") || startsWith("?P<") || startsWith("?'")) {
                if (!skipGroupName()) return std::nullopt;
            } else {
                return std::nullopt;  // options, comments, conditions, recursion, ...
            }
        }
        auto inner = alternation();
        if (!inner || !at(')')) return std::nullopt;
        ++at_;
        if (look == Piece::Look::none) return inner;
        if (negative) return Piece::empty();
        return Piece{Texts{""}, strongest(*inner), look, inner->exact};
    }

    // The name of a named group, up to and past its closing ">" or "'".
    bool skipGroupName() {
        at_ += startsWith("?P<") ? 3 : 2;
        const char close = pattern_[at_ - 1] == '\'' ? '\'' : '>';
        const std::size_t start = at_;
        while (at_ < pattern_.size() && (isAsciiAlnum(pattern_[at_]) || pattern_[at_] == '_')) ++at_;
        if (at_ == start || !at(close)) return false;
        ++at_;
        return true;
    }

    // A control character written with a letter, or none for a letter that does not name one.
    static std::optional<char> controlLetter(char c) {
        switch (c) {
            case 'n': return '\n';
            case 't': return '\t';
            case 'r': return '\r';
            case 'f': return '\f';
            case 'e': return '\x1B';
            case 'a': return '\x07';
            default: return std::nullopt;
        }
    }

    // A property such as \p{L} or \pL, after its letter.
    bool skipProperty() {
        if (at('{')) {
            const auto end = pattern_.find('}', at_);
            if (end == std::string_view::npos) return false;
            at_ = end + 1;
        } else if (at_ < pattern_.size()) {
            ++at_;
        } else {
            return false;
        }
        return true;
    }

    std::optional<Piece> escape() {
        if (at_ + 1 >= pattern_.size()) return std::nullopt;
        const char c = pattern_[at_ + 1];
        at_ += 2;
        if (static_cast<unsigned char>(c) >= 0x80) return std::nullopt;
        if (!isAsciiAlnum(c)) return Piece::literal(std::string(1, c));
        if (const auto control = controlLetter(c)) return Piece::literal(std::string(1, *control));
        switch (c) {
            case 'b': case 'B': case 'A': case 'z': case 'Z': case 'G': return Piece::empty();
            case 'd': case 'D': case 'w': case 'W': case 's': case 'S': case 'h': case 'H': case 'v': case 'V':
            case 'R': case 'X': case 'C': return Piece::unknown();
            case 'N': return at('{') ? std::nullopt : std::optional<Piece>(Piece::unknown());
            case 'p': case 'P': return skipProperty() ? std::optional<Piece>(Piece::unknown()) : std::nullopt;
            default: return std::nullopt;  // back references, code points, quoting, \K, ...
        }
    }

    // One member of a character class: a character, or none for a set (\d, a property) that cannot be listed.
    // `listable` turns false for such a set; a member this reading does not follow stops the whole reading.
    std::optional<std::optional<char>> classMember() {
        const char c = pattern_[at_];
        if (static_cast<unsigned char>(c) >= 0x80) {
            at_ += std::min(utf8Length(static_cast<unsigned char>(c)), pattern_.size() - at_);
            return std::optional<char>{};
        }
        if (c == '[' && (startsWith("[:") || startsWith("[=") || startsWith("[."))) {
            if (!startsWith("[:")) return std::nullopt;
            const auto end = pattern_.find(":]", at_ + 2);
            if (end == std::string_view::npos) return std::nullopt;
            at_ = end + 2;
            return std::optional<char>{};
        }
        if (c != '\\') {
            ++at_;
            return std::optional<char>{c};
        }
        if (at_ + 1 >= pattern_.size()) return std::nullopt;
        const char escaped = pattern_[at_ + 1];
        at_ += 2;
        if (static_cast<unsigned char>(escaped) >= 0x80) return std::nullopt;
        if (!isAsciiAlnum(escaped)) return std::optional<char>{escaped};
        if (const auto control = controlLetter(escaped)) return std::optional<char>{*control};
        switch (escaped) {
            case 'd': case 'D': case 'w': case 'W': case 's': case 'S': case 'h': case 'H': case 'v': case 'V':
                return std::optional<char>{};
            case 'p': case 'P':
                if (!skipProperty()) return std::nullopt;
                return std::optional<char>{};
            default: return std::nullopt;
        }
    }

    std::optional<Piece> characterClass() {
        ++at_;
        bool listable = true;
        if (at('^')) {
            listable = false;
            ++at_;
        }
        std::string members;
        bool first = true;
        while (true) {
            if (at_ >= pattern_.size()) return std::nullopt;
            if (at(']') && !first) {
                ++at_;
                break;
            }
            first = false;
            const auto member = classMember();
            if (!member) return std::nullopt;
            if (!*member) {
                listable = false;
                continue;
            }
            char low = **member;
            if (at('-') && at_ + 1 < pattern_.size() && pattern_[at_ + 1] != ']') {
                ++at_;
                const auto end = classMember();
                if (!end || !*end || **end < low) return std::nullopt;
                if (static_cast<std::size_t>(**end - low) >= widestClass) {
                    listable = false;
                    continue;
                }
                for (char c = low; c < **end; ++c) members.push_back(c);
                low = **end;
            }
            members.push_back(low);
        }
        if (!listable) return Piece::unknown();
        Texts texts;
        for (const char c : members) texts.emplace_back(1, c);
        texts = sortedUnique(std::move(texts));
        if (texts.empty() || texts.size() > widestClass) return Piece::unknown();
        return Piece{std::move(texts), std::nullopt, Piece::Look::none, std::nullopt};
    }

    std::string_view pattern_;
    std::size_t at_ = 0;
};

}  // namespace

std::optional<std::vector<std::string>> requiredLiterals(std::string_view pattern) {
    const auto piece = PatternReader(pattern).whole();
    if (!piece) return std::nullopt;
    return strongest(*piece);
}

}  // namespace quillmere::text
