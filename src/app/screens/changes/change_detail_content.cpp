/*
 * Works out every string and flag the change detail shows from a ChangeGroup. changeDetailContent
 * is the entry point: verdictParts picks the quote, the reason and the code locations by which
 * verdict alternative the group holds, and the small formatters build the heading, the line under
 * it, the found-in line and the button titles. The summary block is filled only for groups marked
 * for you. shownCode and fallbackLine serve the code cards, and demoLines reads sample code.
 */
#include "app/screens/changes/change_detail_content.hpp"

#include <algorithm>
#include <variant>

#include "app/screens/pieces/outside_link.hpp"
#include "core/model/sem_ver.hpp"
#include "core/model/phrases.hpp"
#include "core/watch/sample/demo.hpp"

namespace quillmere {

namespace {

// A middle dot with a space on each side, placed between parts of a line.
constexpr const char* dot = " \u00B7 ";

// The verdict-dependent parts: breaks-you fills quote, cards and symbol; needs-a-look fills the
// quote and the reason; doesn't-touch fills the reason alone; any other alternative leaves all of
// them empty.
struct VerdictParts {
    std::optional<std::string> quote;
    std::optional<std::string> reason;
    bool reasonAlone = false;
    std::vector<CodeLocation> cards;
    std::string symbol;
};

VerdictParts verdictParts(const ChangeGroup& group) {
    VerdictParts parts;
    const ChangeAssessment& lead = group.lead();
    if (const auto* breaks = std::get_if<ChangeVerdict::BreaksYou>(&group.verdict.value)) {
        parts.quote = breaks->quote;
        // Caps the cards at codeCardsShown: five locations give the first three.
        const auto shown = std::min(breaks->at.size(), codeCardsShown);
        parts.cards.assign(breaks->at.begin(), breaks->at.begin() + static_cast<std::ptrdiff_t>(shown));
        parts.symbol = breaks->symbol;
    } else if (const auto* look = std::get_if<ChangeVerdict::NeedsLook>(&group.verdict.value)) {
        // The needs-a-look quote is the lead release's first quote, taken only when it has one.
        if (!lead.quotes.empty()) parts.quote = lead.quotes.front();
        parts.reason = look->reason;
    } else if (const auto* untouched = std::get_if<ChangeVerdict::DoesntTouch>(&group.verdict.value)) {
        parts.reason = untouched->reason;
        parts.reasonAlone = true;
    }
    return parts;
}

}  // namespace

std::string changeHeading(const ChangeGroup& group) {
    // Current 3.1.0 and latest 4.0.0 give "stripe 3.1.0 → 4.0.0"; equal versions or a missing one
    // give the title alone.
    if (group.current && group.latest && *group.current != *group.latest)
        return group.title + " " + *group.current + " \u2192 " + *group.latest;
    return group.title;
}

std::string changeSub(const ChangeGroup& group, Date now, const Calendar& calendar) {
    std::string sub = group.app + dot;
    // Releases none of which is above the version in use are not "between" it and anything.
    const bool noneAbove = group.current && SemVer::parse(*group.current) && !group.latest;
    // Three releases with a known latest give "read (3)".
    if (group.releases.size() >= 2 && !noneAbove)
        return sub + "every release between your version and the latest, read (" +
               std::to_string(group.releases.size()) + ")";
    // An undated lead leaves the sub ending in the separator.
    if (const auto& date = group.lead().change.date) sub += Phrases::day(*date, now, calendar);
    return sub;
}

std::string foundIn(const ChangeAssessment& release, Date now, const Calendar& calendar) {
    std::string line = "Found word for word in " + release.change.title;
    if (release.change.date) line += dot + Phrases::day(*release.change.date, now, calendar);
    return line;
}

std::string fallbackLine(const CodeLocation& at, const std::string& symbol) {
    return "Line " + std::to_string(at.line) + dot + "`" + symbol + "`";
}

std::vector<std::string> shownCode(const std::vector<std::string>& lines) {
    std::vector<std::string> shown;
    shown.reserve(lines.size());
    // npos until a non-blank line is seen; blank lines never count toward the shared indent.
    std::size_t shared = std::string::npos;
    for (const std::string& line : lines) {
        // Leading tabs become four spaces; the rest of the line stays as written.
        std::string indent;
        std::size_t at = 0;
        // Only leading blanks are counted and expanded; a tab further in stays as it is.
        for (; at < line.size() && (line[at] == ' ' || line[at] == '\t'); ++at) indent += line[at] == '\t' ? "    " : " ";
        const auto last = line.find_last_not_of(" \t\r");
        // Either the line is empty or it holds only blanks; it becomes an empty line.
        if (last == std::string::npos || last < at) {
            shown.emplace_back();
            continue;
        }
        // E.g. a tab line and a two-space line give indents 4 and 2, so shared is 2: "\tfoo"
        // becomes "  foo" and "  bar" becomes "bar".
        shared = std::min(shared, indent.size());
        shown.push_back(indent + line.substr(at, last - at + 1));
    }
    if (shared == std::string::npos) return shown;
    // Each non-empty line has at least the shared indent, so erasing it never cuts into text.
    for (std::string& line : shown)
        if (!line.empty()) line.erase(0, shared);
    return shown;
}

std::string openTitle(const CodeLocation& at) {
    const auto slash = at.file.rfind('/');
    // "src/routes/webhooks.ts" gives "webhooks.ts"; a path without a slash is used whole.
    const std::string name = slash == std::string::npos ? at.file : at.file.substr(slash + 1);
    return "Open " + name + " at line " + std::to_string(at.line);
}

std::string notesTitle(const ChangeGroup& group) {
    if (group.releases.size() < 2) return "Read the notes";
    return "Read the " + group.lead().change.version.value_or("latest") + " notes";
}

std::vector<NumberedLine> demoLines(const std::string& app, const CodeLocation& at) {
    const auto& code = Demo::code();
    const auto files = code.find(app);
    if (files == code.end()) return {};
    const auto file = files->second.find(at.file);
    if (file == files->second.end()) return {};
    // Looks up the app and then the file in the sample code; no lines when either is missing.
    return numberedLines(file->second, at.line, 1);
}

ChangeDetailContent changeDetailContent(const ChangeGroup& group, Date now, const Calendar& calendar,
                                        const std::optional<std::string>& summary, bool summariesAvailable) {
    const ChangeAssessment& lead = group.lead();
    VerdictParts parts = verdictParts(group);
    ChangeDetailContent content;
    content.chip = std::string(group.verdict.word());
    // Amber follows isForYou, the same test that gates the summary block.
    content.amber = group.isForYou();
    content.heading = changeHeading(group);
    content.sub = changeSub(group, now, calendar);
    content.quote = std::move(parts.quote);
    // The found-in line is written only when there is a quote, else it stays empty.
    if (content.quote) content.foundIn = foundIn(lead, now, calendar);
    content.reason = std::move(parts.reason);
    content.reasonAlone = parts.reasonAlone;
    content.cards = std::move(parts.cards);
    content.symbol = std::move(parts.symbol);
    // A stored summary wins; with none, the missing sentence shows only when summaries are
    // unavailable and the lead has quotes, so an available summary not yet written shows nothing.
    if (group.isForYou()) {
        if (summary) {
            content.summaryHeading = "Summary \u00B7 written on this computer from the quote above";
            content.summary = summary;
        } else if (!summariesAvailable && !lead.quotes.empty()) {
            content.summaryMissing =
                "Summaries need an on-device model. The quoted lines and your code are shown either way.";
        }
    }
    // Titled after the first card, the location the open button uses.
    if (!content.cards.empty()) content.openTitle = openTitle(content.cards.front());
    if (lead.change.url) {
        // Parsed strictly; an address that fails isOpenableWebAddress leaves notes empty and
        // notesTitle unset, so the link stays hidden.
        const QUrl address(QString::fromStdString(*lead.change.url), QUrl::StrictMode);
        if (isOpenableWebAddress(address)) {
            content.notes = address;
            content.notesTitle = notesTitle(group);
        }
    }
    return content;
}

}  // namespace quillmere
