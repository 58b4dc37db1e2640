#include "core/model/sem_ver.hpp"

#include <array>
#include <vector>

#include "core/model/text/ascii.hpp"
#include "core/model/text/regex.hpp"
#include "core/model/text/unicode.hpp"

namespace quillmere {
namespace {

const text::Regex& versionPattern() {
    static const text::Regex pattern = text::Regex::builtIn(R"([0-9]+(\.[0-9]+){0,2}(-[0-9A-Za-z.]+)?)");
    return pattern;
}

constexpr std::string_view rangeCharacters = "^~>=<v ";

constexpr std::array<std::string_view, 8> prereleaseWords = {"alpha", "beta", "rc", "pre", "preview", "canary", "next", "dev"};

// Labels hold ASCII letters, digits and dots only, so ASCII lower-casing is the whole story.
bool countsAsPrerelease(std::string_view label) {
    const std::string lowered = text::asciiLowercase(label);
    for (const auto word : prereleaseWords) {
        if (lowered.starts_with(word)) return true;
    }
    return false;
}

// Compares two runs of ASCII digits by their value, however long they are ("007" and "7" are equivalent).
std::weak_ordering compareDigitRuns(std::string_view left, std::string_view right) {
    const auto stripZeros = [](std::string_view digits) {
        const auto first = digits.find_first_not_of('0');
        return first == std::string_view::npos ? std::string_view{} : digits.substr(first);
    };
    left = stripZeros(left);
    right = stripZeros(right);
    if (left.size() != right.size()) return left.size() <=> right.size();
    return left.compare(right) <=> 0;
}

// Text order in which runs of digits compare by value and everything else byte by byte.
std::weak_ordering compareNumerically(std::string_view left, std::string_view right) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < left.size() && j < right.size()) {
        if (text::isASCIIDigit(left[i]) && text::isASCIIDigit(right[j])) {
            std::size_t iEnd = i;
            while (iEnd < left.size() && text::isASCIIDigit(left[iEnd])) ++iEnd;
            std::size_t jEnd = j;
            while (jEnd < right.size() && text::isASCIIDigit(right[jEnd])) ++jEnd;
            const auto order = compareDigitRuns(left.substr(i, iEnd - i), right.substr(j, jEnd - j));
            if (order != 0) return order;
            i = iEnd;
            j = jEnd;
            continue;
        }
        const auto a = static_cast<unsigned char>(left[i]);
        const auto b = static_cast<unsigned char>(right[j]);
        if (a != b) return a <=> b;
        ++i;
        ++j;
    }
    // One side is used up: the shorter text comes first.
    return (left.size() - i) <=> (right.size() - j);
}

}  // namespace

std::string SemVer::stripRange(std::string_view text) {
    std::string_view rest = text::trimBlanks(text);
    if (const auto bar = rest.find("||"); bar != std::string_view::npos) rest = rest.substr(0, bar);
    // Whole characters only: a "v" carrying a combining mark is not a range character.
    while (!rest.empty()) {
        const auto first = text::graphemePrefix(rest, 1);
        if (first.size() != 1 || rangeCharacters.find(first[0]) == std::string_view::npos) break;
        rest.remove_prefix(1);
    }
    return std::string(text::trimBlanks(rest));
}

std::optional<SemVer> SemVer::parse(std::string_view text) {
    const std::string stripped = stripRange(text);
    const auto match = versionPattern().firstMatch(stripped);
    if (!match) return std::nullopt;
    const std::string_view found = match->group(0);

    const auto dash = found.find('-');
    const std::string_view numbers = found.substr(0, dash);
    const std::string_view label = dash == std::string_view::npos ? std::string_view{} : found.substr(dash + 1);

    std::vector<std::int64_t> values;
    std::size_t start = 0;
    while (start <= numbers.size()) {
        const auto dot = numbers.find('.', start);
        const auto piece = numbers.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        // A piece too large for the integer type is skipped and the next one moves up.
        if (const auto value = text::asciiInteger(piece)) values.push_back(*value);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (values.empty()) return std::nullopt;

    SemVer version;
    version.major = values[0];
    version.minor = values.size() > 1 ? values[1] : 0;
    version.patch = values.size() > 2 ? values[2] : 0;
    if (countsAsPrerelease(label)) version.pre = std::string(label);
    return version;
}

std::string SemVer::description() const {
    std::string text = std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
    if (!pre.empty()) text += "-" + pre;
    return text;
}

std::weak_ordering operator<=>(const SemVer& left, const SemVer& right) {
    if (const auto order = left.major <=> right.major; order != 0) return order;
    if (const auto order = left.minor <=> right.minor; order != 0) return order;
    if (const auto order = left.patch <=> right.patch; order != 0) return order;
    if (left.pre.empty() != right.pre.empty()) {
        return left.pre.empty() ? std::weak_ordering::greater : std::weak_ordering::less;
    }
    return compareNumerically(left.pre, right.pre);
}

}  // namespace quillmere
