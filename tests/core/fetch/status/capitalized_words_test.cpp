/*
 * Checks StatusParser::capitalizedWords on words split by whitespace. Each word's first letter is
 * upper-cased and its later letters lower-cased, while whitespace, underscores, digits and
 * punctuation pass through unchanged.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/fetch/status/status_helpers.hpp"

namespace quillmere {
namespace {

TEST(CapitalizedWords, UpperCasesTheFirstLetterOfEachWordAndLowerCasesTheRest) {
    struct Case {
        std::string in;
        std::string out;
    };
    // Letters outside ASCII count too: é becomes É, and a leading ß becomes Ss.
    const Case cases[] = {
        {"in progress", "In Progress"},
        {"RESOLVED", "Resolved"},
        {"SERVICE_DISRUPTION", "Service_disruption"},
        {"  two\tspaced\nwords ", "  Two\tSpaced\nWords "},
        {"", ""},
        {"éCLAIR ßig", "Éclair Ssig"},
        // What stands before a word's first letter is kept; the letter is upper-cased.
        {"3rd update", "3Rd Update"},
        {"(BETA) 2ND", "(Beta) 2Nd"},
        {"-- 42 ...", "-- 42 ..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(StatusParser::capitalizedWords(c.in), c.out);
    }
}

}  // namespace
}  // namespace quillmere
