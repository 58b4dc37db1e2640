#include "core/model/text/regex.hpp"

#include <cstdio>
#include <cstdlib>
#include <limits>

#include <pcre2.h>

#include "core/model/text/unicode.hpp"

namespace quillmere::text {

struct Regex::Compiled {
    std::string pattern;
    pcre2_code* code = nullptr;
    bool jit = false;
    std::size_t captures = 0;

    ~Compiled() { pcre2_code_free(code); }
};

namespace {

struct MatchData {
    explicit MatchData(const pcre2_code* code) : data(pcre2_match_data_create_from_pattern(code, nullptr)) {}
    ~MatchData() { pcre2_match_data_free(data); }
    MatchData(const MatchData&) = delete;
    MatchData& operator=(const MatchData&) = delete;
    pcre2_match_data* data;
};

// One attempt at `offset`. Returns the pcre2 result code (> 0 on a match).
int matchAt(const Regex::Compiled& compiled, std::string_view subject, std::size_t offset, std::uint32_t flags,
            MatchData& matchData) {
    const auto* bytes = reinterpret_cast<PCRE2_SPTR>(subject.data());
    // The JIT fast path ignores match-time anchoring, so anchored attempts go through pcre2_match.
    if (compiled.jit && (flags & PCRE2_ANCHORED) == 0) {
        const int result = pcre2_jit_match(compiled.code, bytes, subject.size(), offset, flags, matchData.data, nullptr);
        if (result != PCRE2_ERROR_JIT_STACKLIMIT) return result;
        // The JIT's own stack ran out: the interpreter keeps its backtracking on the heap.
    }
    return pcre2_match(compiled.code, bytes, subject.size(), offset, flags | PCRE2_NO_JIT, matchData.data, nullptr);
}

Match makeMatch(std::string_view subject, const MatchData& matchData, std::size_t captures) {
    Match match{subject, {}};
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(matchData.data);
    match.groups.reserve(captures + 1);
    for (std::size_t i = 0; i <= captures; ++i) {
        const PCRE2_SIZE start = ovector[2 * i];
        const PCRE2_SIZE end = ovector[2 * i + 1];
        if (start == PCRE2_UNSET || end == PCRE2_UNSET) {
            match.groups.emplace_back(Match::unset, Match::unset);
        } else {
            match.groups.emplace_back(static_cast<std::size_t>(start), static_cast<std::size_t>(end));
        }
    }
    return match;
}

// Scans every non-overlapping match. Subjects are validated once, then matched without re-checking.
void scan(const Regex::Compiled& compiled, std::string_view subject, const std::function<bool(const Match&)>& visit) {
    if (!isValidUtf8(subject)) return;
    MatchData matchData(compiled.code);
    std::size_t offset = 0;
    const std::uint32_t flags = PCRE2_NO_UTF_CHECK;
    while (offset <= subject.size()) {
        const int result = matchAt(compiled, subject, offset, flags, matchData);
        if (result == PCRE2_ERROR_NOMATCH) return;
        if (result < 0) return;  // match, depth or heap limit: keep what was found so far
        const Match match = makeMatch(subject, matchData, compiled.captures);
        if (!visit(match)) return;
        if (match.end() > match.start()) {
            offset = match.end();
        } else {
            // An empty match: the next attempt starts one character further on, as ICU's find does
            // (no second, non-empty attempt at the same place).
            if (match.end() >= subject.size()) return;
            offset = match.end() + characterLength(subject, match.end());
        }
    }
}

}  // namespace

std::string_view Match::group(std::size_t index) const {
    if (!has(index)) return {};
    return subject.substr(groups[index].first, groups[index].second - groups[index].first);
}

std::vector<std::string> Match::captures() const {
    std::vector<std::string> texts;
    for (std::size_t i = 1; i < groups.size(); ++i) texts.emplace_back(group(i));
    return texts;
}

Result<Regex, std::string> Regex::compile(std::string_view pattern, unsigned options) {
    std::uint32_t flags = PCRE2_UTF | PCRE2_UCP;
    if (options & caseInsensitive) flags |= PCRE2_CASELESS;
    if (options & multiline) flags |= PCRE2_MULTILINE;
    if (options & dotAll) flags |= PCRE2_DOTALL;
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    // Line terminators as ICU has them: LF, VT, FF, CR, CR LF, NEL, LS and PS end a line for ".", "^"
    // and "$", not LF alone.
    pcre2_compile_context* context = pcre2_compile_context_create(nullptr);
    if (context != nullptr) pcre2_set_newline(context, PCRE2_NEWLINE_ANY);
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), flags, &errorCode,
                                     &errorOffset, context);
    pcre2_compile_context_free(context);
    if (code == nullptr) {
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(errorCode, message, sizeof message);
        return Failure{std::string(reinterpret_cast<const char*>(message)) + " at offset " + std::to_string(errorOffset)};
    }
    auto compiled = std::make_shared<Compiled>();
    compiled->pattern = std::string(pattern);
    compiled->code = code;
    compiled->jit = pcre2_jit_compile(code, PCRE2_JIT_COMPLETE) == 0;
    std::uint32_t captureCount = 0;
    pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &captureCount);
    compiled->captures = captureCount;
    return Regex(std::move(compiled));
}

Regex Regex::builtIn(std::string_view pattern, unsigned options) {
    auto compiled = compile(pattern, options);
    if (!compiled) {
        std::fprintf(stderr, "Invalid built-in pattern %.*s: %s\n", static_cast<int>(pattern.size()), pattern.data(),
                     compiled.error().c_str());
        std::abort();
    }
    return std::move(compiled).value();
}

const std::string& Regex::pattern() const { return compiled_->pattern; }

std::size_t Regex::captureCount() const { return compiled_->captures; }

bool Regex::search(std::string_view subject) const { return firstMatch(subject).has_value(); }

std::optional<Match> Regex::firstMatch(std::string_view subject, std::size_t from) const {
    if (from > subject.size() || !isValidUtf8(subject)) return std::nullopt;
    // Never start inside a character: matching without the UTF check needs a character boundary.
    if (from < subject.size() && (static_cast<unsigned char>(subject[from]) & 0xC0) == 0x80) return std::nullopt;
    MatchData matchData(compiled_->code);
    const int result = matchAt(*compiled_, subject, from, PCRE2_NO_UTF_CHECK, matchData);
    if (result < 0) return std::nullopt;
    return makeMatch(subject, matchData, compiled_->captures);
}

std::vector<Match> Regex::allMatches(std::string_view subject) const {
    std::vector<Match> matches;
    scan(*compiled_, subject, [&matches](const Match& match) {
        matches.push_back(match);
        return true;
    });
    return matches;
}

void Regex::forEachMatch(std::string_view subject, const std::function<bool(const Match&)>& visit) const {
    scan(*compiled_, subject, visit);
}

std::string Regex::replaceAll(std::string_view subject, std::string_view replacement) const {
    std::string result;
    std::size_t copied = 0;
    scan(*compiled_, subject, [&](const Match& match) {
        result.append(subject.substr(copied, match.start() - copied));
        for (std::size_t i = 0; i < replacement.size(); ++i) {
            const char c = replacement[i];
            if (c == '\\' && i + 1 < replacement.size()) {
                result.push_back(replacement[++i]);
            } else if (c == '$' && i + 1 < replacement.size() && replacement[i + 1] >= '0' && replacement[i + 1] <= '9') {
                // ICU takes as many digits as still name an existing group.
                std::size_t group = static_cast<std::size_t>(replacement[++i] - '0');
                while (i + 1 < replacement.size() && replacement[i + 1] >= '0' && replacement[i + 1] <= '9') {
                    const std::size_t longer = group * 10 + static_cast<std::size_t>(replacement[i + 1] - '0');
                    if (longer > compiled_->captures) break;
                    group = longer;
                    ++i;
                }
                result.append(match.group(group));
            } else {
                result.push_back(c);
            }
        }
        copied = match.end();
        return true;
    });
    if (copied == 0 && result.empty()) return std::string(subject);
    result.append(subject.substr(copied));
    return result;
}

std::optional<std::int64_t> asciiInteger(std::string_view digits) {
    bool negative = false;
    if (!digits.empty() && digits.front() == '-') {
        negative = true;
        digits.remove_prefix(1);
    }
    if (digits.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        const int digit = c - '0';
        if (value > (std::numeric_limits<std::int64_t>::max() - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

std::string escapePattern(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '\\': case '^': case '$': case '.': case '|': case '?': case '*': case '+':
            case '(': case ')': case '[': case ']': case '{': case '}': case '-': case '#': case ' ':
                escaped.push_back('\\');
                break;
            default: break;
        }
        escaped.push_back(c);
    }
    return escaped;
}

}  // namespace quillmere::text
