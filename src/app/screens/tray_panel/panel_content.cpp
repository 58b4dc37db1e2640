#include "app/screens/tray_panel/panel_content.hpp"

#include <QDateTime>

#include "app/model/banner_rules.hpp"
#include "core/model/phrases.hpp"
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
                       int servicesUnchecked, int servicesNeverRead) {
    if (needs == 1) return "One thing needs you";
    if (needs > 1) return std::to_string(needs) + " things need you";
    if (offlineSince) return "No connection since " + clockText(*offlineSince);
    // A service whose status couldn't be read is not known to be normal.
    if (servicesUnchecked > 0 && servicesNeverRead >= servicesUnchecked) {
        return std::to_string(servicesUnchecked) + " of " + std::to_string(servicesWatched) +
               " services not checked yet";
    }
    if (servicesUnchecked > 0) {
        return std::to_string(servicesUnchecked) + " of " + std::to_string(servicesWatched) +
               " services couldn't be checked";
    }
    return "All " + std::to_string(servicesWatched) + " services normal";
}

std::string panelTitle(std::size_t needs, std::optional<Date> offlineSince, int servicesWatched,
                       int servicesUnchecked, int servicesNeverRead, const std::vector<std::string>& open) {
    if (needs > 0 || offlineSince || open.empty()) {
        return panelTitle(needs, offlineSince, servicesWatched, servicesUnchecked, servicesNeverRead);
    }
    if (open.size() == 1) return open.front();
    return std::to_string(open.size()) + " incidents might be affecting your apps";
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
    content.title = panelTitle(input.needs.size(), offlineSince, services, unchecked, neverRead, open);
    content.lastPass = input.lastTick ? clockText(*input.lastTick) : std::string();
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
