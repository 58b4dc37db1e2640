#include "core/fetch/status/epoch_seconds.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace quillmere::StatusParser {

namespace {

// Milliseconds are counted in 64 bits; keep well inside them.
constexpr double largestSeconds = 9.0e15;

}  // namespace

Date distantPast() { return dateFromSeconds(distantPastSeconds); }

std::optional<Date> dateFromEpochSeconds(double seconds) {
    if (!std::isfinite(seconds) || std::fabs(seconds) > largestSeconds) return std::nullopt;
    return dateFromSeconds(seconds);
}

std::optional<double> decimalNumber(std::string_view text) {
    // from_chars takes a leading minus but not a plus.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string secondsText(double seconds) {
    std::array<char, 64> buffer{};
    const double magnitude = std::fabs(seconds);
    const bool exponent = std::isfinite(seconds) && seconds != 0 && (magnitude >= 1e16 || magnitude < 1e-4);
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), seconds,
                                            exponent ? std::chars_format::scientific : std::chars_format::fixed);
    if (error != std::errc()) return std::to_string(seconds);
    std::string text(buffer.data(), end);
    if (!exponent && std::isfinite(seconds) && text.find('.') == std::string::npos) text += ".0";
    return text;
}

}  // namespace quillmere::StatusParser
