/*
 * Turns a PanelInput snapshot of the model into the texts of a PanelContent; panelContent is the
 * entry point and calls the helpers in a fixed order. It first works out shared facts: the offline
 * time, the service counts (taken from the overview, or before any overview from nothing-read
 * knowledge for each app), the moment to use (the sample's moment while set, otherwise the clock)
 * and the titles of open incidents. From these it builds the title, the note under it, the
 * last-pass time, the strip app, the rows, the coming-up lines and the quiet label. panelUnchecked
 * is told what panelTitle already says, so the same fact isn't said twice. Quiet hours alone
 * always read the real clock.
 */
#include "app/screens/tray_panel/panel_content.hpp"

#include <QDateTime>

#include "app/model/banner_rules.hpp"
#include "app/model/screen_reads.hpp"
#include "core/model/phrases.hpp"
#include "core/model/text/unicode.hpp"
#include "core/watch/lines/known_lines.hpp"
#include "core/watch/lines/open_lines.hpp"
#include "core/watch/overview/deadline_text.hpp"

namespace quillmere {

namespace {

// Keeps the first panelRowLimit (3) needs in order; actNow reads "Now" and every other level "This
// week". Five needs give three rows.
std::vector<PanelRow> rowsOf(const std::vector<AttentionItem>& needs) {
    std::vector<PanelRow> rows;
    for (const AttentionItem& item : needs) {
        if (rows.size() == panelRowLimit) break;
        rows.push_back({item, item.level == Level::actNow ? "Now" : "This week"});
    }
    return rows;
}

// With no overview there are no lines. Otherwise past deadlines are dropped, the rest merged
// through DeadlineText::merged, and the first panelComingUpLimit (4) kept.
std::vector<ComingUpLine> comingUpOf(const std::optional<Overview>& overview, Date now, const Calendar& calendar) {
    if (!overview) return {};
    std::vector<Deadline> upcoming;
    for (const Deadline& deadline : overview->deadlines) {
        // A deadline dated exactly now still counts as upcoming.
        if (deadline.date >= now) upcoming.push_back(deadline);
    }
    std::vector<ComingUpLine> lines;
    for (const Deadline& deadline : DeadlineText::merged(upcoming, false)) {
        if (lines.size() == panelComingUpLimit) break;
        std::string day = Phrases::day(deadline.date, now, calendar);
        // The note goes on the day text, so it shows in the right-hand column after the day.
        if (deadline.renewsItself) day += " · renews itself";
        lines.push_back({DeadlineText::asRead(deadline, now, calendar), std::move(day)});
    }
    return lines;
}

// Returns nothing outside quiet hours. The Date's count since the epoch is passed to QDateTime as
// milliseconds.
std::optional<std::string> quietUntilOf(const QuietHours& quiet, Date clock) {
    if (!quiet.contain(QDateTime::fromMSecsSinceEpoch(clock.time_since_epoch().count()))) return std::nullopt;
    // The end hour is padded to two digits: to = 8 gives "Quiet until 08:00".
    return QStringLiteral("Quiet until %1:00").arg(quiet.to, 2, 10, QLatin1Char('0')).toStdString();
}

}  // namespace

// Picks the first case that holds: needs, then offline, then open incidents, then what is known of
// the services. For example, no needs, online, two open titles and an empty counted give "2
// incidents might be affecting your apps".
std::string panelTitle(std::size_t needs, std::optional<Date> offlineSince, const KnownCounts& known,
                       const std::vector<std::string>& open, std::optional<Date> now, const Calendar& calendar,
                       const std::string& counted) {
    if (needs == 1) return "One thing needs you";
    if (needs > 1) return std::to_string(needs) + " things need you";
    // Without now, clockText gets only the offline moment.
    if (offlineSince) return "No connection since " + (now ? clockText(*offlineSince, *now) : clockText(*offlineSince));
    if (open.size() == 1) return open.front();
    if (open.size() > 1) {
        return counted.empty() ? std::to_string(open.size()) + " incidents might be affecting your apps" : counted;
    }
    // Only a service whose status page was read is called normal; with none to read, none is.
    const int services = known.withSource();
    if (services <= 0) return KnownLines::noStatusPage(KnownLines::Whose::your);
    // While none is read now, counted ("5 of 5 services not checked yet") rather than in the words of a sentence.
    const Date at = now.value_or(known.lastRead.value_or(Date{}));
    const auto state = KnownLines::unknownOf(known);
    if (state == KnownLines::Unknown::nothingRead || state == KnownLines::Unknown::readBefore) {
        return KnownLines::counted(known, at, calendar);
    }
    // Capitalises the first letter of the unchecked phrase, since it stands as the whole title.
    if (known.unchecked() > 0) return text::upperFirst(KnownLines::unchecked(known, at, calendar));
    return "All " + std::to_string(services) + " services normal";
}

// Collects up to three kinds of sentence, each ending in '.', and joins them with single spaces;
// it returns an empty string when nothing applies.
std::string panelUnchecked(const PanelInput& input, const KnownCounts& known, const std::vector<std::string>& open,
                           bool titleSaysOpen, bool titleSaysUnchecked, Date now, const Calendar& calendar) {
    std::vector<std::string> said;
    // A live incident stays said, whatever needs the user.
    if (!titleSaysOpen) {
        for (const std::string& title : open) said.push_back(title + ".");
    }
    // The unchecked count is said only when the title doesn't say it and some service has a
    // source.
    if (!titleSaysUnchecked && known.unchecked() > 0 && known.withSource() > 0) {
        said.push_back(text::upperFirst(KnownLines::unchecked(known, now, calendar)) + ".");
    }
    if (input.overview) {
        const std::string models = KnownLines::modelsNotChecked(input.overview->knowledge, now, calendar);
        if (!models.empty()) said.push_back(models + ".");
    }
    std::string joined;
    for (const std::string& one : said) joined += (joined.empty() ? "" : " ") + one;
    return joined;
}

PanelContent panelContent(const PanelInput& input, Date clock, const Calendar& calendar, const QuietHours& quiet) {
    PanelContent content;
    const std::optional<Date> offlineSince = input.overview ? input.overview->offlineSince : std::nullopt;
    // A static empty catalogue, so callees get a reference when the input carries none.
    static const Catalogue noCatalogue;
    // Before the first overview nothing is known of any service.
    std::vector<AppKnowledge> nothingYet;
    if (!input.overview) {
        for (const WatchedApp& app : input.apps) {
            // Nothing-read knowledge is stamped with the sample's moment while set, otherwise the
            // clock.
            nothingYet.push_back(Knowledge::nothingRead(app, input.catalogue ? *input.catalogue : noCatalogue,
                                                        input.demoNow.value_or(clock)));
        }
    }
    const KnownCounts known = Knowledge::counts(input.overview ? input.overview->knowledge : nothingYet);
    const Date now = input.demoNow.value_or(clock);
    const auto open = input.overview ? OpenLines::titles(input.overview->incidents,
                                                         input.catalogue ? *input.catalogue : noCatalogue, now)
                                     : std::vector<std::string>{};
    const std::string counted =
        input.overview ? OpenLines::counted(OpenLines::open(input.overview->incidents, now), "your apps", now) : "";
    // "No apps yet" only when there are no apps and no service with a source; otherwise panelTitle
    // chooses.
    content.title = input.apps.empty() && known.withSource() <= 0
                        ? std::string("No apps yet")
                        : panelTitle(input.needs.size(), offlineSince, known, open, now, calendar, counted);
    // With no needs and no offline time, the title speaks of incidents or services. Then the note
    // leaves out the open incidents, and when none are open it also leaves out the unchecked
    // count.
    const bool quietTitle = input.needs.empty() && !offlineSince;
    content.unchecked = panelUnchecked(input, known, open, quietTitle, quietTitle && open.empty(), now, calendar);
    // As the sidebar's footer names it: a pass in which nothing answered read nothing to show.
    const std::optional<Date> lastRead = input.overview ? input.overview->lastRead : std::nullopt;
    // Empty while the overview has no last read; with one, the time is written relative to the
    // sample's moment or the clock.
    content.lastPass = lastRead ? clockText(*lastRead, input.demoNow.value_or(clock)) : std::string();
    // The strip appears only when exactly one app is watched, and is dimmed only under an offline
    // banner.
    if (input.apps.size() == 1) {
        content.stripApp = input.apps.front();
        content.stripDimmed = input.banner && input.banner->kind == Banner::Kind::offline;
    }
    content.rows = rowsOf(input.needs);
    content.comingUp = comingUpOf(input.overview, input.demoNow.value_or(clock), calendar);
    // The unread note is worked out only when some line is coming up, so it is empty otherwise.
    if (!content.comingUp.empty())
        content.comingUpUnread =
            KnownLines::datesUnread(ScreenReads::datesRead(input.overview, input.apps), now, calendar);
    // Uses the real clock even while a sample moment is set.
    content.quietUntil = quietUntilOf(quiet, clock);
    return content;
}

}  // namespace quillmere
