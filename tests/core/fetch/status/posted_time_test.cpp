/*
 * Checks StatusParser::postedTime, which reads the time line a hosted status page prints for an
 * update into a UTC Date and takes the year from the publication time it is given. The line holds
 * a month, a day and a 24-hour time in marked-up var elements, then a zone. Each case pairs a line
 * and a publication time with the expected Date, or with nullopt when the line must be refused.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/fetch/status/posted_time.hpp"
#include "core/fetch/status/status_fixtures.hpp"

namespace quillmere {
namespace {

using test_support::utc;

// Builds the marked-up form with the zone one space after the time element, so an empty zone
// leaves the line ending in a space. A padded day such as " 7" is passed through as the page
// writes it.
std::string line(const std::string& month, const std::string& day, const std::string& time, const std::string& zone) {
    return month + " <var data-var='date'>" + day + "</var>, <var data-var='time'>" + time + "</var> " + zone;
}

TEST(PostedTime, ReadsTheTimeLinesHostedStatusPagesWrite) {
    struct Case {
        std::string timeLine;
        Date published;
        std::optional<Date> expected;
    };
    // Zones shift to UTC: 16:30 CEST becomes 14:30, and 02:30 AEST on the 29th becomes 16:30 on
    // the 28th. The two Apr 29 UTC cases bracket the allowed lead. A time 22h59m past this
    // publication stays in 2024, while one 24h59m past falls back to 2023.
    const Date published = utc(2024, 4, 28, 18, 0, 41);
    // Zones are read as names or as +HH, ±HHMM and ±HH:MM offsets; a one-digit offset and a
    // 24-hour offset are refused. Feb 29 against a 2023 publication is refused rather than moved
    // to some other leap year.
    const Case cases[] = {
        {line("Apr", "28", "16:30", "UTC"), published, utc(2024, 4, 28, 16, 30)},
        {line("Apr", " 7", "09:05", "UTC"), published, utc(2024, 4, 7, 9, 5)},
        {"Apr 28, 16:30 UTC", published, utc(2024, 4, 28, 16, 30)},
        {line("April", "28", "9:30", "utc"), published, utc(2024, 4, 28, 9, 30)},
        {line("Apr", "28", "16:30", "CEST"), published, utc(2024, 4, 28, 14, 30)},
        {line("Apr", "28", "09:30", "PDT"), published, utc(2024, 4, 28, 16, 30)},
        {line("Apr", "28", "20:30", "IST"), published, utc(2024, 4, 28, 15, 0)},
        {line("Apr", "29", "02:30", "AEST"), published, utc(2024, 4, 28, 16, 30)},
        {line("Apr", "28", "23:30", "+08"), published, utc(2024, 4, 28, 15, 30)},
        {line("Apr", "28", "13:00", "-0330"), published, utc(2024, 4, 28, 16, 30)},
        {line("Apr", "28", "22:00", "+05:30"), published, utc(2024, 4, 28, 16, 30)},
        // A month after the publication's belongs to the year before; a zone ahead of UTC can put the
        // newest update in the next year while the publication, in UTC, is still in the old one.
        {line("Dec", "30", "21:15", "UTC"), utc(2025, 1, 2, 9), utc(2024, 12, 30, 21, 15)},
        {line("Jan", " 1", "00:30", "CET"), utc(2024, 12, 31, 23, 30, 12), utc(2024, 12, 31, 23, 30)},
        {line("Feb", "29", "10:00", "UTC"), utc(2025, 1, 10), utc(2024, 2, 29, 10)},
        {line("Apr", "29", "17:00", "UTC"), published, utc(2024, 4, 29, 17)},
        {line("Apr", "29", "19:00", "UTC"), published, utc(2023, 4, 29, 19)},
        // Nothing else reads.
        {line("Apr", "28", "16:30", ""), published, std::nullopt},
        {line("Apr", "28", "16:30", "XYZ"), published, std::nullopt},
        {line("Apr", "28", "16:30", "+8"), published, std::nullopt},
        {line("Apr", "28", "16:30", "+2400"), published, std::nullopt},
        {line("Apr", "28", "24:00", "UTC"), published, std::nullopt},
        {line("Apr", "28", "16:3", "UTC"), published, std::nullopt},
        {line("Apr", "28", "4:30 PM", "UTC"), published, std::nullopt},
        {line("Apr", "31", "16:30", "UTC"), published, std::nullopt},
        {line("Feb", "29", "10:00", "UTC"), utc(2023, 3, 1), std::nullopt},
        {line("Apl", "28", "16:30", "UTC"), published, std::nullopt},
        {line("Apr", "128", "16:30", "UTC"), published, std::nullopt},
        {"Apr <var data-var='date'>28</var>, <var data-var='time'>14:00</var> - <var data-var='time'>16:30</var> UTC", published,
         std::nullopt},
        {"", published, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timeLine);
        EXPECT_EQ(StatusParser::postedTime(c.timeLine, c.published), c.expected);
    }
}

}  // namespace
}  // namespace quillmere
