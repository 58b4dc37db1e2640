// What every fetched answer goes through before a reader sees it: the body's text decoding, the response's header
// lines, the politeness headers (Retry-After, Cache-Control, Date and Age) and the one reader of dates in outside
// text. The first byte picks which; the rest is the input.

#include <cmath>
#include <string>

#include "core/fetch/http/response_header_reader.hpp"
#include "core/fetch/http/text_decoding.hpp"
#include "core/fetch/polite/politeness.hpp"
#include "core/fetch/text/dates.hpp"
#include "support/day_text.hpp"
#include "support/fuzz_checks.hpp"

using namespace quillmere;

namespace {

void decodeBody(std::string_view input) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(input.data());
    const auto text = TextDecoding::decode({bytes, input.size()});
    fuzz::check(text::isValidUtf8(text), "a decoded body is valid UTF-8");
}

bool isLowerCase(std::string_view name) {
    return name.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string_view::npos;
}

void readHeaders(std::string_view input) {
    ResponseHeaderReader reader;
    while (!input.empty()) {
        const auto end = input.find('\n');
        reader.line(input.substr(0, end == std::string_view::npos ? input.size() : end + 1));
        input = end == std::string_view::npos ? std::string_view{} : input.substr(end + 1);
    }
    for (const auto& [name, value] : reader.take()) {
        fuzz::check(!name.empty() && isLowerCase(name), "header names are lower-cased");
        fuzz::check(value.find_first_of("\r\n") == std::string::npos, "header values hold no line ends");
        fuzz::check(text::isValidUtf8(value), "header values are valid UTF-8");
    }
}

void readPoliteness(std::string_view input) {
    if (const auto seconds = Politeness::retryAfter(input, fuzz::fuzzNow())) {
        fuzz::check(std::isfinite(*seconds), "Retry-After gives a finite number of seconds");
        const double delay = Politeness::errorDelay(3, seconds);
        fuzz::check(delay >= Politeness::backoffDelay(3) && delay <= Politeness::maxBackoff,
                    "an error's stay-away is at least the back-off and at most the cap");
    }
    if (const auto age = Politeness::maxAge(input)) {
        fuzz::check(std::isfinite(*age) && *age >= 0, "max-age is a finite count of seconds");
    }
    // A Date header and an Age header, split at the first line end.
    const auto end = input.find('\n');
    const auto date = input.substr(0, end);
    const auto held = end == std::string_view::npos ? std::optional<std::string_view>() : input.substr(end + 1);
    if (const auto sent = Politeness::serverTime(date, held)) {
        const auto written = Dates::parse(date);
        fuzz::check(written && *sent >= *written && timeBetween(*written, *sent) <= std::chrono::days(1),
                    "a server's time is its Date moved on by at most a day");
    }
}

void readDate(std::string_view input) {
    const auto date = Dates::parse(input);
    if (!date) return;
    // ISO 8601 texts may give years of more than four digits, as stored dates do; the day strings of years 1
    // to 9999 have the promised shape.
    if (*date >= *civilDate(1, 1, 1) && *date < *civilDate(10000, 1, 1)) {
        const auto day = Dates::dayString(*date);
        fuzz::check(fuzz::isDayText(day), "a read date's day is written yyyy-MM-dd");
        fuzz::check(Dates::day(day).has_value(), "a read date's day reads back");
    }
    fuzz::checkStableCoding(*date, "a read date encodes and reads back the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto input = fuzz::text(data, size);
    if (input.empty()) return 0;
    const auto rest = input.substr(1);
    switch (static_cast<unsigned char>(input[0]) % 4) {
        case 0: decodeBody(rest); break;
        case 1: readHeaders(rest); break;
        case 2: readPoliteness(rest); break;
        default: readDate(rest); break;
    }
    return 0;
}
