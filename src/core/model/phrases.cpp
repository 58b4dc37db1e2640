#include "core/model/phrases.hpp"

#include <array>
#include <memory>

#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/rbnf.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include "core/model/text/unicode.hpp"

namespace quillmere::Phrases {
namespace {

constexpr std::string_view ellipsis = "\u2026";

}  // namespace

std::string formatted(Date date, const Calendar& calendar, std::string_view pattern) {
    UErrorCode status = U_ZERO_ERROR;
    const std::string& zoneName = calendar.timeZone();
    auto* zone = icu::TimeZone::createTimeZone(
        icu::UnicodeString::fromUTF8(icu::StringPiece(zoneName.data(), static_cast<int32_t>(zoneName.size()))));
    auto gregorian = std::make_unique<icu::GregorianCalendar>(zone, icu::Locale("en_GB"), status);
    gregorian->setGregorianChange(U_DATE_MIN, status);
    const auto patternText =
        icu::UnicodeString::fromUTF8(icu::StringPiece(pattern.data(), static_cast<int32_t>(pattern.size())));
    icu::SimpleDateFormat formatter(patternText, icu::Locale("en_GB"), status);
    if (U_FAILURE(status)) return {};
    formatter.adoptCalendar(gregorian.release());
    icu::UnicodeString text;
    formatter.format(static_cast<UDate>(date.time_since_epoch().count()), text);
    std::string result;
    text.toUTF8String(result);
    return result;
}

std::string list(const std::vector<std::string>& items) {
    std::vector<const std::string*> kept;
    for (const auto& item : items)
        if (!item.empty()) kept.push_back(&item);
    if (kept.empty()) return {};
    std::string joined = *kept.front();
    for (std::size_t i = 1; i < kept.size(); ++i) {
        joined += i + 1 == kept.size() ? " and " : ", ";
        joined += *kept[i];
    }
    return joined;
}

std::string day(Date date, Date now, const Calendar& calendar) {
    const bool sameYear = calendar.civilDay(date).year() == calendar.civilDay(now).year();
    return formatted(date, calendar, sameYear ? "d MMM" : "d MMM yyyy");
}

std::string dayAndMonth(Date date, const Calendar& calendar) { return formatted(date, calendar, "d MMMM"); }

std::string dayAndMonth(std::chrono::year_month_day day) {
    static constexpr std::array<std::string_view, 12> months{"January", "February", "March",     "April",
                                                             "May",     "June",     "July",      "August",
                                                             "September", "October", "November", "December"};
    if (!day.ok()) return {};
    std::string text = std::to_string(static_cast<unsigned>(day.day()));
    text += ' ';
    text += months[static_cast<unsigned>(day.month()) - 1];
    return text;
}

std::string longDay(Date date, const Calendar& calendar) { return formatted(date, calendar, "d MMMM yyyy"); }

std::string relative(Date date, Date now, const Calendar& calendar) {
    const long long d = calendar.daysBetween(now, date);
    if (d == -1) return "yesterday";
    if (d == 0) return "today";
    if (d == 1) return "tomorrow";
    if (d <= -2) return std::to_string(-d) + " days ago";
    if (d <= 13) return "in " + std::to_string(d) + " days";
    if (d <= 59) return "in " + std::to_string(d / 7) + " weeks";
    if (d <= 729) return "in " + std::to_string(d / 30) + " months";
    return "in " + std::to_string(d / 365) + " years";
}

std::string_view fullStopAfter(std::string_view text) {
    // Closing quotes and brackets stand after the stop that ends the sentence inside them.
    constexpr std::string_view closers[] = {"\u201D", "\u2019", "\"", "'", ")", "]", "\u00BB"};
    for (bool trimmed = true; trimmed;) {
        trimmed = false;
        for (const std::string_view closer : closers) {
            if (text.ends_with(closer)) {
                text.remove_suffix(closer.size());
                trimmed = true;
            }
        }
    }
    if (text.empty() || text.ends_with('.') || text.ends_with('!') || text.ends_with('?') ||
        text.ends_with("\u2026")) {
        return {};
    }
    return ".";
}

std::string clip(std::string_view text, int maximum) {
    const std::size_t most = maximum < 1 ? 1 : static_cast<std::size_t>(maximum);
    if (text::graphemePrefix(text, most).size() == text.size()) return std::string(text);
    std::string clipped(text::trimBlanks(text::graphemePrefix(text, most - 1)));
    clipped += ellipsis;
    return clipped;
}

std::string spelled(long long number) {
    std::string digits = std::to_string(number);
    if (number > 10) return digits;
    UErrorCode status = U_ZERO_ERROR;
    icu::RuleBasedNumberFormat formatter(icu::URBNF_SPELLOUT, icu::Locale("en_GB"), status);
    if (U_FAILURE(status)) return digits;
    icu::UnicodeString text;
    formatter.format(static_cast<int64_t>(number), text, status);
    if (U_FAILURE(status) || text.isEmpty()) return digits;
    std::string words;
    text.toUTF8String(words);
    return words;
}

}  // namespace quillmere::Phrases
