#include "core/fetch/polite/politeness.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "core/fetch/text/dates.hpp"
#include "core/model/text/ascii.hpp"
#include "core/model/text/regex.hpp"

namespace quillmere::Politeness {
namespace {

// A decimal floating-point number covering the whole text: optional sign, digits with an optional
// fraction and exponent. Hexadecimal forms, "nan" and "inf" are refused, as is anything too large
// to be finite.
std::optional<double> finiteDecimal(std::string_view text) {
    std::string_view unsigned_ = text;
    bool negative = false;
    if (!unsigned_.empty() && (unsigned_.front() == '+' || unsigned_.front() == '-')) {
        negative = unsigned_.front() == '-';
        unsigned_.remove_prefix(1);
    }
    if (unsigned_.empty() || !(text::isASCIIDigit(unsigned_.front()) || unsigned_.front() == '.')) return std::nullopt;
    double value = 0;
    const auto* end = unsigned_.data() + unsigned_.size();
    const auto [stop, error] = std::from_chars(unsigned_.data(), end, value, std::chars_format::general);
    if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

const text::Regex& maxAgePattern() {
    static const text::Regex pattern = text::Regex::builtIn(R"(max-age=(\d+))");
    return pattern;
}

}  // namespace

double backoffDelay(std::int64_t failuresBefore) {
    double delay = backoffBase;
    for (std::int64_t step = 0; step < failuresBefore && delay < maxBackoff; ++step) delay *= 2;
    return std::min(delay, maxBackoff);
}

double errorDelay(std::int64_t failuresBefore, std::optional<double> retryAfterSeconds) {
    const double delay = backoffDelay(failuresBefore);
    if (!retryAfterSeconds) return delay;
    return std::max(delay, std::min(*retryAfterSeconds, maxBackoff));
}

std::optional<double> retryAfter(std::string_view header, Date clock) {
    if (const auto seconds = finiteDecimal(text::trimSpacesAndTabs(header))) return seconds;
    if (const auto date = Dates::parse(header)) return std::chrono::duration<double>(timeBetween(clock, *date)).count();
    return std::nullopt;
}

std::optional<Date> serverTime(std::optional<std::string_view> date, std::optional<std::string_view> age) {
    if (!date) return std::nullopt;
    const auto sent = Dates::parse(*date);
    if (!sent) return std::nullopt;
    const std::string_view digits = age ? text::trimSpacesAndTabs(*age) : std::string_view();
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), text::isASCIIDigit)) return sent;
    // A run of digits too long for a double still means "longer than a day".
    const double seconds = std::strtod(std::string(digits).c_str(), nullptr);
    const double held = std::isfinite(seconds) ? std::min(seconds, maxAgeCap) : maxAgeCap;
    return movedBy(*sent, std::chrono::milliseconds(static_cast<std::int64_t>(held * 1000)));
}

std::optional<double> maxAge(std::string_view cacheControl) {
    const auto match = maxAgePattern().firstMatch(cacheControl);
    if (!match) return std::nullopt;
    const auto digits = match->group(1);
    if (!std::all_of(digits.begin(), digits.end(), text::isASCIIDigit)) return std::nullopt;
    // A run of digits too long for a double still means "longer than a day".
    const double seconds = std::strtod(std::string(digits).c_str(), nullptr);
    return std::isfinite(seconds) ? seconds : std::numeric_limits<double>::max();
}

double effectiveInterval(const SourceState& state, double poll) {
    double interval = poll;
    if (state.lastSuccess && !state.hasValidators()) interval = std::max(interval, floorWithoutValidators);
    if (state.maxAge) interval = std::max(interval, std::min(*state.maxAge, maxAgeCap));
    return interval;
}

bool isDue(const SourceState& state, double poll, Date now) {
    if (!state.lastAttempt) return !(state.notBefore && *state.notBefore > now);
    // A record of an attempt "after now" was written while the clock ran ahead: its waits were counted from that
    // clock, so none of them holds the source back now that the clock is right.
    if (*state.lastAttempt > now) return true;
    if (state.notBefore && *state.notBefore > now) return false;
    const double since = std::chrono::duration<double>(now - *state.lastAttempt).count();
    return since >= effectiveInterval(state, poll) - dueSlack;
}

double pollsPerDay(const SourceState& state, double poll) {
    const double interval = effectiveInterval(state, poll);
    // A zero or negative interval means "as often as allowed".
    double polls = interval > 0 ? secondsPerDay / interval : std::numeric_limits<double>::infinity();
    if (state.hasValidators()) polls = std::min(polls, maxPollsPerDayWithValidators);
    return polls;
}

Date after(Date now, double seconds) {
    return now + std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::duration<double>(seconds));
}

}  // namespace quillmere::Politeness
