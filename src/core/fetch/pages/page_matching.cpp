/*
 * Finds dates and other pattern matches in page text, and cuts text by UTF-16 length. The three
 * date patterns are compiled once, on first use, and then shared. parseDate tries the ISO form,
 * then month-first, then day-first; it turns month names into numbers through the month table and
 * takes the qualifier from the whole input. groups and first flatten regex matches into plain
 * string lists through texts, so callers never hold a Match.
 */
#include "core/fetch/pages/page_matching.hpp"

#include <array>
#include <cstdio>

#include "core/model/text/unicode.hpp"

namespace quillmere::PageReaders {
namespace {

// Group 0 is the whole match, so a pattern with two groups gives three strings.
std::vector<std::string> texts(const text::Match& match) {
    std::vector<std::string> out;
    out.reserve(match.groupCount());
    for (std::size_t i = 0; i < match.groupCount(); ++i) out.emplace_back(match.group(i));
    return out;
}

constexpr std::array<std::string_view, 12> monthNames{"january", "february", "march",     "april",   "may",      "june",
                                                      "july",    "august",   "september", "october", "november", "december"};

// Only full English month names match, in any case: "MARCH" gives 3, while "Mar" gives nothing.
std::optional<int> monthNumber(std::string_view name) {
    const std::string lowered = text::lowercase(name);
    for (std::size_t i = 0; i < monthNames.size(); ++i) {
        if (monthNames[i] == lowered) return static_cast<int>(i + 1);
    }
    return std::nullopt;
}

// Searches the whole input, not just the date match, and a not-before phrase wins over "or later"
// when both appear.
std::string qualifierOf(std::string_view text) {
    const std::string lowered = text::lowercase(text);
    if (lowered.find("not sooner than") != std::string::npos || lowered.find("no earlier than") != std::string::npos)
        return "not-before";
    if (lowered.find("or later") != std::string::npos) return "or-later";
    return "exact";
}

// Pads to at least two digits and never cuts: 5 gives "05" and 123 stays "123".
std::string twoDigits(long long value) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%02lld", value);
    return buffer;
}

}  // namespace

const text::Regex& isoDate() {
    static const text::Regex pattern = text::Regex::builtIn(R"((20\d{2})-(\d{2})-(\d{2}))");
    return pattern;
}

const text::Regex& monthFirst() {
    static const text::Regex pattern = text::Regex::builtIn(R"(([A-Za-z]+) (\d{1,2}),? (20\d{2}))");
    return pattern;
}

const text::Regex& dayFirst() {
    static const text::Regex pattern = text::Regex::builtIn(R"((\d{1,2}) ([A-Za-z]+) (20\d{2}))");
    return pattern;
}

std::vector<std::vector<std::string>> groups(const text::Regex& regex, std::string_view text) {
    std::vector<std::vector<std::string>> out;
    regex.forEachMatch(text, [&out](const text::Match& match) {
        out.push_back(texts(match));
        return true;
    });
    return out;
}

std::optional<std::vector<std::string>> first(const text::Regex& regex, std::string_view text) {
    const auto match = regex.firstMatch(text);
    if (!match) return std::nullopt;
    return texts(*match);
}

std::string jsPrefix(std::string_view text, std::size_t count) {
    std::string out;
    std::size_t units = 0;
    std::size_t at = 0;
    while (at < text.size() && units < count) {
        const std::size_t start = at;
        const std::size_t length = text::characterLength(text, at);
        at += length;
        // A four-byte UTF-8 character lies above U+FFFF and takes two UTF-16 units, and every
        // shorter one takes one. With a count of 2, "é😀" keeps é as one unit; the emoji's two
        // units would make three, so U+FFFD ends the result.
        const std::size_t width = length == 4 ? 2 : 1;
        if (units + width > count) {
            // Only the high surrogate fits: a lone half reads as the replacement character.
            text::appendUtf8(out, U'\uFFFD');
            units += 1;
            break;
        }
        out.append(text.substr(start, length));
        units += width;
    }
    return out;
}

namespace {

// "yyyy-MM-dd" from a matched year, month name and day; nothing when the word names no month.
std::optional<std::string> namedMonthDay(std::string_view year, std::string_view monthName, std::string_view day) {
    const auto month = monthNumber(monthName);
    const auto dayNumber = text::asciiInteger(day);
    if (!month || !dayNumber) return std::nullopt;
    return std::string(year) + "-" + twoDigits(*month) + "-" + twoDigits(*dayNumber);
}

}  // namespace

std::optional<ParsedDate> parseDate(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // The text is lowercased after trimming, so "N/A" is refused too, but only as the whole text;
    // a longer text containing it still goes on to the patterns.
    const std::string trimmed = text::lowercase(text::trimWhitespace(text));
    if (trimmed == "n/a" || trimmed == "na") return std::nullopt;

    std::optional<std::string> date;
    // The patterns search the untrimmed text. The ISO groups are joined as matched, so
    // "2026-06-01T00:00" gives "2026-06-01".
    if (const auto iso = isoDate().firstMatch(text)) {
        date = std::string(iso->group(1)) + "-" + std::string(iso->group(2)) + "-" + std::string(iso->group(3));
    } else if (const auto match = monthFirst().firstMatch(text)) {
        // A month-first match decides even when its word is no month: day-first is not tried then.
        date = namedMonthDay(match->group(3), match->group(1), match->group(2));
    } else if (const auto dayMatch = dayFirst().firstMatch(text)) {
        // "5 March 2026" fails month-first, because no space follows a one- or two-digit day
        // inside "2026". It matches here and gives "2026-03-05".
        date = namedMonthDay(dayMatch->group(3), dayMatch->group(2), dayMatch->group(1));
    }
    if (!date) return std::nullopt;
    // The qualifier is read only after a date is found, so a text saying "or later" with no date
    // gives nothing.
    return ParsedDate{std::move(*date), qualifierOf(text)};
}

}  // namespace quillmere::PageReaders
