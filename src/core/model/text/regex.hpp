#pragma once

// Regular expressions for all of core, over PCRE2 in UTF + UCP mode (so \s, \w, \b and \d follow
// Unicode as ICU's do), JIT-compiled with an interpreter fallback.
//
// Shared patterns are compiled once, on first use, in a function-local static:
//
//     const text::Regex& tagPattern() {
//         static const text::Regex pattern = text::Regex::builtIn(R"(<[^>]+>)");
//         return pattern;
//     }
//
// A Regex is immutable after construction and may be used from several threads at once
// (match data is made per call). Subjects must be valid UTF-8; an invalid subject has no matches.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/model/result.hpp"

namespace quillmere::text {

// One match: the whole match is group 0. Offsets are byte offsets into the subject.
struct Match {
    static constexpr std::size_t unset = static_cast<std::size_t>(-1);

    std::string_view subject;
    std::vector<std::pair<std::size_t, std::size_t>> groups;  // {start, end}; {unset, unset} when the group did not take part

    std::size_t start() const { return groups[0].first; }
    std::size_t end() const { return groups[0].second; }
    std::size_t groupCount() const { return groups.size(); }
    bool has(std::size_t group) const { return group < groups.size() && groups[group].first != unset; }
    // The text of a group; "" when it is unset or out of range.
    std::string_view group(std::size_t group) const;
    // Every group from 1 on as text (unset groups as "").
    std::vector<std::string> captures() const;
};

class Regex {
public:
    enum Options : unsigned {
        none = 0,
        caseInsensitive = 1u << 0,  // ICU (?i)
        multiline = 1u << 1,        // ^ and $ at line ends
        dotAll = 1u << 2,           // . matches newlines
    };

    // Compiles a pattern; the error text says what is wrong and where.
    static Result<Regex, std::string> compile(std::string_view pattern, unsigned options = none);
    // For the program's own fixed patterns: an invalid one stops the program with a message.
    static Regex builtIn(std::string_view pattern, unsigned options = none);

    const std::string& pattern() const;

    // Whether the pattern matches anywhere in the subject.
    bool search(std::string_view subject) const;
    // The first match starting at or after byte offset `from`.
    std::optional<Match> firstMatch(std::string_view subject, std::size_t from = 0) const;
    // Every non-overlapping match, left to right. After an empty match the scan moves on by one
    // character. A match-limit error ends the scan and keeps the matches found so far.
    std::vector<Match> allMatches(std::string_view subject) const;
    // The same scan, calling `visit` for each match until it returns false.
    void forEachMatch(std::string_view subject, const std::function<bool(const Match&)>& visit) const;
    // Replaces every match with `replacement`, an ICU-style template: "$1" is group 1, "\$" a dollar sign.
    std::string replaceAll(std::string_view subject, std::string_view replacement) const;
    // The number of capture groups.
    std::size_t captureCount() const;

    struct Compiled;  // the compiled pattern; opaque outside regex.cpp

private:
    explicit Regex(std::shared_ptr<const Compiled> compiled) : compiled_(std::move(compiled)) {}
    std::shared_ptr<const Compiled> compiled_;
};

// A whole number from ASCII digits only (UCP \d also matches other scripts' digits, which these refuse).
// An optional leading '-' is accepted; no value for anything else or on overflow.
std::optional<std::int64_t> asciiInteger(std::string_view digits);

// Escapes every metacharacter so the text matches literally.
std::string escapePattern(std::string_view text);

}  // namespace quillmere::text
