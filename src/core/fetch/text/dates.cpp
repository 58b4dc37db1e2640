#include "core/fetch/text/dates.hpp"

#include <array>

#include "core/model/text/ascii.hpp"
#include "core/model/text/unicode.hpp"

namespace quillmere::Dates {
namespace {

using namespace std::chrono;

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

constexpr std::array<std::string_view, 7> weekdayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> monthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

struct ZoneName {
    std::string_view name;
    int offsetMinutes;
};
constexpr std::array<ZoneName, 17> zoneNames{{
    {"GMT", 0},         {"UTC", 0},         {"UT", 0},          {"EST", -5 * 60},   {"EDT", -4 * 60},
    {"CST", -6 * 60},   {"CDT", -5 * 60},   {"MST", -7 * 60},   {"MDT", -6 * 60},   {"PST", -8 * 60},
    {"PDT", -7 * 60},   {"AKST", -9 * 60},  {"AKDT", -8 * 60},  {"HST", -10 * 60},  {"HDT", -9 * 60},
    {"AST", -4 * 60},   {"ADT", -3 * 60},
}};

// Zones that hosted status pages write beyond those of the mail-style forms. IST is India's.
constexpr std::array<ZoneName, 21> pageZoneNames{{
    {"WET", 0},      {"WEST", 60},    {"BST", 60},     {"CET", 60},     {"CEST", 120},   {"EET", 120},
    {"EEST", 180},   {"MSK", 180},    {"IST", 330},    {"WIB", 420},    {"SGT", 480},    {"HKT", 480},
    {"AWST", 480},   {"JST", 540},    {"KST", 540},    {"ACST", 570},   {"ACDT", 630},   {"AEST", 600},
    {"AEDT", 660},   {"NZST", 720},   {"NZDT", 780},
}};

template <std::size_t N>
std::optional<int> offsetOf(std::string_view name, const std::array<ZoneName, N>& zones) {
    for (const auto& zone : zones)
        if (text::equalsIgnoringASCIICase(name, zone.name)) return zone.offsetMinutes;
    return std::nullopt;
}

// The fields a fixed pattern fills in while reading.
struct Fields {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int offsetMinutes = 0;
};

// Reads a text from left to right; every read either consumes what it names or fails.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool atEnd() const { return at_ == text_.size(); }

    bool literal(char c) {
        if (at_ >= text_.size() || text_[at_] != c) return false;
        ++at_;
        return true;
    }

    // Between `fewest` and `most` ASCII digits, taking as many as there are.
    std::optional<int> number(std::size_t fewest, std::size_t most) {
        std::size_t count = 0;
        int value = 0;
        while (count < most && at_ + count < text_.size() && text::isASCIIDigit(text_[at_ + count])) {
            value = value * 10 + (text_[at_ + count] - '0');
            ++count;
        }
        if (count < fewest) return std::nullopt;
        // More digits than the field allows make the whole field wrong, not a shorter one.
        if (at_ + count < text_.size() && text::isASCIIDigit(text_[at_ + count])) return std::nullopt;
        at_ += count;
        return value;
    }

    // A run of ASCII letters.
    std::string_view word() {
        const std::size_t start = at_;
        while (at_ < text_.size() && isLetter(text_[at_])) ++at_;
        return text_.substr(start, at_ - start);
    }

    template <std::size_t N>
    std::optional<int> nameIndex(const std::array<std::string_view, N>& names) {
        const std::string_view read = word();
        for (std::size_t i = 0; i < N; ++i)
            if (text::equalsIgnoringASCIICase(read, names[i])) return static_cast<int>(i);
        return std::nullopt;
    }

    std::optional<int> zoneName() { return zoneOffsetMinutes(word()); }

    // "+HHMM" or "-HHMM", as minutes east of UTC.
    std::optional<int> numericOffset() {
        if (at_ >= text_.size() || (text_[at_] != '+' && text_[at_] != '-')) return std::nullopt;
        const int sign = text_[at_] == '-' ? -1 : 1;
        ++at_;
        const auto hhmm = number(4, 4);
        if (!hhmm || *hhmm / 100 > 23 || *hhmm % 100 > 59) return std::nullopt;
        return sign * (*hhmm / 100 * 60 + *hhmm % 100);
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

// Reads one field of a fixed pattern: `letter` repeated `count` times.
bool readField(Reader& reader, char letter, std::size_t count, Fields& fields) {
    auto store = [](std::optional<int> value, int& into) {
        if (value) into = *value;
        return value.has_value();
    };
    switch (letter) {
        case 'y': return count == 4 && store(reader.number(4, 4), fields.year);
        case 'M':
            if (count == 3) {
                const auto index = reader.nameIndex(monthNames);
                if (index) fields.month = *index + 1;
                return index.has_value();
            }
            return count == 2 && store(reader.number(2, 2), fields.month);
        case 'd':
            if (count == 1) return store(reader.number(1, 2), fields.day);
            return count == 2 && store(reader.number(2, 2), fields.day);
        case 'H': return count == 2 && store(reader.number(2, 2), fields.hour);
        case 'm': return count == 2 && store(reader.number(2, 2), fields.minute);
        case 's': return count == 2 && store(reader.number(2, 2), fields.second);
        case 'E': return count == 3 && reader.nameIndex(weekdayNames).has_value();
        case 'z': return count == 3 && store(reader.zoneName(), fields.offsetMinutes);
        case 'Z': return count == 1 && store(reader.numericOffset(), fields.offsetMinutes);
        default: return false;
    }
}

// Reads the whole text with a fixed date-field pattern: runs of one letter are fields, text in
// single quotes and every other character stand for themselves.
std::optional<Date> readPattern(std::string_view text, std::string_view pattern) {
    Reader reader(text);
    Fields fields;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (c == '\'') {
            const std::size_t close = pattern.find('\'', i + 1);
            if (close == std::string_view::npos) return std::nullopt;
            for (std::size_t j = i + 1; j < close; ++j)
                if (!reader.literal(pattern[j])) return std::nullopt;
            i = close + 1;
        } else if (isLetter(c)) {
            std::size_t count = 1;
            while (i + count < pattern.size() && pattern[i + count] == c) ++count;
            if (!readField(reader, c, count, fields)) return std::nullopt;
            i += count;
        } else {
            if (!reader.literal(c)) return std::nullopt;
            ++i;
        }
    }
    if (!reader.atEnd()) return std::nullopt;
    const auto local = civilDate(fields.year, fields.month, fields.day, fields.hour, fields.minute, fields.second);
    if (!local) return std::nullopt;
    return *local - minutes(fields.offsetMinutes);
}

constexpr std::array<std::string_view, 6> fixedPatterns{
    "EEE, dd MMM yyyy HH:mm:ss zzz", "EEE, dd MMM yyyy HH:mm:ss Z", "EEE, d MMM yyyy HH:mm:ss Z",
    "EEE, d MMM yyyy HH:mm:ss zzz",  "dd MMM yyyy HH:mm:ss Z",      "yyyy-MM-dd'T'HH:mm:ssZ",
};
constexpr std::string_view dayPattern = "yyyy-MM-dd";

// "yyyy-MM-ddTHH:mm:ss" with "Z", "+HH:MM" or "+HHMM", or with no zone at all, which is read as UTC:
// feeds write "2018-07-19T17:54:25" and mean the time their server keeps.
std::optional<Date> readISO(std::string_view text) {
    constexpr std::size_t withoutZone = 19;
    if (text.size() != withoutZone) return parseISO8601(text);
    std::string utc(text);
    utc += 'Z';
    return parseISO8601(utc);
}

// "yyyy-MM-ddTHH:mm:ss.fff" followed by "Z", "+HH:MM", "+HHMM" or no zone (UTC); any number of
// fraction digits, kept to the millisecond.
std::optional<Date> readISOWithFraction(std::string_view text) {
    constexpr std::size_t fractionAt = 19;
    if (text.size() <= fractionAt + 1 || text[fractionAt] != '.') return std::nullopt;
    std::size_t end = fractionAt + 1;
    long long millis = 0;
    int scale = 100;
    while (end < text.size() && text::isASCIIDigit(text[end])) {
        millis += (text[end] - '0') * scale;
        scale /= 10;
        ++end;
    }
    if (end == fractionAt + 1) return std::nullopt;
    std::string whole(text.substr(0, fractionAt));
    whole += text.substr(end);
    const auto date = readISO(whole);
    if (!date) return std::nullopt;
    return *date + milliseconds(millis);
}

}  // namespace

std::optional<Date> parse(std::string_view text) {
    const std::string_view trimmed = text::trimWhitespace(text);
    if (auto date = readISOWithFraction(trimmed)) return date;
    if (auto date = readISO(trimmed)) return date;
    for (const auto pattern : fixedPatterns)
        if (auto date = readPattern(trimmed, pattern)) return date;
    return day(trimmed);
}

std::optional<int> zoneOffsetMinutes(std::string_view name) { return offsetOf(name, zoneNames); }

std::optional<int> pageZoneOffsetMinutes(std::string_view name) {
    if (auto offset = offsetOf(name, zoneNames)) return offset;
    return offsetOf(name, pageZoneNames);
}

std::string dayString(Date date) {
    // The day part of the stored form, which is right for every year a date can hold.
    const std::string stored = iso8601(date);
    return stored.substr(0, stored.find('T'));
}

std::optional<Date> day(std::string_view text) {
    const auto midnight = readPattern(text, dayPattern);
    if (!midnight) return std::nullopt;
    return *midnight + hours(12);
}

}  // namespace quillmere::Dates
