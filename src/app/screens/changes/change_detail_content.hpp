#pragma once

// What the detail of one change group shows, worked out from the group and the model's values: the verdict chip,
// the heading and the line under it, the quoted release line, where the app's code meets it, the summary block and
// the two ways out.
//
//     a breaking group of three releases, 3.1.0 -> 4.0.0          -> "stripe 3.1.0 → 4.0.0",
//                                                                    "Shop · every release between your version
//                                                                     and the latest, read (3)", "Read the 4.0.0 notes"
//     one undated release                                          -> "Shop · "
//     its first location src/routes/webhooks.ts:10                 -> "Open webhooks.ts at line 10"
//     a location with no lines to show                             -> "Line 10 · `Stripe.constructEvent`"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QUrl>

#include "app/platform/repos/numbered_lines.hpp"
#include "core/model/calendar.hpp"
#include "core/model/date.hpp"
#include "core/model/stack/code_location.hpp"
#include "core/watch/overview/change_group.hpp"

namespace quillmere {

// At most this many code locations get a card.
inline constexpr std::size_t codeCardsShown = 3;

struct ChangeDetailContent {
    std::string chip;
    // Breaks you and needs a look.
    bool amber = false;
    std::string heading;
    std::string sub;
    // The release's line that matters, as stored, with where it was found.
    std::optional<std::string> quote;
    std::string foundIn;
    // The verdict's reason: under the quote for needs a look, alone and larger for doesn't touch you.
    std::optional<std::string> reason;
    bool reasonAlone = false;
    // Where the app's code meets a breaking release: the first locations, and the symbol used there.
    std::vector<CodeLocation> cards;
    std::string symbol;
    // The summary and its heading, or the sentence that says why there is none.
    std::optional<std::string> summaryHeading;
    std::optional<std::string> summary;
    std::optional<std::string> summaryMissing;
    std::optional<std::string> openTitle;
    std::optional<std::string> notesTitle;
    // An http or https address with a host; no link otherwise.
    QUrl notes;

    friend bool operator==(const ChangeDetailContent&, const ChangeDetailContent&) = default;
};

// The group's title, and " current → latest" when both are known and differ.
std::string changeHeading(const ChangeGroup& group);

// The app's name and " · ", then the lead release's day (nothing when it has none), or for two releases or more
// how many were read.
std::string changeSub(const ChangeGroup& group, Date now, const Calendar& calendar);

// "Found word for word in <title>", and " · <day>" when the release is dated.
std::string foundIn(const ChangeAssessment& release, Date now, const Calendar& calendar);

// "Line 10 · `symbol`": a card's line when no code lines can be shown.
std::string fallbackLine(const CodeLocation& at, const std::string& symbol);

// Code lines as a card shows them: the indentation they all share taken off and the rest kept, so that a line
// continuing the one above stays indented under it; a tab counts as four spaces, and trailing blanks go.
//
//     {"  const event = env.LOCAL", "    ? a(payload)"} -> {"const event = env.LOCAL", "  ? a(payload)"}
std::vector<std::string> shownCode(const std::vector<std::string>& lines);

// "Open <the file's last path component> at line N".
std::string openTitle(const CodeLocation& at);

// "Read the notes" for one release, else "Read the <lead version, or latest> notes".
std::string notesTitle(const ChangeGroup& group);

// The lines from line - 1 to line + 1 around the location in the sample's code of the app; none when the sample
// has no such file or the location lies more than one line past its end.
std::vector<NumberedLine> demoLines(const std::string& app, const CodeLocation& at);

// `summary` is the stored on-device summary of the group, if any.
ChangeDetailContent changeDetailContent(const ChangeGroup& group, Date now, const Calendar& calendar,
                                        const std::optional<std::string>& summary, bool summariesAvailable);

}  // namespace quillmere
