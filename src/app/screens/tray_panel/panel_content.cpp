#include "app/screens/tray_panel/panel_content.hpp"

#include <QDateTime>

#include "app/model/banner_rules.hpp"
#include "core/model/phrases.hpp"
#include "core/model/text/unicode.hpp"
#include "core/watch/lines/known_lines.hpp"
#include "core/watch/lines/open_lines.hpp"
#include "core/watch/overview/deadline_text.hpp"

namespace quillmere {

namespace {

std::vector<PanelRow> rowsOf(const std::vector<AttentionItem>& needs) {
    std::vector<PanelRow> rows;
    for (const AttentionItem& item : needs) {
        if (rows.size() == panelRowLimit) break;
        rows.push_back({item, item.level == Level::actNow ? "Now" : "This week"});
    }
    return rows;
}

std::vector<ComingUpLine> comingUpOf(const std::optional<Overview>& overview, Date now, const Calendar& calendar) {
    if (!overview) return {};
    std::vector<Deadline> upcoming;
    for (const Deadline& deadline : overview->deadlines) {
        if (deadline.date >= now) upcoming.push_back(deadline);
    }
    std::vector<ComingUpLine> lines;
    for (const Deadline& deadline : DeadlineText::merged(upcoming, false)) {
        if (lines.size() == panelComingUpLimit) break;
        std::string day = Phrases::day(deadline.date, now, calendar);
        if (deadline.renewsItself) day += " · renews itself";
        lines.push_back({DeadlineText::shortLine(deadline), std::move(day)});
    }
    return lines;
}

std::optional<std::string> quietUntilOf(const QuietHours& quiet, Date clock) {
    if (!quiet.contain(QDateTime::fromMSecsSinceEpoch(clock.time_since_epoch().count()))) return std::nullopt;
    return QStringLiteral("Quiet until %1:00").arg(quiet.to, 2, 10, QLatin1Char('0')).toStdString();
}

}  // namespace

std::string panelTitle(std::size_t needs, std::optional<Date> offlineSince, int servicesWatched,
                       int servicesUnchecked, int servicesNeverRead, std::optional<Date> now) {
    if (needs == 1) return "One thing needs you";
    if (needs > 1) return std::to_string(needs) + " things need you";
    if (offlineSince) return "No connection since " + (now ? clockText(*offlineSince, *now) : clockText(*offlineSince));
    // Only a service whose status page was read is called normal; with none to read, none is.
    if (servicesWatched <= 0) return "Quillmere reads no status page for your services";
    if (servicesUnchecked > 0 && servicesNeverRead >= servicesUnchecked) {
        return std::to_string(servicesUnchecked) + " of " + std::to_string(servicesWatched) +
               " services not checked yet";
    }
    if (servicesUnchecked > 0) {
        return text::upperFirst(KnownLines::unchecked(servicesNeverRead, servicesUnchecked - servicesNeverRead,
                                                      servicesWatched));
    }
    return "All " + std::to_string(servicesWatched) + " services normal";
}

std::string panelTitle(std::size_t needs, std::optional<Date> offlineSince, int servicesWatched,
                       int servicesUnchecked, int servicesNeverRead, const std::vector<std::string>& open,
                       std::optional<Date> now) {
    if (needs > 0 || offlineSince || open.empty()) {
        return panelTitle(needs, offlineSince, servicesWatched, servicesUnchecked, servicesNeverRead, now);
    }
    if (open.size() == 1) return open.front();
    return std::to_string(open.size()) + " incidents might be affecting your apps";
}

std::string panelUnchecked(const PanelInput& input, int services, int unchecked, int neverRead, bool titleSays) {
    std::string said;
    // The title says what isn't checked of the services only while nothing needs the user, no incident is open
    // for an app and the machine is online.
    if (!titleSays && unchecked > 0 && services > 0) {
        said = text::upperFirst(KnownLines::unchecked(neverRead, unchecked - neverRead, services)) + ".";
    }
    if (input.overview) {
        const std::string models = KnownLines::modelsNotChecked(input.overview->knowledge);
        if (!models.empty()) said += (said.empty() ? "" : " ") + models + ".";
    }
    return said;
}

PanelContent panelContent(const PanelInput& input, Date clock, const Calendar& calendar, const QuietHours& quiet) {
    PanelContent content;
    const std::optional<Date> offlineSince = input.overview ? input.overview->offlineSince : std::nullopt;
    // Before the first overview nothing is known of any service.
    const int unchecked = input.overview ? input.overview->servicesUnchecked : input.servicesWatched;
    const int neverRead = input.overview ? input.overview->servicesNeverRead : input.servicesWatched;
    // Counted among the services Quillmere reads a status page for: no other is called normal.
    const int services = input.overview ? input.overview->servicesWithStatus : input.servicesWatched;
    static const Catalogue noCatalogue;
    const auto open = input.overview ? OpenLines::titles(input.overview->incidents,
                                                         input.catalogue ? *input.catalogue : noCatalogue,
                                                         input.demoNow.value_or(clock))
                                     : std::vector<std::string>{};
    content.title = input.apps.empty() && services <= 0
                        ? std::string("No apps yet")
                        : panelTitle(input.needs.size(), offlineSince, services, unchecked, neverRead, open,
                                     input.demoNow.value_or(clock));
    const bool titleSays = input.needs.empty() && open.empty() && !(input.overview && input.overview->offlineSince);
    content.unchecked = panelUnchecked(input, services, unchecked, neverRead, titleSays);
    // As the sidebar's footer names it: a pass in which nothing answered read nothing to show.
    const std::optional<Date> lastRead = input.overview ? input.overview->lastRead : std::nullopt;
    content.lastPass = lastRead ? clockText(*lastRead, input.demoNow.value_or(clock)) : std::string();
    if (input.apps.size() == 1) {
        content.stripApp = input.apps.front();
        content.stripDimmed = input.banner && input.banner->kind == Banner::Kind::offline;
    }
    content.rows = rowsOf(input.needs);
    content.comingUp = comingUpOf(input.overview, input.demoNow.value_or(clock), calendar);
    content.quietUntil = quietUntilOf(quiet, clock);
    return content;
}

}  // namespace quillmere
