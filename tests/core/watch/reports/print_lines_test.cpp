/*
 * Checks Reports::printLines, which cuts Markdown into lines and types each as a title, heading,
 * list item with a depth, or plain text, stripping the marker from all but plain text.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/watch/reports/reports.hpp"

namespace quillmere {
namespace {

using Kind = PrintLine::Kind;

// Only "# " and "## " at the very start make a title or heading. An item is "- " after any leading
// spaces, its depth those spaces halved and rounded down, so three give 1 and four give 2; all
// else, table rows and blanks included, stays text whole.
TEST(PrintLines, TypesEachLineByItsMarkdownMarker) {
    const struct {
        const char* line;
        Kind kind;
        const char* text;
    } cases[] = {
        {"# Quillmere report", PrintLine::Title{}, "Quillmere report"},
        {"## Shop", PrintLine::Heading{}, "Shop"},
        {"### Shop", PrintLine::Text{}, "### Shop"},
        {"#Shop", PrintLine::Text{}, "#Shop"},
        {"- **5 services** watched", PrintLine::Item{0}, "**5 services** watched"},
        {" - one space", PrintLine::Item{0}, "one space"},
        {"  - two spaces", PrintLine::Item{1}, "two spaces"},
        {"   - three spaces", PrintLine::Item{1}, "three spaces"},
        {"    - four spaces", PrintLine::Item{2}, "four spaces"},
        {"- ", PrintLine::Item{0}, ""},
        {"-dash", PrintLine::Text{}, "-dash"},
        {"-", PrintLine::Text{}, "-"},
        {"  # not a title", PrintLine::Text{}, "  # not a title"},
        {"  ", PrintLine::Text{}, "  "},
        {"| Stripe | Calls | checkout |  |", PrintLine::Text{}, "| Stripe | Calls | checkout |  |"},
        {"", PrintLine::Text{}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Reports::printLines(c.line), (std::vector<PrintLine>{{c.kind, c.text}}));
    }
}

// Only LF splits: a trailing "\n\n" adds two empty lines, and the CR of CRLF stays in the item's
// text.
TEST(PrintLines, SplitsAtEveryLineFeedKeepingEmptyLines) {
    EXPECT_EQ(Reports::printLines("# Stack inventory\n\n"),
              (std::vector<PrintLine>{{PrintLine::Title{}, "Stack inventory"},
                                      {PrintLine::Text{}, ""},
                                      {PrintLine::Text{}, ""}}));
    EXPECT_EQ(Reports::printLines("## Shop\n- **Dates ahead**\n  - 15 Nov \u00B7 Apple\r\ntail"),
              (std::vector<PrintLine>{{PrintLine::Heading{}, "Shop"},
                                      {PrintLine::Item{0}, "**Dates ahead**"},
                                      {PrintLine::Item{1}, "15 Nov \u00B7 Apple\r"},
                                      {PrintLine::Text{}, "tail"}}));
}

}  // namespace
}  // namespace quillmere
