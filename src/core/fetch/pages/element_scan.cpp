#include "core/fetch/pages/element_scan.hpp"

#include <optional>
#include <string>

#include "core/model/text/regex.hpp"
#include "core/model/text/unicode.hpp"

namespace quillmere::PageReaders {
namespace {

constexpr std::size_t none = std::string_view::npos;

const text::Regex& spacePattern() {
    static const text::Regex pattern = text::Regex::builtIn(R"(\s)");
    return pattern;
}

// Whether the character at `at` is white space as "\s" reads it (Unicode white space beyond ASCII).
bool isSpaceAt(std::string_view text, std::size_t at) {
    const auto c = static_cast<unsigned char>(text[at]);
    if (c < 0x80) return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    return spacePattern().search(text.substr(at, text::characterLength(text, at)));
}

// Whether an end tag's name ends at `at`: ASCII white space, "/" or ">" follows, or the text ends there.
bool endsTagName(std::string_view text, std::size_t at) {
    if (at >= text.size()) return true;
    const char c = text[at];
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == '/' || c == '>';
}

// The first occurrence of a needle at or after a position; for an end tag's start ("</script"), the first
// one whose name ends there. The last answer is kept, so a run of questions from growing positions reads
// the text once; an earlier position is simply searched again.
class NextOccurrence {
public:
    NextOccurrence(std::string_view text, std::string_view needle, bool endTag = false)
        : text_(text), needle_(needle), endTag_(endTag) {}

    std::size_t from(std::size_t position) {
        if (asked_ && position >= askedFrom_ && (found_ == none || found_ >= position)) return found_;
        asked_ = true;
        askedFrom_ = position;
        found_ = text_.find(needle_, position);
        while (endTag_ && found_ != none && !endsTagName(text_, found_ + needle_.size())) {
            found_ = text_.find(needle_, found_ + 1);
        }
        return found_;
    }

private:
    std::string_view text_;
    std::string_view needle_;
    bool endTag_ = false;
    bool asked_ = false;
    std::size_t askedFrom_ = 0;
    std::size_t found_ = none;
};

class Scanner {
public:
    Scanner(std::string_view text, const std::vector<ElementRule>& rules) : text_(text), rules_(rules), tagEnd_(text, ">") {
        closers_.reserve(rules.size());
        closerEnds_.reserve(rules.size());
        for (const auto& rule : rules) {
            std::vector<NextOccurrence> occurrences;
            occurrences.reserve(rule.closers.size());
            for (const auto closer : rule.closers) occurrences.emplace_back(text, closer, rule.endTagClosers);
            closers_.push_back(std::move(occurrences));
            closerEnds_.emplace_back(text, ">");
        }
    }

    // The element starting at `start` (a "<"), if any rule gives one there.
    std::optional<ElementMatch> elementAt(std::size_t start) {
        for (std::size_t index = 0; index < rules_.size(); ++index) {
            if (auto match = elementAt(start, index)) return match;
        }
        return std::nullopt;
    }

private:
    std::optional<ElementMatch> elementAt(std::size_t start, std::size_t index) {
        const ElementRule& rule = rules_[index];
        if (text_.compare(start + 1, rule.name.size(), rule.name) != 0) return std::nullopt;
        const std::size_t afterName = start + 1 + rule.name.size();
        std::size_t innerStart = afterName;
        if (rule.wholeTag) {
            if (afterName >= text_.size()) return std::nullopt;
            if (text_[afterName] != '>' && !isSpaceAt(text_, afterName)) return std::nullopt;
            const std::size_t tagEnd = tagEnd_.from(afterName);
            if (tagEnd == none) return std::nullopt;
            innerStart = tagEnd + 1;
        }
        std::size_t closeAt = none;
        std::size_t closeLength = 0;
        for (std::size_t i = 0; i < rule.closers.size(); ++i) {
            const std::size_t at = closers_[index][i].from(innerStart);
            if (at < closeAt) {
                closeAt = at;
                closeLength = rule.closers[i].size();
            }
        }
        if (closeAt == none) return std::nullopt;
        std::size_t end = closeAt + closeLength;
        if (rule.endTagClosers) {
            const std::size_t tagEnd = closerEnds_[index].from(end);
            end = tagEnd == none ? text_.size() : tagEnd + 1;
        }
        return ElementMatch{start, end, innerStart, closeAt, index};
    }

    std::string_view text_;
    const std::vector<ElementRule>& rules_;
    NextOccurrence tagEnd_;
    std::vector<std::vector<NextOccurrence>> closers_;
    // Per rule, the ">" that ends an end tag (used only by rules whose closers are end tags).
    std::vector<NextOccurrence> closerEnds_;
};

}  // namespace

std::vector<ElementMatch> scanElements(std::string_view text, const std::vector<ElementRule>& rules) {
    std::vector<ElementMatch> matches;
    if (!text::isValidUtf8(text)) return matches;
    Scanner scanner(text, rules);
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t start = text.find('<', position);
        if (start == none) break;
        if (auto match = scanner.elementAt(start)) {
            position = match->end;
            matches.push_back(*match);
        } else {
            position = start + 1;
        }
    }
    return matches;
}

}  // namespace quillmere::PageReaders
