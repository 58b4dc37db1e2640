// States a user reaches after some days, read the way the screens read them: the overview built from a saved watch
// state, then every screen's content over it. Nothing is called normal, quiet or unaffected over a status page or a
// day that was not read, and one incident gets one verdict wherever it is named.
//
//     S1 only release sources answered, every status page failing
//     S2 status pages read until 20 days ago and failing since, an incident that affected Shop 2 days ago
//     S3 the same without the incident
//     S4 an app of technologies only
//     S5 everything read, a live GitHub incident on Actions, might have, not customer-facing
//     S6 everything read, a live Supabase incident naming no component, might have
//     S7 everything read until 20 days ago, offline since
//     S8 a first run offline, with only Vercel read before the network went

#include <algorithm>
#include <cctype>
#include <set>
#include <regex>
#include <random>
#include <map>
#include <cstdlib>
#include <cstdint>
#include <functional>
#include <sstream>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/model/banner_rules.hpp"
#include "app/model/screen_reads.hpp"
#include "app/platform/notification_content.hpp"
#include "app/screens/app_page/app_page_content.hpp"
#include "app/screens/calendar/calendar_content.hpp"
#include "app/screens/changes/changes_content.hpp"
#include "app/screens/history/history_content.hpp"
#include "app/screens/incident/incident_content.hpp"
#include "app/screens/needs/needs_content.hpp"
#include "app/screens/overview/overview_content.hpp"
#include "app/screens/overview/overview_inputs.hpp"
#include "app/screens/overview/quiet_content.hpp"
#include "app/screens/sidebar/sidebar_content.hpp"
#include "app/screens/tray_panel/panel_content.hpp"
#include "core/model/phrases.hpp"
#include "core/model/verdicts/incident_reach.hpp"
#include "core/model/text/unicode.hpp"
#include "core/watch/lines/known_lines.hpp"
#include "core/watch/lines/notices.hpp"
#include "core/watch/lines/open_lines.hpp"
#include "core/watch/overview/attention.hpp"
#include "core/watch/overview/kept_verdicts.hpp"
#include "core/watch/overview/overview_builder.hpp"
#include "core/watch/overview/strip.hpp"
#include "core/fetch/domain/domain_reader.hpp"
#include "core/watch/engine/read_marks.hpp"
#include "core/watch/ingest/ingest.hpp"
#include "core/watch/plan/watch_plan.hpp"
#include "core/watch/reports/reports.hpp"
#include "screens/app_page/page_fixture.hpp"
#include "support/report_sections.hpp"

namespace quillmere {
namespace {

using namespace std::chrono;
using testing::uses;
using testing::sectionOf;
using testing::touchingCounted;

// Wednesday 16 December 2026, 10:00 UTC.
const Date now = *civilDate(2026, 12, 16, 10, 0);

// A plain count of 24-hour days back from now, keeping now's time of day: daysAgo(2) is ten
// o'clock two days earlier, not that day's midnight.
Date daysAgo(int count) { return movedBy(now, -days(count)); }

// A web shop on Supabase for sign-in, Vercel, GitHub Actions to deploy and Next.js, which has no status page.
WatchedApp shop() {
    // Shop has four services, and Next.js among them is a technology with no status page. Every
    // count of Shop's services with a status page is therefore three while the watch count is
    // four, as in "Watching 4 services · 3 unchecked". The fixed id keeps states that are saved
    // and read again comparable.
    WatchedApp app;
    app.id = "5B0E3F1A-92C4-4D7E-8A61-3C2F9B7D0E14";
    app.name = "Shop";
    // The "sign-in" feature on Supabase is the words notices use, as in "sign-in may not work".
    // The other services carry no feature.
    app.stack.services = {uses(ServiceRef::vendor("supabase"), "sign-in"), uses(ServiceRef::vendor("vercel")),
                          uses(ServiceRef::product("github", "github-actions")),
                          uses(ServiceRef::technology("nextjs"))};
    return app;
}

// A status-page source is one whose role is Status or History. Release feeds, changelogs, readers
// and date pages are not, and statusSources and allBut split the plan with this test.
bool isStatus(const WatchedSource& source) {
    return std::holds_alternative<SourceRole::Status>(source.role.value) ||
           std::holds_alternative<SourceRole::History>(source.role.value);
}

// --- States built as the watch passes build them: each answer, failure, start and offline pass recorded through the
// engine's own functions, so that what every source's answers speak for is what a real run would leave.

using Pick = std::function<bool(const WatchedSource&)>;

// Picks every source in the plan.
bool everySource(const WatchedSource&) { return true; }

// The sources whose address names one of `names` ("supabase", "stripe", "vercel", "githubstatus", "paypal").
Pick addressNames(std::vector<std::string> names) {
    // Matches anywhere in a source's address. One name therefore picks every source of that vendor
    // whose address holds it: release and changelog sources as well as status pages.
    return [names = std::move(names)](const WatchedSource& source) {
        return std::any_of(names.begin(), names.end(),
                           [&source](const std::string& name) { return source.url.find(name) != std::string::npos; });
    };
}

// The pick form of isStatus, for use with answers, fails and allBut.
Pick statusSources() { return [](const WatchedSource& source) { return isStatus(source); }; }

// Negates a pick. A pick and its allBut split the plan into two disjoint parts, so two calls cover
// every source exactly once.
Pick allBut(Pick left) {
    return [left = std::move(left)](const WatchedSource& source) { return !left(source); };
}

// Every source `which` picks answers, with the body it gave before, at every pass from `from` through `to`, as
// often as it is asked. A history feed's first answer lists incidents back to `listed`, when given: its later,
// unchanged answers speak back as far.
void answers(WatchState& state, const std::vector<WatchedApp>& apps, Date from, Date to, const Pick& which,
             std::optional<Date> listed = std::nullopt) {
    // The sources are listed from the apps and the bundled catalogue, as a real pass lists them. A
    // change of plan or catalogue therefore changes every world here alike.
    const Catalogue& catalogue = Catalogue::bundled();
    for (const WatchedSource& source : WatchPlan::sources(apps, catalogue)) {
        if (!which(source)) continue;
        // Only a History source lists incidents, and only on the first answer of this call.
        const bool lists = listed && std::holds_alternative<SourceRole::History>(source.role.value);
        // Each source answers at its own poll interval, given in seconds.
        const auto step = seconds(static_cast<long long>(source.poll));
        // Steps by the poll interval but never past `to`, and once at `to` jumps one second past
        // it to end the loop. `to` is therefore always answered exactly once. With a 300-second
        // poll from 10:00 to 10:12 the answers fall at 10:00, 10:05, 10:10 and 10:12. When from
        // equals to, there is one answer.
        for (Date at = from; at <= to; at = at == to ? movedBy(to, seconds(1)) : std::min(movedBy(at, step), to)) {
            // The answer is noted before the unchanged body is folded in, so the ask is counted
            // even when the source stays failing.
            Knowledge::noteAnswer(state, source.url, at);
            foldUnchanged(state, catalogue, source, at);
            // A source still marked failing after the fold is not read: its open read stretch ends
            // and no read is noted. A failed source therefore starts reading again only through
            // answersWith, which clears the mark.
            if (state.failing.contains(source.url)) {
                ReadMarks::ended(state, source.url);
                continue;
            }
            Knowledge::noteRead(state, source.url, at);
            // The listed date goes only with the first answer. Later answers pass none and rely on
            // that first listing to speak back as far.
            ReadMarks::answered(state, source, lists && at == from, lists && at == from ? listed : std::nullopt, at,
                                source.poll);
        }
    }
    // Once every source has answered, the state is online with its last good pass and its tick at
    // `to`. Callers that build a gap afterwards move the tick themselves.
    state.offline = false;
    state.lastGood = to;
    state.lastTick = to;
}

// Every source `which` picks answers once at `at` with `body`, read as a pass reads a changed body.
void answersWith(WatchState& state, const std::vector<WatchedApp>& apps, Date at, const Pick& which,
                 std::string_view body) {
    // Unlike answers, this asks once with a given body that counts as changed, so the body is
    // parsed and judged by the source's role.
    const Catalogue& catalogue = Catalogue::bundled();
    for (const WatchedSource& source : WatchPlan::sources(apps, catalogue)) {
        if (!which(source)) continue;
        Knowledge::noteAnswer(state, source.url, at);
        // Clearing the failing mark first lets the new body alone decide. Ingestion marks the
        // source failing again when the body is not what its role reads, for example a challenge
        // page.
        state.failing.erase(source.url);
        // The date a history body lists back to is read from the body before it is ingested into
        // the state.
        const std::optional<Date> listed = listedFrom(readBody(source, catalogue, body, at), at);
        ingestBody(state, catalogue, source, body, at);
        if (state.failing.contains(source.url)) {
            ReadMarks::ended(state, source.url);
            continue;
        }
        Knowledge::noteRead(state, source.url, at);
        // A body read here always counts as a first answer, together with whatever date it listed.
        ReadMarks::answered(state, source, true, listed, at, source.poll);
    }
    // lastGood and lastTick move to `at`, but the offline flag is left as it was.
    state.lastGood = at;
    state.lastTick = at;
}

// Every source `which` picks fails at `at` while the machine is online.
void fails(WatchState& state, const std::vector<WatchedApp>& apps, Date at, const Pick& which) {
    // Each picked source ends its open read stretch, counts a failed ask and is marked failing
    // with an HTTP 503 text. lastGood is untouched, so the last read stays at the last real answer
    // and the screens say "not checked since" it.
    for (const WatchedSource& source : WatchPlan::sources(apps, Catalogue::bundled())) {
        if (!which(source)) continue;
        ReadMarks::ended(state, source.url);
        Knowledge::noteAskFailed(state, source.url);
        state.failing[source.url] = "HTTP 503";
    }
    state.lastTick = at;
}

// The program starts again (or the computer wakes): nothing was read while it was not running.
void programStarts(WatchState& state) { ReadMarks::endAll(state); }

// The machine found offline at `at`: nothing is read while it is.
void offlinePass(WatchState& state, Date at) {
    // Ends every open read stretch first, so nothing counts as read across the time the machine
    // was offline.
    ReadMarks::endAll(state);
    state.offline = true;
    state.lastTick = at;
}

// Which sources readState lets fail: none, only status pages, or all.
enum class Failing { nothing, statusPages, everything };

// Every source of the apps read from 30 days ago; those that `fail` have failed since 20 days ago, the others read
// on until now.
WatchState readState(const std::vector<WatchedApp>& apps, Failing fail) {
    // Timeline: every source answers from 30 to 20 days ago, with history feeds listing back 45
    // days. Ten minutes later the failing pick fails. From five minutes after the 20-day mark, the
    // sources outside that pick answer until now. With Failing::nothing the fail step picks
    // nothing and only moves the tick.
    WatchState state;
    // The pick is chosen once, so the fail step and allBut use the same one and no source is both
    // failed and answered.
    const Pick failing = fail == Failing::everything ? Pick(everySource)
                         : fail == Failing::statusPages ? statusSources()
                                                        : Pick([](const WatchedSource&) { return false; });
    answers(state, apps, daysAgo(30), daysAgo(20), everySource, daysAgo(45));
    fails(state, apps, movedBy(daysAgo(20), minutes(10)), failing);
    // With everything failing, nothing is left to read again.
    if (fail != Failing::everything) answers(state, apps, movedBy(daysAgo(20), minutes(5)), now, allBut(failing));
    // The tick is set to now in every case. With everything failing it would otherwise stay at the
    // moment of the failure, as if the program had stopped then.
    state.lastTick = now;
    return state;
}

// Incidents are minor. updated is the resolution time, or the start while live. A missing resolved
// leaves the incident live.
Incident incident(std::string id, std::string vendor, std::string title, std::vector<std::string> components,
                  Date started, std::optional<Date> resolved = std::nullopt) {
    Incident made;
    made.id = std::move(id);
    made.vendor = std::move(vendor);
    made.title = std::move(title);
    made.impact = Impact::minor;
    made.components = std::move(components);
    made.started = started;
    made.resolved = resolved;
    made.updated = resolved.value_or(started);
    return made;
}

// A state whose screens are read. The name shows in SCOPED_TRACE. The observations are the apps'
// own check signals, which can decide a verdict on their own.
struct World {
    const char* name;
    std::vector<WatchedApp> apps;
    WatchState state;
    std::vector<SideSignal> observations;
    // The moment the screens are read at.
    Date at = now;
};

// Forty minutes old and naming Actions. The expected verdict is might-have, not counted because it
// touches only code hosting.
World liveOnActions() {
    World world{"S5 a live GitHub incident on Actions, not customer-facing", {shop()}, {}, {}};
    world.state = readState(world.apps, Failing::nothing);
    world.state.incidents["gh1"] =
        incident("gh1", "github", "Delayed Actions runs", {"Actions"}, movedBy(now, -minutes(40)));
    return world;
}

// Names no component, so which part of Supabase is hit is unknown. It is not counted for that
// reason, although Shop uses Supabase for a customer-facing feature.
World liveNamingNothing() {
    World world{"S6 a live Supabase incident naming no component", {shop()}, {}, {}};
    world.state = readState(world.apps, Failing::nothing);
    world.state.incidents["sb1"] = incident("sb1", "supabase", "Degraded performance", {}, movedBy(now, -minutes(25)));
    return world;
}

// Status pages fail from 20 days ago, yet the incident is known and judged affecting through
// Shop's own failed check.
World statusFailingWithIncident() {
    World world{"S2 status pages failing for 20 days, an incident that affected Shop 2 days ago", {shop()}, {}, {}};
    world.state = readState(world.apps, Failing::statusPages);
    const Date started = daysAgo(2);
    const Date resolved = movedBy(started, hours(1));
    world.state.incidents["sb2"] = incident("sb2", "supabase", "Auth errors", {}, started, resolved);
    // Shop's check of Supabase failed from five to fifty minutes into the incident. This signal
    // alone makes the verdict affecting while the status page is unread.
    world.observations = {SideSignal{"Shop", ServiceRef::vendor("supabase"), SideSignal::Outcome::failed,
                                     movedBy(started, minutes(5)), movedBy(started, minutes(50)),
                                     "Quillmere's own check of Supabase failed 4 times"}};
    return world;
}

World statusFailing() {
    World world{"S3 status pages failing for 20 days, no incident", {shop()}, {}, {}};
    world.state = readState(world.apps, Failing::statusPages);
    return world;
}

World everythingFailing() {
    World world{"every source failing for 20 days", {shop()}, {}, {}};
    world.state = readState(world.apps, Failing::everything);
    return world;
}

// No status page ever answers: release sources read for thirty days, and status sources fail at
// now. All three of Shop's status-page services count as unchecked.
World releasesOnly() {
    World world{"S1 only release sources answered, every status page failing", {shop()}, {}, {}};
    answers(world.state, world.apps, daysAgo(30), now, allBut(statusSources()));
    // Failing at now with no earlier answer, so none of the status pages was ever read, while
    // release and date sources were.
    fails(world.state, world.apps, now, statusSources());
    return world;
}

// Two technologies and no status page. The expected words are "Watching 2 services" with no
// unchecked count, and each screen says no status page is read.
World technologiesOnly() {
    WatchedApp app = shop();
    app.stack.services = {uses(ServiceRef::technology("nextjs")), uses(ServiceRef::technology("postgres"))};
    World world{"S4 an app of technologies only", {app}, {}, {}};
    world.state = readState(world.apps, Failing::nothing);
    return world;
}

// There is no fail step: the sources simply stop with the offline pass at now, so the screens
// speak of the last read 20 days ago.
World offlineForWeeks() {
    World world{"S7 everything read until 20 days ago, offline since", {shop()}, {}, {}};
    answers(world.state, world.apps, daysAgo(30), daysAgo(20), everySource, daysAgo(45));
    offlinePass(world.state, now);
    return world;
}

// A first run. Vercel's status sources answer once, an hour ago, and then the machine is offline.
// The expected words count one service that couldn't be checked and two never checked, and only
// today is drawn partial.
World firstRunOffline() {
    World world{"S8 a first run offline, only Vercel read", {shop()}, {}, {}};
    const Date read = movedBy(now, -hours(1));
    // Both conditions are needed: "vercel" alone would also pick Vercel's release sources.
    answers(world.state, world.apps, read, read, [](const WatchedSource& source) {
        return isStatus(source) && source.url.find("vercel") != std::string::npos;
    });
    offlinePass(world.state, now);
    return world;
}

// Nothing was ever answered; the state only says offline, with a tick at now.
World neverOnline() {
    World world{"S9 a new profile that was never online", {shop()}, {}, {}};
    world.state.offline = true;
    world.state.lastTick = now;
    return world;
}


// A blog on Stripe for payments, with a headline status page that lists no past incidents, Vercel, and PayPal, whose
// status is an Atom feed of incidents; its domain gives dates.
WatchedApp blog() {
    // Blog's three services all have status pages, so its counts run "of 3", and its domain
    // supplies the certificate and renewal dates.
    WatchedApp app;
    app.id = "9C41D7E2-0B5A-4F3C-B8E6-2A7D5C1F3E90";
    app.name = "Blog";
    app.stack.services = {uses(ServiceRef::vendor("stripe"), "payments"), uses(ServiceRef::vendor("vercel")),
                          uses(ServiceRef::vendor("paypal"))};
    app.domains = {"blog.example.com"};
    return app;
}

// Both apps' domains read an hour ago, their certificates and registrations known.
void domainsRead(WatchState& state, const std::vector<WatchedApp>& apps) {
    // For each domain of each app, fills a report with fixed expiry dates and records it under the
    // domain's name.
    for (const WatchedApp& app : apps)
        for (const std::string& domain : app.domains) {
            DomainReport report;
            report.host = domain;
            // The apex is what follows the first dot: "blog.example.com" gives "example.com". A
            // name with no dot gives npos, and npos plus one wraps to zero, so the apex is then
            // the whole name.
            report.apex = domain.substr(domain.find('.') + 1);
            report.certificateExpires = *civilDate(2027, 2, 20);
            report.registrationExpires = *civilDate(2027, 9, 3);
            report.spf = "v=spf1 include:_spf.mail.example.net -all";
            report.dmarcPolicy = "reject";
            // Read an hour before now, so the dates count as read at the screens' moment.
            report.readAt = movedBy(now, -hours(1));
            state.domains[domain] = report;
        }
}

// Both apps, every source read for 30 days up to now, both domains read.
World bothRead(const char* name) {
    // Both apps with everything read for thirty days and both domains known. The later worlds
    // start from this and change one thing.
    World world{name, {shop(), blog()}, {}, {}};
    answers(world.state, world.apps, daysAgo(30), now, everySource, daysAgo(45));
    domainsRead(world.state, world.apps);
    return world;
}

// Stripe's and Supabase's sources read from 30 to 6 days ago, fail just after, and answer again
// from 2 days ago. Supabase's history feed lists 20 days back on its new first answer and covers
// the gap. Stripe's page does not, so the expected transcript draws Blog's gap days partial ("2 of
// 3 services checked") while Shop stays normal.
World gapThatEnded() {
    World world{"T1 Stripe's and Supabase's pages failed from 6 days ago until 2 days ago", {shop(), blog()}, {}, {}};
    const Pick gap = addressNames({"stripe", "supabase"});
    answers(world.state, world.apps, daysAgo(30), now, allBut(gap), daysAgo(45));
    // The gap's sources answer up to 6 days ago; fails then marks them ten minutes later.
    answers(world.state, world.apps, daysAgo(30), daysAgo(6), gap, daysAgo(45));
    fails(world.state, world.apps, movedBy(daysAgo(6), minutes(10)), gap);
    // Supabase's history feed, read again, lists incidents back 20 days: it speaks for the gap; Stripe's page
    // speaks only for the moments it answered.
    answers(world.state, world.apps, daysAgo(2), now, gap, daysAgo(20));
    domainsRead(world.state, world.apps);
    return world;
}

// Everything read until 20 days ago and the program started again at now, with no pass yet. The
// expected words call every day off and every service "not checked since" its last read, never
// "not checked yet".
World restartBeforeFirstPass() {
    World world{"T2 not running for 20 days, started again, before its first pass", {shop(), blog()}, {}, {}};
    answers(world.state, world.apps, daysAgo(30), daysAgo(20), everySource, daysAgo(45));
    domainsRead(world.state, world.apps);
    // Starting again ends the open read stretches, so the old reads don't run on to now.
    programStarts(world.state);
    return world;
}

// The same restart followed by one pass at now. The expected transcript has Shop normal on all
// eight days but Blog at "1 of 3 services checked" on each: only one of Blog's pages speaks back
// over the time the program was off.
World restartAfterFirstPass() {
    World world = restartBeforeFirstPass();
    world.name = "T3 not running for 20 days, started again, after its first pass";
    answers(world.state, world.apps, now, now, everySource);
    return world;
}

// Release feeds read for 30 days, status pages only for 2, with no history listing. The days
// before that are off ("not checked yet"), the first read day is partial, and claims about the
// week add "since".
World statusReadTwoDays() {
    World world{"T4 status pages first read 2 days ago, release feeds for 30", {shop(), blog()}, {}, {}};
    answers(world.state, world.apps, daysAgo(30), now, allBut(statusSources()));
    answers(world.state, world.apps, daysAgo(2), now, statusSources());
    domainsRead(world.state, world.apps);
    return world;
}

// Fifteen days of reading cover the eight-day week whole, so the week may be called quiet. The
// report's thirty days are counted "since" the first read day instead.
World monthHalfRead() {
    World world{"T5 every source read for the last 15 days only", {shop(), blog()}, {}, {}};
    answers(world.state, world.apps, daysAgo(15), now, everySource);
    domainsRead(world.state, world.apps);
    return world;
}

// The incident started two hours before the last read and was still open then. Starting again ends
// the reads, so it stays open only as of that read ("when last read").
World openAtLastRead() {
    World world{"T6 last read 5 days ago with a live Supabase incident, not running since", {shop(), blog()}, {}, {}};
    answers(world.state, world.apps, daysAgo(30), daysAgo(5), everySource, daysAgo(45));
    world.state.incidents["sb5"] =
        incident("sb5", "supabase", "Degraded performance", {}, movedBy(daysAgo(5), -hours(2)));
    domainsRead(world.state, world.apps);
    programStarts(world.state);
    return world;
}

// Stripe and PayPal read normally until three hours ago. Two hours ago Stripe's page shows outage
// text and PayPal's shows a challenge page, and from an hour ago both answer unchanged. The pick
// is by address, so Stripe's release source takes the same body, and the releases card expects "3
// of 4 sources / 1 couldn't be read".
World notUnderstood() {
    World world{"T7 Stripe's page says partial outage, PayPal's feed answers a challenge page", {shop(), blog()}, {}, {}};
    const Pick odd = addressNames({"stripe", "paypal"});
    answers(world.state, world.apps, daysAgo(30), now, allBut(odd), daysAgo(45));
    answers(world.state, world.apps, daysAgo(30), movedBy(now, -hours(3)), odd, daysAgo(45));
    answersWith(world.state, world.apps, movedBy(now, -hours(2)), addressNames({"stripe"}),
                "<!DOCTYPE html><html><head><title>Stripe Status</title></head><body><main>"
                "<h1>Partial outage. Elevated error rates on the Payments API.</h1>"
                "<p>We are investigating reports of elevated errors.</p></main></body></html>");
    answersWith(world.state, world.apps, movedBy(now, -hours(2)), addressNames({"paypal"}),
                "<!DOCTYPE html><html><head><title>Just a moment...</title></head><body>"
                "<h1>Checking your browser before accessing www.paypal-status.com</h1></body></html>");
    // The later answers are unchanged bodies, so the odd bodies stay the latest read and both
    // services remain unchecked.
    answers(world.state, world.apps, movedBy(now, -hours(1)), now, odd);
    domainsRead(world.state, world.apps);
    return world;
}

// Shop gains a domain whose reading fails for both certificate and registration but keeps the
// certificate date from an earlier read. Blog's domain has no report at all, so it "wasn't read
// yet".
World domainsUnread() {
    World world = bothRead("T8 Blog's domain never read, Shop's domain readings failing");
    world.apps[0].domains = {"shop.example.com"};
    world.state.domains.clear();
    DomainReport failing;
    failing.host = "shop.example.com";
    failing.apex = "example.com";
    // Kept from an earlier reading.
    failing.certificateExpires = *civilDate(2027, 1, 20);
    failing.spf = "v=spf1 include:_spf.mail.example.net -all";
    failing.dmarcPolicy = "reject";
    // With both parts unreadable, only the kept certificate date remains, shown as from an earlier
    // reading.
    failing.problems = {std::string(DomainReader::certificateUnreadable),
                        std::string(DomainReader::registrationUnreadable)};
    failing.readAt = movedBy(now, -hours(1));
    world.state.domains["shop.example.com"] = failing;
    return world;
}

// Vercel is live and its failing own check makes it affecting for Shop. Supabase is live and names
// nothing, so it is might-have and not counted. GitHub's incident on Actions ended three hours
// ago.
World twoLiveAndOneResolved() {
    World world = bothRead("T9 Vercel affecting Shop, Supabase might have, GitHub resolved beside them");
    const Date started = movedBy(now, -hours(2));
    world.state.incidents["vc9"] = incident("vc9", "vercel", "Elevated function errors", {}, started);
    world.state.incidents["sb9"] = incident("sb9", "supabase", "Degraded performance", {}, movedBy(now, -hours(1)));
    world.state.incidents["gh9"] = incident("gh9", "github", "Delayed Actions runs", {"Actions"},
                                            movedBy(now, -hours(6)), movedBy(now, -hours(3)));
    // Shop's check of Vercel fails from five minutes after the start to five minutes before now.
    world.observations = {SideSignal{"Shop", ServiceRef::vendor("vercel"), SideSignal::Outcome::failed,
                                     movedBy(started, minutes(5)), movedBy(now, -minutes(5)),
                                     "Quillmere's own check of Vercel failed 6 times"}};
    return world;
}

// Normal reads end two hours ago, one pass is stamped 355 days ahead, then reads resume for the
// last half hour. The expected transcript names no day after now as read, and Blog's today is "1
// of 3 services checked".
World clockWasAhead() {
    World world{"T10 one pass with the clock a year ahead, then put right", {shop(), blog()}, {}, {}};
    answers(world.state, world.apps, daysAgo(30), movedBy(now, -hours(2)), everySource, daysAgo(45));
    answers(world.state, world.apps, movedBy(now, days(355)), movedBy(now, days(355)), everySource);
    answers(world.state, world.apps, movedBy(now, -minutes(30)), now, everySource);
    world.state.lastTick = now;
    domainsRead(world.state, world.apps);
    return world;
}

// The overview every screen here reads: the world's apps, signals and state at the world's moment,
// eight days, UTC, with code not searched.
Overview overviewOf(const World& world) {
    return OverviewBuilder::build(world.apps, world.observations, world.state, Catalogue::bundled(), world.at, 8,
                                  Calendar::utc(), codeNotSearched);
}

// An app's strip of `count` days ending at `at`, built the way the screens build it.
std::vector<StripDay> stripOf(const Overview& overview, const WatchedApp& app, int count, Date at = now) {
    return ScreenReads::strip(overview, app, Catalogue::bundled(), count, at, Calendar::utc());
}

// One sentence a screen says, where, and the one service it speaks of, if it speaks of one.
struct Line {
    // Where the line was said, such as "overview card This week" or "inspector vercel". Checks
    // find lines by this name.
    std::string where;
    std::string text;
    // Set only on lines about one service. A line without one speaks of the app, or of every app,
    // and the all-clear rules then judge it by the app as a whole.
    std::optional<ServiceRef> service = std::nullopt;
};

// Everything the screens say of the world, screen by screen.
struct Said {
    // The overview the lines were read from, kept so checks can look at its incidents, knowledge
    // and counts.
    Overview overview;
    std::vector<Line> lines;
    // The headline seen with the last inspected service. The headline doesn't depend on the
    // service, so any one stands for all.
    std::string appHeadline;
    // Stays empty unless a service is touched by an incident still running.
    std::string inspector;
    std::string trayTitle;
    std::vector<ReasonRow> rest;
    std::vector<HistoryLane> lanes;
    EmptyChanges changes;
    std::vector<std::string> notices;
    // Each service card's colour, as the app page draws it.
    std::vector<std::pair<ServiceRef, Theme::Colour>> cards;
    // Every strip the screens draw of the app: the overview's, the app page's, the sidebar's and the tray's.
    std::vector<std::pair<std::string, std::vector<StripDay>>> strips;

    // Appends in reading order; lineAt returns the first line at a place, so the order matters.
    void add(std::string where, std::string text, std::optional<ServiceRef> service = std::nullopt) {
        lines.push_back({std::move(where), std::move(text), std::move(service)});
    }
};

// Everything the screens say of the world, and of its app at `which` where a screen speaks of one app.
Said said(const World& world, std::size_t which = 0) {
    // Shadows the file's now, so a world read at another moment, such as midnight, is read at that
    // moment throughout.
    const Date now = world.at;
    const Catalogue& catalogue = Catalogue::bundled();
    const WatchedApp& app = world.apps.at(which);
    Said said;
    said.overview = overviewOf(world);
    // The screen helpers take an optional overview, as screens receive one; here it is always
    // present.
    const std::optional<Overview> overview = said.overview;
    const auto needs = ScreenReads::needs(overview);
    const auto groups = ScreenReads::groups(overview, world.apps);
    const auto incidents = ScreenReads::incidentsFor(overview, app);

    // The answer's headline and detail come first; the detail is empty when there is none.
    said.add("answer", said.overview.answer.headline);
    said.add("answer detail", said.overview.answer.detail.value_or(""));

    // The quiet overview's inputs are filled whatever the state, so its words are checked even
    // where the program would show the busy overview.
    OverviewInputs quiet;
    quiet.apps = world.apps;
    quiet.overview = overview;
    quiet.needs = needs;
    quiet.now = now;
    quiet.groups = groups;
    quiet.servicesWatched = said.overview.servicesWatched;
    quiet.catalogue = &catalogue;
    // Every repository granted, so the releases card never falls back to the note about unread
    // code.
    quiet.repoGranted = [](const std::string&) { return true; };
    // One strip per app, quietStripDays long; quietContent combines them.
    for (const WatchedApp& each : world.apps) quiet.weeks.push_back(stripOf(said.overview, each, quietStripDays, now));
    const QuietContent calm = quietContent(quiet);
    said.strips.emplace_back("overview", calm.strip);
    said.add("overview title", calm.title);
    said.add("overview sentence", calm.sentence);
    said.add("overview strip", calm.stripLabel);
    // Each fact card is kept under its label as "value / note".
    for (const Fact& fact : calm.facts) said.add("overview card " + fact.label, fact.value + " / " + fact.note);
    // The app card's note takes what needs the user, the change groups, what reaches the app now
    // and what is known of it.
    said.add("app card", ScreenReads::cardNote(app, needs, groups,
                                               ScreenReads::reachingNow(app, incidents, catalogue, now),
                                               ScreenReads::knowledge(overview, app), Calendar::utc()));

    // The page inspects every service in turn.
    AppPageInputs page;
    page.app = app;
    page.needs = needs;
    page.groups = groups;
    page.incidents = incidents;
    page.knowledge = ScreenReads::knowledge(overview, app);
    page.strip = stripOf(said.overview, app, 8, now);
    page.catalogue = &catalogue;
    page.now = now;
    // One page content per used service, since the inspector depends on which service is chosen.
    for (const UsedService& used : app.stack.services) {
        const AppPageContent content = appPageContent(page, used.service);
        // Overwritten on each pass, so it ends as the headline seen with the last service;
        // expectOneVerdict compares it.
        said.appHeadline = content.headline;
        // What does not depend on the service inspected is said once.
        if (&used == &app.stack.services.front()) {
            said.add("app page headline", content.headline);
            said.add("app page subline", content.subline);
            for (const LayerColumn& column : content.layers)
                for (const ServiceCardContent& card : column.cards) {
                    // Each card's line is tied to its service, and its colour is kept for the
                    // normal-colour checks.
                    said.add("card " + card.shortName, card.line, card.service);
                    said.cards.emplace_back(card.service, card.health);
                }
        }
        // A technology gets an inspector too; it says that no status page is read.
        if (content.inspector) {
            said.add("inspector " + used.service.description(), content.inspector->sentence, used.service);
            if (content.inspector->reason) {
                said.add("inspector reason " + used.service.description(), *content.inspector->reason, used.service);
            }
            // Records the sentence for a service touched by an open incident that still runs now,
            // skipping technologies and Vercel. If several services qualify, the last one wins; if
            // none does, it stays empty.
            if (!used.service.isTechnology() && used.service.vendorID() != "vercel")
                if (std::any_of(incidents.begin(), incidents.end(), [&](const IncidentAssessment& assessment) {
                        // The decision is made at the world's moment, so an incident open only as
                        // of its last read is not running.
                        const IncidentReach::Decision decision = IncidentReach::decide(assessment, now);
                        return decision.open && decision.running &&
                               std::find(assessment.touched.begin(), assessment.touched.end(), used.service) !=
                                   assessment.touched.end();
                    }))
                    said.inspector = content.inspector->sentence;
        }
    }
    // The strip's last day is today, and its label stands as today's words.
    said.add("today", page.strip.back().label);
    said.add("app strip", Strip::summary(page.strip));
    // The app page's strip is kept so the strip checks compare it with the others.
    said.strips.emplace_back("app page", page.strip);

    HistoryInputs history;
    history.incidents = said.overview.incidents;
    history.changes = said.overview.changes;
    history.apps = world.apps;
    history.catalogue = &catalogue;
    history.now = now;
    history.knowledge = said.overview.knowledge;
    history.calendar = Calendar::utc();
    // History over the overview's incidents, changes and knowledge, with nullopt as the second
    // argument.
    const HistoryContent week = historyContent(history, std::nullopt);
    said.add("history headline", week.headline);
    // Recorded only when history shows a card.
    if (week.card) said.add("history card", week.card->title + " / " + week.card->status);
    said.lanes = week.lanes;
    // A lane with marks records each mark's accessible name; a lane without marks records its
    // note.
    for (const HistoryLane& lane : week.lanes) {
        if (!lane.marks.empty()) {
            for (const HistoryMark& mark : lane.marks) said.add("history mark " + lane.title, mark.accessibleName);
            continue;
        }
        // The note is tied to the vendor whose catalogue name equals the lane's title. Lanes such
        // as "Your side" or "Releases you use" match no vendor, so they carry no service and speak
        // of every app.
        const auto vendor = std::find_if(catalogue.vendors.begin(), catalogue.vendors.end(),
                                         [&lane](const Vendor& one) { return one.name == lane.title; });
        said.add("history lane " + lane.title, lane.note,
                 vendor == catalogue.vendors.end() ? std::nullopt : std::optional(ServiceRef::vendor(vendor->id)));
    }

    // Each of the app's incidents opens its own screen, given the app's knowledge when there is
    // some.
    for (const IncidentAssessment& assessment : incidents) {
        const auto known = ScreenReads::knowledge(overview, app);
        const IncidentContent content =
            incidentContent(assessment, app, catalogue, now, Calendar::utc(), known ? &*known : nullptr, incidents);
        for (const ReasonRow& row : content.reasons) {
            said.add("incident " + row.heading, row.text);
            // Rows about the rest of the app are kept whole, so checks can look at both their text
            // and their colour.
            if (row.heading.starts_with("The rest of")) said.rest.push_back(row);
        }
        if (content.showsNotice) {
            // A resolved incident gets the all-clear notice and an open one the draft, each built
            // from the screen's decision and its rest rows.
            const Notice notice =
                content.resolved ? Notices::allClear(assessment, content.decision, app.stack, content.rest)
                                 : Notices::draft(assessment, content.decision, app.stack, catalogue, content.rest);
            said.notices.push_back(notice.message);
            said.add("notice", notice.message);
        }
    }

    ChangesInputs changes;
    changes.groups = groups;
    changes.catalogue = &catalogue;
    changes.now = now;
    changes.releases = ScreenReads::releaseSources(overview, world.apps);
    // Only the empty state of the changes screen is recorded, its title and description joined
    // with " / ".
    said.changes = changesContent(changes, true, std::nullopt).empty;
    said.add("changes", said.changes.title + " / " + said.changes.description);

    // Needs-you is given what needs the user, every item, the incidents and the note on what
    // nothing could check.
    NeedsInputs needing{needs, said.overview.items, now, said.overview.incidents,
                        ScreenReads::nothingChecked(overview, world.apps, Calendar::utc())};
    said.add("needs-you title", needsContent(needing).title);

    CalendarInputs dates;
    dates.deadlines = said.overview.deadlines;
    dates.now = now;
    // The calendar is told which date sources were read; its headline reports that.
    dates.datesRead = ScreenReads::datesRead(overview, world.apps);
    said.add("calendar", calendarContent(dates).headline);

    PanelInput tray;
    tray.needs = needs;
    tray.apps = world.apps;
    tray.overview = overview;
    tray.catalogue = &catalogue;
    tray.servicesWatched = said.overview.servicesWatched;
    // Quiet hours are switched off, with 22 to 8 as the hours.
    const PanelContent panel = panelContent(tray, now, Calendar::utc(), QuietHours{false, 22, 8});
    said.trayTitle = panel.title;
    said.add("tray", panel.title);
    said.add("tray unchecked", panel.unchecked);
    said.add("tray time", panel.lastPass);
    // The tray's strip covers the same eight days as the app page's.
    said.strips.emplace_back("tray", stripOf(said.overview, app, 8, now));

    // The banner and the sidebar after a pass over the state.
    PassNews news;
    // The banner is built as after a pass with no earlier banner. While offline, it names the last
    // time known, taken from the overview's offlineSince.
    news.offline = world.state.offline;
    if (said.overview.offlineSince) news.lastKnown = clockText(*said.overview.offlineSince, now);
    const std::optional<Banner> banner = bannerAfterPass(std::nullopt, news);
    said.add("banner", banner ? banner->text : "");
    SidebarInputs side;
    side.screen = Screen::of(Screen::Kind::overview);
    // The sidebar lists only the app at `which`, with a strip of sidebarStripDays.
    side.apps = {AppDays{app, stripOf(said.overview, app, sidebarStripDays, now)}};
    side.needs = static_cast<int>(needs.size());
    side.banner = banner;
    side.lastRead = said.overview.lastRead;
    side.now = now;
    side.servicesWatched = said.overview.servicesWatched;
    side.servicesUnchecked = said.overview.servicesUnchecked;
    const SidebarContent sidebar = sidebarContent(side);
    said.add("footer", sidebar.footer);
    said.strips.emplace_back("sidebar", sidebar.apps.front().days);

    // The monthly report is kept as one line, newlines included, so phrase checks search the whole
    // text.
    said.add("report", Reports::monthly(said.overview, world.apps, catalogue, now, Calendar::utc()));
    return said;
}

bool contains(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

// The first line said at `where`.
std::string lineAt(const Said& s, const std::string& where) {
    // Returns a placeholder that holds the place's name when nothing was said there, so a missing
    // line fails even against an expected empty text.
    const auto found =
        std::find_if(s.lines.begin(), s.lines.end(), [&](const Line& line) { return line.where == where; });
    return found == s.lines.end() ? std::string("(nothing at " + where + ")") : found->text;
}

// The words that call an app or a service normal, unaffected or untouched.
const std::vector<std::string> allClear = {
    "all normal",     "Normal.",         "Normal for",       "not you",          "one reached",   "none affecting",
    "services normal", "nothing affected", "running normally", "A quiet week",    ": normal",      "No impact",
    "No incidents",   "works as usual",
};

// Whether a line speaks of the app as a whole, or of a service the incident touches (a line about a vendor speaks
// of its products too).
bool speaksOf(const Line& line, const IncidentAssessment& assessment) {
    // A line with no service speaks of the whole app, and so always of the incident. A service
    // line speaks of it when the service is touched, or when it shares a touched service's vendor.
    if (!line.service) return true;
    return std::any_of(assessment.touched.begin(), assessment.touched.end(), [&line](const ServiceRef& touched) {
        return touched == *line.service || touched.vendorID() == line.service->vendorID();
    });
}

// An incident open for the app and judged might-have: no screen that speaks of the app or of a service the incident
// touches calls them normal or unaffected, and each names it as its needs-you row does (`title`).
void expectOneVerdict(const Said& s, const std::string& title) {
    // Requires exactly one incident in the overview, so the assessment below is the only one the
    // words can refer to.
    ASSERT_EQ(s.overview.incidents.size(), 1U);
    const IncidentAssessment& assessment = s.overview.incidents.front();
    for (const Line& line : s.lines) {
        if (!speaksOf(line, assessment)) continue;
        for (const std::string& word : allClear) {
            // The report counts verdicts: "0 not you" calls nothing "not you".
            if (line.where == "report" && word == "not you") continue;
            EXPECT_FALSE(contains(line.text, word)) << line.where << ": " << line.text;
        }
    }
    // The headline and inspector end with a period; the tray's title does not.
    EXPECT_EQ(s.appHeadline, title + ".");
    EXPECT_EQ(s.inspector, title + ".");
    EXPECT_EQ(s.trayTitle, title);
    // The answer's detail, the quiet sentence and the week card hold the title inside longer text.
    EXPECT_TRUE(contains(s.overview.answer.detail.value_or(""), title)) << s.overview.answer.detail.value_or("");
    EXPECT_TRUE(contains(lineAt(s, "overview sentence"), title)) << lineAt(s, "overview sentence");
    EXPECT_TRUE(contains(lineAt(s, "overview card This week"), title)) << lineAt(s, "overview card This week");
    // A might-have day turns the quiet strip from all normal to mostly normal.
    EXPECT_EQ(lineAt(s, "overview strip"), "Mostly normal");
}

TEST(IncidentWords, AnOpenMightHaveIsNamedAsTheNeedsYouRowNamesItOnEveryScreen) {
    struct Case {
        World world;
        std::string title;
        bool componentsKnown;
        bool customerFacing;
    };
    // Two live might-haves. GitHub on Actions has its components known and is not customer-facing.
    // Supabase names nothing, so its components are unknown, and it is customer-facing. Each case
    // carries the title its needs-you row must show.
    const Case cases[] = {
        {liveOnActions(), "Shop might be affected by GitHub (not counted: only code hosting)", true, false},
        {liveNamingNothing(), "Shop might be affected by Supabase (not counted: didn't say which part)", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.world.name);
        const Said s = said(c.world);

        // The state is what it claims: one live might-have that can wait, and every status page read.
        ASSERT_EQ(s.overview.incidents.size(), 1U);
        const IncidentAssessment& assessment = s.overview.incidents.front();
        // Neither affecting nor not-you: the verdict is might-have.
        ASSERT_FALSE(assessment.verdict.isAffecting() || assessment.verdict.isNotYou());
        ASSERT_EQ(assessment.componentsKnown, c.componentsKnown);
        ASSERT_EQ(assessment.customerFacing, c.customerFacing);
        // Level fyi: the item can wait, so nothing is raised to needs-you.
        ASSERT_EQ(Attention::level(assessment, now, Calendar::utc()), Level::fyi);
        // Every status page was read, so the words below cannot lean on an unread service.
        ASSERT_EQ(s.overview.servicesUnchecked, 0);
        ASSERT_EQ(s.overview.items.front().title, c.title);

        // Its day is drawn as one an incident not counted ran on, so that the day the words name can be found.
        const auto strip = stripOf(s.overview, shop(), 8);
        // Today, the strip's last day, is drawn as not counted rather than might-have.
        EXPECT_EQ(strip.back().state, DayState::notCounted);

        // Named once, in one set of words: its verdict, and why it isn't counted.
        const std::string why = c.customerFacing ? "didn't say which part" : "only code hosting";
        const std::string vendor = c.customerFacing ? "Supabase" : "GitHub";
        expectOneVerdict(s, c.title);
        EXPECT_EQ(lineAt(s, "history headline"),
                  "1 vendor incident this week; not counted: " + vendor + " (" + why + ").");
        EXPECT_TRUE(contains(strip.back().label, "may have touched Shop (not counted: " + why + ")"))
            << strip.back().label;
        // An fyi item leaves the answer's headline at the all-clear for needs-you.
        EXPECT_TRUE(contains(lineAt(s, "answer"), "Nothing needs you.")) << "the ranking stays";
    }
}

TEST(IncidentWords, NothingIsCalledNormalOverAStatusPageThatFails) {
    // S2, S3 and a world with every source failing: in each, at least one status-page service is
    // unchecked.
    const World worlds[] = {statusFailingWithIncident(), statusFailing(), everythingFailing()};
    for (const World& world : worlds) {
        SCOPED_TRACE(world.name);
        const Said s = said(world);
        ASSERT_GT(s.overview.servicesUnchecked, 0);

        // No line, whatever it speaks of, may hold these all-clear phrases while a status page
        // fails.
        for (const Line& line : s.lines) {
            for (const char* word :
                 {"None reached your apps", "none reached them", "No incidents", "all normal", "running normally",
                  "services normal", "Everything else in Shop works as usual"})
                EXPECT_FALSE(contains(line.text, word)) << line.where << ": " << line.text;
        }
        // With an unchecked service, needs-you never says that nothing needs the user.
        EXPECT_NE(lineAt(s, "needs-you title"), "Nothing needs you.");
        // The rest of the app is normal only where it was read: here nothing of it was.
        for (const ReasonRow& row : s.rest) {
            EXPECT_FALSE(contains(row.text, "· normal")) << row.text;
            // Such a row is not coloured normal either.
            EXPECT_NE(row.colour, Theme::Colour::normal) << row.text;
        }
        for (const HistoryLane& lane : s.lanes) {
            // Each of Shop's vendors' lanes shows either a mark, as for S2's incident, or says it
            // couldn't be checked, never "No incidents".
            if (lane.title == "Supabase" || lane.title == "Vercel" || lane.title == "GitHub") {
                EXPECT_TRUE(lane.marks.size() > 0 || lane.note == "Couldn't be checked") << lane.title << ": " << lane.note;
            }
        }
    }
}

TEST(IncidentWords, NothingToReadAndNothingAheadAreSaidOnlyWhenEveryReleaseAndDateSourceWasRead) {
    struct Case {
        World world;
        bool tick;
    };
    // Release and date sources are read in the first two worlds (in S3 only the status pages
    // fail), so the changes screen ticks and the next-date card may say nothing lies ahead. With
    // every source failing, neither is said.
    const Case cases[] = {{liveNamingNothing(), true}, {statusFailing(), true}, {everythingFailing(), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.world.name);
        const Said s = said(c.world);
        // tick is the changes screen's all-read mark, and its title is "Nothing to read" exactly
        // when tick is set.
        EXPECT_EQ(s.changes.tick, c.tick);
        EXPECT_EQ(s.changes.title == "Nothing to read", c.tick) << s.changes.title;
        const std::string nextDate = lineAt(s, "overview card Next date");
        EXPECT_EQ(contains(nextDate, "Nothing in the year ahead"), c.tick) << nextDate;
    }
}

TEST(IncidentWords, TheNoticeSaysTheRestWorksOnlyWhenTheRestWasRead) {
    // A live Supabase incident naming no component in an app without Next.js, whose state nobody reads: once with
    // everything read and once with Vercel's status page failing; and in the app with Next.js.
    World read = liveNamingNothing();
    // pop_back removes Next.js, the last of Shop's services, leaving only services with status
    // pages.
    read.apps.front().stack.services.pop_back();
    World vercelFailing = read;
    // Vercel's status sources are marked failing directly in the state, without a fail step; only
    // the address fragment "vercel-status" is matched.
    for (const WatchedSource& source : WatchPlan::sources(vercelFailing.apps, Catalogue::bundled()))
        if (contains(source.url, "vercel-status")) vercelFailing.state.failing[source.url] = "HTTP 503";
    struct Case {
        const World* world;
        bool saysRest;
    };
    const World withNext = liveNamingNothing();
    // The notice says the rest works as usual only when every other service was read and has a
    // status page. With Vercel failing, or with Next.js present, it doesn't.
    for (const Case& c : {Case{&read, true}, Case{&vercelFailing, false}, Case{&withNext, false}}) {
        SCOPED_TRACE(c.world->name);
        const Said s = said(*c.world);
        // One incident on a customer-facing service gives exactly one notice.
        ASSERT_EQ(s.notices.size(), 1U);
        EXPECT_EQ(contains(s.notices.front(), "works as usual"), c.saysRest) << s.notices.front();
    }
}

// The words that would give an all-clear over what they speak of.
const std::vector<std::string> allClearOverUnread = {
    "all normal",      "Normal.",          "Normal for",      "Normal now",   "not you",          "none reached",
    "None reached",    "none affecting",   "services normal", "running normally", "A quiet week",  ": normal",
    "No impact",       "No incidents",     "works as usual",  "Nothing needs you", "Every app normal",
};

// Nine states from the file's opening list, each checked in five ways. Fixed texts must appear at
// eight places, every strip must draw the same days, and no all-clear may stand over unread
// services. The unchecked words must stay on the overview, tray and report, and an open incident
// must keep one verdict.
TEST(ScreenAccount, EveryScreenSaysOnlyWhatWasReadInEachStateAUserReaches) {
    const DayState n = DayState::normal;
    const DayState off = DayState::off;
    const DayState part = DayState::partial;
    const DayState hit = DayState::needsYou;
    // Clock texts for now, 20 days ago and an hour ago; the expected footers and banners embed
    // them.
    const std::string atNow = clockText(now, now);
    const std::string weeksAgo = clockText(daysAgo(20), now);
    const std::string hourAgo = clockText(movedBy(now, -hours(1)), now);
    struct Case {
        World world;
        // The headline of the answer, the needs-you title, the tray's title, the sidebar's footer, the banner, the
        // calendar's headline, the changes screen's empty title and history's headline.
        std::vector<std::string> said;
        // The app's last eight days.
        std::vector<DayState> days;
        // The incident open for the app, as its needs-you row names it.
        std::optional<std::string> open = std::nullopt;
    };
    // Three, because Shop has three services with a status page; Next.js has none.
    const std::string failingThree = "3 of 3 services couldn't be checked";
    const std::string neverReached = "Not checked yet: Quillmere hasn't reached your services.";
    const std::string noDates = "No dates seen in the year ahead. Not every date source could be read.";
    const std::string noneRead = "No dates seen in the year ahead. None of the date sources was read yet.";
    const DayState uncounted = DayState::notCounted;
    const std::string onActions = "Shop might be affected by GitHub (not counted: only code hosting)";
    const std::string namingNothing = "Shop might be affected by Supabase (not counted: didn't say which part)";
    // In S2 the strip draws the incident's day, two days back, as needsYou among off days: the own
    // check's failure counts although the pages were unread. In S8 only today is partial, from the
    // single Vercel read an hour ago. S9's footer ends in a dash because nothing was ever read.
    const Case cases[] = {
        {releasesOnly(),
         {failingThree + ".", failingThree + ".", failingThree, "Watching 4 services · 3 unchecked · " + atNow, "",
          "No dates in the year ahead.", "Nothing to read", failingThree + "."},
         {off, off, off, off, off, off, off, off}},
        {statusFailingWithIncident(),
         {"One thing needs you this week: Shop was affected by Supabase.", "One thing needs you.",
          "One thing needs you", "Watching 4 services · 3 unchecked · " + atNow, "", "No dates in the year ahead.",
          "Nothing to read", "1 vendor incident this week; 1 may have touched your apps; 3 of 3 services couldn't be checked."},
         {off, off, off, off, off, hit, off, off}},
        {statusFailing(),
         {failingThree + ".", failingThree + ".", failingThree, "Watching 4 services · 3 unchecked · " + atNow, "",
          "No dates in the year ahead.", "Nothing to read", failingThree + "."},
         {off, off, off, off, off, off, off, off}},
        {technologiesOnly(),
         {"Nothing needs you.", "Nothing needs you.", "Quillmere reads no status page for your services",
          "Watching 2 services · " + atNow, "", "No dates in the year ahead.", "No release read yet",
          "Quillmere reads no status page for your services."},
         {off, off, off, off, off, off, off, off}},
        {liveOnActions(),
         {"Nothing needs you.", "Nothing needs you.", onActions, "Watching 4 services · " + atNow, "",
          "No dates in the year ahead.", "Nothing to read",
          "1 vendor incident this week; not counted: GitHub (only code hosting)."},
         {n, n, n, n, n, n, n, uncounted}, onActions},
        {liveNamingNothing(),
         {"Nothing needs you.", "Nothing needs you.", namingNothing, "Watching 4 services · " + atNow, "",
          "No dates in the year ahead.", "Nothing to read",
          "1 vendor incident this week; not counted: Supabase (didn't say which part)."},
         {n, n, n, n, n, n, n, uncounted}, namingNothing},
        {offlineForWeeks(),
         {failingThree + ".", failingThree + ".", "No connection since " + weeksAgo,
          "Watching 4 services · 3 unchecked · " + weeksAgo,
          "No connection. Showing what was true at " + weeksAgo + ". Nothing here turns amber because of it.", noDates,
          "No release read now", failingThree + "."},
         {off, off, off, off, off, off, off, off}},
        {firstRunOffline(),
         {"1 of 3 services couldn't be checked, 2 not checked yet.",
          "1 of 3 services couldn't be checked, 2 not checked yet.", "No connection since " + hourAgo,
          "Watching 4 services · 3 unchecked · " + hourAgo,
          "No connection. Showing what was true at " + hourAgo + ". Nothing here turns amber because of it.", noneRead,
          "No release read yet",
          "0 vendor incidents this week, none seen reaching your apps; 1 of 3 services couldn't be checked, 2 not "
          "checked yet."},
         {off, off, off, off, off, off, off, part}},
        {neverOnline(),
         {neverReached, neverReached, "3 of 3 services not checked yet", "Watching 4 services · 3 unchecked · —",
          "No connection. Nothing has been read yet.", noneRead, "No release read yet", neverReached},
         {off, off, off, off, off, off, off, off}},
    };
    // The order matches each case's said vector.
    const std::vector<std::string> where = {"answer", "needs-you title", "tray", "footer", "banner", "calendar",
                                            "changes", "history headline"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.world.name);
        const Said s = said(c.world);
        for (std::size_t i = 0; i < where.size(); ++i) {
            const std::string text = lineAt(s, where[i]);
            // The changes line holds "title / description", and only the title is compared.
            EXPECT_EQ(where[i] == "changes" ? text.substr(0, text.find(" / ")) : text, c.said[i]) << where[i];
        }
        // The tray names the same last read as the footer, and none while nothing was read.
        const std::string trayTime = lineAt(s, "tray time");
        // The footer ends with the tray's last-read time, or with an em dash when the tray has
        // none.
        EXPECT_TRUE(lineAt(s, "footer").ends_with(" · " + (trayTime.empty() ? std::string("—") : trayTime)))
            << trayTime;

        // Every strip draws the same days; the overview's, which joins the apps, draws an affected day as touched.
        for (const auto& [strip, days] : s.strips) {
            // The states of one strip; the loop compares each strip the screens drew against the
            // case's days.
            std::vector<DayState> states;
            for (const StripDay& day : days) states.push_back(day.state);
            // Strips shorter than eight days compare with the tail of the case's days: a five-day
            // strip is compared with the last five.
            std::vector<DayState> expected(c.days.end() - static_cast<std::ptrdiff_t>(days.size()), c.days.end());
            // The overview's combined strip draws a day that needed the user as might-have, as
            // combinedStrip does.
            if (strip == "overview") std::replace(expected.begin(), expected.end(), hit, DayState::mightHave);
            EXPECT_EQ(states, expected) << strip;
        }

        // What is known of each service; the app as a whole is all read only when it has a service with a status
        // page and every such service is read.
        const AppKnowledge* known = Knowledge::find(s.overview.knowledge, "Shop");
        // Knowledge is found by app name, and every world here has Shop.
        ASSERT_NE(known, nullptr);
        // A line about a vendor speaks of its products too.
        const auto read = [known](const ServiceRef& service) {
            // Every entry for the service, or for a product of the same vendor when the line names
            // the vendor, must be checked, and at least one must exist. A technology has no vendor
            // id, so it matches only itself.
            int services = 0;
            for (const ServiceKnown& one : known->services) {
                if (!(one.service == service || (service.vendorID() && one.service.vendorID() == service.vendorID())))
                    continue;
                // One unchecked entry is enough to make the service unread.
                if (one.known != Known::checked) return false;
                ++services;
            }
            // A service no entry matches is not read.
            return services > 0;
        };
        // An app with no service that has a source, like S4, is never all read.
        const bool allRead = known->withSource() > 0 && known->allChecked();

        // No all-clear over what was not read: a line about a service not read, or about the app while some of it
        // was not. An open incident's words are checked below.
        for (const Line& line : s.lines) {
            // Lines about a read service, or app-wide lines when the whole app is read, may give
            // an all-clear; every other line is searched.
            if (line.service ? read(*line.service) : allRead) continue;
            for (const std::string& word : allClearOverUnread) {
                if (line.where == "report" && word == "not you") continue;
                // With no status page to read, what needs the user is judged from releases and dates alone.
                if (known->withSource() == 0 && word == "Nothing needs you") continue;
                // "Seen" says that not all of it was read.
                if (word == "No incidents" && contains(line.text, "No incidents seen")) continue;
                EXPECT_FALSE(contains(line.text, word)) << line.where << ": " << line.text;
            }
        }
        // A card for an unread service must not be drawn in the normal colour.
        for (const auto& [service, colour] : s.cards) {
            if (!read(service)) {
                EXPECT_NE(colour, Theme::Colour::normal) << service.description();
            }
        }

        // What is not known stays said on the overview, the tray and the report, whatever needs the user.
        const KnownCounts counts = Knowledge::counts(s.overview.knowledge);
        // The unchecked sentence for the counts; empty when everything was checked.
        const std::string unknown =
            KnownLines::unchecked(counts, now, Calendar::utc());
        // The tray's short title counts the services no read reached instead: "3 of 3 services not checked yet".
        const std::string counted = KnownLines::counted(counts, now, Calendar::utc());
        // While nothing is read, the title's own words say it: "Not checked yet: Quillmere hasn't reached your
        // services."
        const std::string title =
            KnownLines::nothingCheckedTitle(counts, now, Calendar::utc());
        // A text says what is unknown if it holds the unchecked sentence with its first letter in
        // either case, or the nothing-checked title where there is one.
        const auto says = [&unknown, &title](const std::string& text) {
            return contains(text, unknown) || contains(text, text::upperFirst(unknown)) ||
                   (!title.empty() && contains(text, title));
        };
        // Only when something is unknown: the answer with its detail and the quiet sentence must
        // say so, the tray must say so or show the counted form, and the report must say so.
        if (!unknown.empty()) {
            EXPECT_TRUE(says(lineAt(s, "answer") + " " + s.overview.answer.detail.value_or("") + " " +
                             lineAt(s, "overview sentence")));
            EXPECT_TRUE(says(lineAt(s, "tray") + " / " + lineAt(s, "tray unchecked")) ||
                        lineAt(s, "tray") == counted)
                << lineAt(s, "tray") << " / " << lineAt(s, "tray unchecked");
            EXPECT_TRUE(says(lineAt(s, "report"))) << lineAt(s, "report");
        }

        // S5 and S6 also carry one open might-have, checked as the first test checks it.
        if (c.open) expectOneVerdict(s, *c.open);
    }
}


// --- Two apps over time: every claim over a range is an all-clear only when every service it speaks of is known
// over the whole range.

// Lines about one app, said once per app.
bool ofOneApp(const std::string& where) {
    // Prefixes of lines said once per app. "overview card ..." does not start with "card ", so it
    // stays shared, while "card " alone matches service cards.
    for (const char* prefix : {"app card", "app page", "card ", "inspector ", "today", "app strip", "incident ",
                               "notice", "day "})
        if (where.starts_with(prefix)) return true;
    return false;
}

// Names for the day lines in the transcript.
std::string_view dayStateName(DayState state) {
    switch (state) {
    case DayState::normal: return "normal";
    case DayState::needsYou: return "needs you";
    case DayState::mightHave: return "might have";
    case DayState::off: return "off";
    case DayState::partial: return "partial";
    case DayState::notCounted: return "not counted";
    }
    // Reached only by a value outside the enum.
    return "";
}

// Everything said of the world, both apps' pages included, each line as "<where>: <text>" (lines of one app
// prefixed by its name), and each day of each app's strip with its state and label.
std::vector<std::string> transcript(const World& world) {
    // Reads every app's screens. Lines of one app are prefixed with its name, shared lines are
    // taken from the first app only, and then the app's eight days follow. The order is fixed, so
    // the whole transcript compares with one list.
    std::vector<std::string> lines;
    for (std::size_t which = 0; which < world.apps.size(); ++which) {
        const Said s = said(world, which);
        const std::string name = world.apps[which].name;
        for (const Line& line : s.lines) {
            if (ofOneApp(line.where)) {
                lines.push_back(name + " · " + line.where + ": " + line.text);
            } else if (which == 0) {
                // Shared lines are the same whichever app is read, so the first app's copy stands
                // for all of them.
                lines.push_back(line.where + ": " + line.text);
            }
        }
        // Strip days are read at the world's moment, so a world read at midnight draws the new day
        // last.
        for (const StripDay& day : stripOf(s.overview, world.apps[which], 8, world.at))
            lines.push_back(name + " · day: " + std::string(dayStateName(day.state)) + " · " + day.label);
    }
    return lines;
}

// Prints each line in the same form as the expected lists here: indented, quoted, with backslashes
// and quotes escaped, newlines written as \n, and a trailing comma.
std::string quoted(const std::vector<std::string>& lines) {
    std::ostringstream out;
    for (const std::string& line : lines) {
        out << "         \"";
        for (const char c : line) {
            if (c == '\n') {
                out << "\\n";
                continue;
            }
            if (c == '"' || c == '\\') out << '\\';
            out << c;
        }
        out << "\",\n";
    }
    return out.str();
}

// The words that would give an all-clear over a range.
const std::vector<std::string> rangeAllClear = {
    "No incidents", "A quiet week", "none reached", "None reached", ": normal", "nothing affected", "Nothing failed",
    "Every app normal", "normal on all", "0 vendor incidents in 30 days",
};

// Where a line speaks of a range of time: the week, or the report's month.
bool overTheMonth(const std::string& where) { return where == "report"; }

// Whether every app that uses the service (or a product of the vendor) knows it over the whole range.
bool serviceKnownOver(const std::vector<AppKnowledge>& knowledge, const ServiceRef& service, const DayWindow& range) {
    // True only when at least one app uses the service, or a product of the same vendor, and every
    // such entry is known over the whole range. One gap in one app makes it false.
    bool any = false;
    for (const AppKnowledge& app : knowledge)
        for (const ServiceKnown& one : app.services) {
            if (!(one.service == service || (service.vendorID() && one.service.vendorID() == service.vendorID())))
                continue;
            // One app that doesn't know the service over the range is enough.
            if (!app.serviceOver(one.service, range.start, range.end)) return false;
            any = true;
        }
    return any;
}

// The one rule over every line said of the app at `which` (`s`): no all-clear over a range (the week, or the
// report's month, up to the world's moment) not read whole, and no day normal that was not read all through as far
// as it has come.
void expectTheOneRule(const World& world, const Said& s, std::size_t which) {
    // The week and the report's thirty days, both ending at the world's moment.
    const DayWindow week = lastDays(weekDays, world.at, Calendar::utc());
    const DayWindow month = lastDays(30, world.at, Calendar::utc());
    const AppKnowledge* known = Knowledge::find(s.overview.knowledge, world.apps[which].name);
    ASSERT_NE(known, nullptr);
    for (const Line& line : s.lines) {
        // Each line's range: the month for the report, the week for everything else.
        const DayWindow range = overTheMonth(line.where) ? month : week;
        // A line that says from when speaks of less than the range; today's words speak of today, which the days
        // below check; "seen" says that not all of it was read.
        if (contains(line.text, " since ") || line.where.ends_with("today") ||
            contains(line.text, "No incidents seen"))
            continue;
        // Whether the line's subject was read over the range. A service line is judged by every
        // app's knowledge of that service. History, overview, tray and report lines are judged by
        // all apps together. Other lines are judged by this app alone.
        const bool whole = line.service ? serviceKnownOver(s.overview.knowledge, *line.service, range)
                           : line.where.starts_with("history") || line.where.starts_with("overview") ||
                                   line.where == "tray" || line.where == "report"
                               ? Knowledge::over(s.overview.knowledge, range.start, range.end).all()
                               : known->over(range.start, range.end).all();
        // A subject read over the whole range may say anything; otherwise none of the range
        // all-clear phrases may appear.
        if (whole) continue;
        for (const std::string& word : rangeAllClear)
            EXPECT_FALSE(contains(line.text, word)) << line.where << ": " << line.text;
    }
    // The knowledge is as of the world's moment: a day is asked about as far as it has come.
    for (const StripDay& day : stripOf(s.overview, world.apps[which], 8, world.at)) {
        // Only normal days are held to the rule: each must be read over its whole day.
        if (day.state != DayState::normal) continue;
        EXPECT_TRUE(known->over(day.day, movedBy(day.day, days(1))).all()) << world.apps[which].name << " " << day.label;
    }
}

// Everything said of the world is `expected`, word for word, and over every line of both apps the one rule holds.
void expectTranscriptAndTheOneRule(const World& world, const std::vector<std::string>& expected) {
    SCOPED_TRACE(world.name);
    // The transcript is compared first, then the one rule for each app in turn.
    const std::vector<std::string> lines = transcript(world);
    // On a mismatch the real transcript is printed quoted, in the same form as the expected list.
    EXPECT_EQ(lines, expected) << "said:\n" << quoted(lines);
    // The rule needs each app's own said, since lines of one app speak of the app at `which`.
    for (std::size_t which = 0; which < world.apps.size(); ++which) expectTheOneRule(world, said(world, which), which);
}

// Ten states of two apps, each compared word for word with its transcript and then held to the one
// rule. The lists show the wording rules: "seen" or "since" where part of the range went unread,
// "not checked since" where a source was read before, and "not checked yet" only where it never
// was.
TEST(ScreenAccount, EachClaimOverARangeIsAnAllClearOnlyWhereEveryServiceWasReadOverAllOfIt) {
    struct Case {
        World world;
        // The whole transcript in order: shared lines, then Shop's lines and days, then Blog's.
        std::vector<std::string> said;
    };
    // gapThatEnded keeps Shop normal all week and Blog's gap days partial. restartBeforeFirstPass
    // makes every day off and every service "not checked since". restartAfterFirstPass resumes
    // reads, but Blog has only one of three services per past day. statusReadTwoDays makes the
    // days before the first status read off, "not checked yet". monthHalfRead reads the week
    // whole, so it may be called quiet.
    const Case cases[] = {
        {gapThatEnded(),
        {
         "answer: Nothing needs you.",
         "answer detail: All 5 services your apps use are running normally.",
         "overview title: Nothing needs you.",
         "overview sentence: 5 services across 2 apps, all normal now. Quillmere will tap you on the shoulder when something of yours changes. Until then, it stays quiet.",
         "overview strip: Not every day was checked",
         "overview card Next date: 20 Feb 2027 / blog.example.com certificate",
         "overview card This week: No vendor incidents seen / Read since Mon 14",
         "overview card Releases read: Everything you use / Nothing touches your code",
         "Shop · app card: Normal",
         "Shop · app page headline: Normal.",
         "Shop · app page subline: 4 services · nothing affected Shop in the last 8 days",
         "Shop · card Supabase: Sign-in",
         "Shop · card Vercel: No incidents in 8 days",
         "Shop · card Next.js: No status page of its own",
         "Shop · card GitHub Actions: No incidents in 8 days",
         "Shop · inspector supabase: Normal for Shop.",
         "Shop · inspector vercel: Normal for Shop.",
         "Shop · inspector github/github-actions: Normal for Shop.",
         "Shop · inspector technology:nextjs: Quillmere reads no status page for it.",
         "Shop · today: 16 December: normal",
         "Shop · app strip: No impact in the last 8 days",
         "history headline: 0 vendor incidents this week, none seen reaching your apps; read since Mon 14.",
         "history lane GitHub: No incidents",
         "history lane PayPal: No incidents",
         "history lane Stripe: No incidents since Mon 14",
         "history lane Supabase: No incidents",
         "history lane Vercel: No incidents",
         "history lane Your side: Nothing checked",
         "history lane Releases you use: None",
         "changes: Nothing to read / No release of anything you use needs a look.",
         "needs-you title: Nothing needs you.",
         "calendar: Two dates in the year ahead. The next is 20 Feb 2027.",
         "tray: All 5 services normal",
         "tray unchecked: ",
         "tray time: 10:00",
         "banner: ",
         "footer: Watching 6 services · 10:00",
         "report: # Quillmere report · 16 November 2026 to 16 December 2026\n\nNothing needs you. All 5 services your apps use are running normally.\n\n## Shop\n\n- **4 services** watched\n- **0 vendor incidents** in 30 days: 0 affecting Shop, 0 might have, 0 not you\n- **0 releases read**, 0 for you\n\n## Blog\n\n- **3 services** watched\n- **0 vendor incidents** seen in 30 days: 0 affecting Blog, 0 might have, 0 not you (10–14 Dec read only in part)\n- **0 releases read**, 0 for you\n- **Dates ahead**\n  - 20 Feb 2027 · blog.example.com's certificate expires on 20 Feb 2027\n  - 3 Sept 2027 · example.com is due for renewal on 3 Sept 2027\n\n_Read on this computer by Quillmere. Verdicts come from vendors' own words and your own code; nothing was sent anywhere to make this._\n",
         "Shop · day: normal · 9 December: normal",
         "Shop · day: normal · 10 December: normal",
         "Shop · day: normal · 11 December: normal",
         "Shop · day: normal · 12 December: normal",
         "Shop · day: normal · 13 December: normal",
         "Shop · day: normal · 14 December: normal",
         "Shop · day: normal · 15 December: normal",
         "Shop · day: normal · 16 December: normal",
         "Blog · app card: Normal",
         "Blog · app page headline: Normal.",
         "Blog · app page subline: 3 services · nothing seen affecting Blog in the 3 of the last 8 days checked",
         "Blog · card Vercel: No incidents in 8 days",
         "Blog · card Stripe: Payments",
         "Blog · card PayPal: No incidents in 8 days",
         "Blog · inspector stripe: Normal for Blog since 14 Dec.",
         "Blog · inspector vercel: Normal for Blog.",
         "Blog · inspector paypal: Normal for Blog.",
         "Blog · today: 16 December: normal",
         "Blog · app strip: 10 December: 2 of 3 services checked, and 4 more days",
         "Blog · day: normal · 9 December: normal",
         "Blog · day: partial · 10 December: 2 of 3 services checked",
         "Blog · day: partial · 11 December: 2 of 3 services checked",
         "Blog · day: partial · 12 December: 2 of 3 services checked",
         "Blog · day: partial · 13 December: 2 of 3 services checked",
         "Blog · day: partial · 14 December: 2 of 3 services checked",
         "Blog · day: normal · 15 December: normal",
         "Blog · day: normal · 16 December: normal",
        }},
        {restartBeforeFirstPass(),
        {
         "answer: Not checked since 26 Nov: Quillmere hasn't read your services' status pages since.",
         "answer detail: ",
         "overview title: Not checked since 26 Nov: Quillmere hasn't read your services' status pages since.",
         "overview sentence: 5 services across 2 apps, not checked since 26 Nov: Quillmere hasn't read their status pages since.",
         "overview strip: Not every day was checked",
         "overview card Next date: 20 Feb 2027 / blog.example.com certificate. Not every date source was read since 26 Nov",
         "overview card This week: Nothing read / Not checked since 26 Nov: Quillmere hasn't read their status pages since",
         "overview card Releases read: Not since 26 Nov / Quillmere hasn't read the release feeds since",
         "Shop · app card: Not checked since 26 Nov",
         "Shop · app page headline: Not checked since 26 Nov.",
         "Shop · app page subline: 4 services · 3 not checked since 26 Nov: Quillmere hasn't read their status pages since",
         "Shop · card Supabase: Sign-in · not checked since 26 Nov",
         "Shop · card Vercel: Not checked since 26 Nov",
         "Shop · card Next.js: No status page of its own",
         "Shop · card GitHub Actions: Not checked since 26 Nov",
         "Shop · inspector supabase: Not checked since 26 Nov: Quillmere hasn't read Supabase's status page since.",
         "Shop · inspector vercel: Not checked since 26 Nov: Quillmere hasn't read Vercel's status page since.",
         "Shop · inspector github/github-actions: Not checked since 26 Nov: Quillmere hasn't read GitHub's status page since.",
         "Shop · inspector technology:nextjs: Quillmere reads no status page for it.",
         "Shop · today: 16 December: not checked",
         "Shop · app strip: 9 December: not checked, and 7 more days",
         "history headline: Not checked since 26 Nov: Quillmere hasn't read your services' status pages since.",
         "history lane GitHub: Not checked",
         "history lane PayPal: Not checked",
         "history lane Stripe: Not checked",
         "history lane Supabase: Not checked",
         "history lane Vercel: Not checked",
         "history lane Your side: Nothing checked",
         "history lane Releases you use: Not checked since 26 Nov",
         "changes: Not read since 26 Nov / Quillmere hasn't read the release notes of what you use since 26 Nov.",
         "needs-you title: Not checked since 26 Nov: Quillmere hasn't read your services' status pages since.",
         "calendar: Two dates seen in the year ahead. The next is 20 Feb 2027. Not every date source was read since 26 Nov.",
         "tray: 5 of 5 services not checked since 26 Nov",
         "tray unchecked: ",
         "tray time: 10:00 on 26 Nov",
         "banner: ",
         "footer: Watching 6 services · 5 unchecked · 10:00 on 26 Nov",
         "report: # Quillmere report · 16 November 2026 to 16 December 2026\n\nNot checked since 26 Nov: Quillmere hasn't read your services' status pages since.\n\n## Shop\n\n- **4 services** watched\n- **0 vendor incidents** seen in 30 days: 0 affecting Shop, 0 might have, 0 not you (26 Nov read only in part, 27 Nov–16 Dec not read; not checked since 26 Nov: Quillmere hasn't read their status pages since)\n- **0 releases read**, 0 for you\n- **Dates ahead** none seen (Not every date source was read since 26 Nov.)\n\n## Blog\n\n- **3 services** watched\n- **0 vendor incidents** seen in 30 days: 0 affecting Blog, 0 might have, 0 not you (26 Nov read only in part, 27 Nov–16 Dec not read; not checked since 26 Nov: Quillmere hasn't read their status pages since)\n- **0 releases read**, 0 for you\n- **Dates ahead** (Not every date source was read since 26 Nov.)\n  - 20 Feb 2027 · blog.example.com's certificate expires on 20 Feb 2027\n  - 3 Sept 2027 · example.com is due for renewal on 3 Sept 2027\n\n_Read on this computer by Quillmere. Verdicts come from vendors' own words and your own code; nothing was sent anywhere to make this._\n",
         "Shop · day: off · 9 December: not checked",
         "Shop · day: off · 10 December: not checked",
         "Shop · day: off · 11 December: not checked",
         "Shop · day: off · 12 December: not checked",
         "Shop · day: off · 13 December: not checked",
         "Shop · day: off · 14 December: not checked",
         "Shop · day: off · 15 December: not checked",
         "Shop · day: off · 16 December: not checked",
         "Blog · app card: Not checked since 26 Nov",
         "Blog · app page headline: Not checked since 26 Nov.",
         "Blog · app page subline: 3 services · not checked since 26 Nov: Quillmere hasn't read their status pages since",
         "Blog · card Vercel: Not checked since 26 Nov",
         "Blog · card Stripe: Payments · not checked since 26 Nov",
         "Blog · card PayPal: Not checked since 26 Nov",
         "Blog · inspector stripe: Not checked since 26 Nov: Quillmere hasn't read Stripe's status page since.",
         "Blog · inspector vercel: Not checked since 26 Nov: Quillmere hasn't read Vercel's status page since.",
         "Blog · inspector paypal: Not checked since 26 Nov: Quillmere hasn't read PayPal's status page since.",
         "Blog · today: 16 December: not checked",
         "Blog · app strip: 9 December: not checked, and 7 more days",
         "Blog · day: off · 9 December: not checked",
         "Blog · day: off · 10 December: not checked",
         "Blog · day: off · 11 December: not checked",
         "Blog · day: off · 12 December: not checked",
         "Blog · day: off · 13 December: not checked",
         "Blog · day: off · 14 December: not checked",
         "Blog · day: off · 15 December: not checked",
         "Blog · day: off · 16 December: not checked",
        }},
        {restartAfterFirstPass(),
        {
         "answer: Nothing needs you.",
         "answer detail: All 5 services your apps use are running normally.",
         "overview title: Nothing needs you.",
         "overview sentence: 5 services across 2 apps, all normal now. Quillmere will tap you on the shoulder when something of yours changes. Until then, it stays quiet.",
         "overview strip: Not every day was checked",
         "overview card Next date: 20 Feb 2027 / blog.example.com certificate",
         "overview card This week: No vendor incidents seen / Read since Wed 16",
         "overview card Releases read: Everything you use / Nothing touches your code",
         "Shop · app card: Normal",
         "Shop · app page headline: Normal.",
         "Shop · app page subline: 4 services · nothing affected Shop in the last 8 days",
         "Shop · card Supabase: Sign-in",
         "Shop · card Vercel: No incidents in 8 days",
         "Shop · card Next.js: No status page of its own",
         "Shop · card GitHub Actions: No incidents in 8 days",
         "Shop · inspector supabase: Normal for Shop.",
         "Shop · inspector vercel: Normal for Shop.",
         "Shop · inspector github/github-actions: Normal for Shop.",
         "Shop · inspector technology:nextjs: Quillmere reads no status page for it.",
         "Shop · today: 16 December: normal",
         "Shop · app strip: No impact in the last 8 days",
         "history headline: 0 vendor incidents this week, none seen reaching your apps; read since Wed 16.",
         "history lane GitHub: No incidents",
         "history lane PayPal: No incidents since Wed 16",
         "history lane Stripe: No incidents since Wed 16",
         "history lane Supabase: No incidents",
         "history lane Vercel: No incidents",
         "history lane Your side: Nothing checked",
         "history lane Releases you use: None",
         "changes: Nothing to read / No release of anything you use needs a look.",
         "needs-you title: Nothing needs you.",
         "calendar: Two dates in the year ahead. The next is 20 Feb 2027.",
         "tray: All 5 services normal",
         "tray unchecked: ",
         "tray time: 10:00",
         "banner: ",
         "footer: Watching 6 services · 10:00",
         "report: # Quillmere report · 16 November 2026 to 16 December 2026\n\nNothing needs you. All 5 services your apps use are running normally.\n\n## Shop\n\n- **4 services** watched\n- **0 vendor incidents** in 30 days: 0 affecting Shop, 0 might have, 0 not you\n- **0 releases read**, 0 for you\n\n## Blog\n\n- **3 services** watched\n- **0 vendor incidents** seen in 30 days: 0 affecting Blog, 0 might have, 0 not you (26 Nov–16 Dec read only in part)\n- **0 releases read**, 0 for you\n- **Dates ahead**\n  - 20 Feb 2027 · blog.example.com's certificate expires on 20 Feb 2027\n  - 3 Sept 2027 · example.com is due for renewal on 3 Sept 2027\n\n_Read on this computer by Quillmere. Verdicts come from vendors' own words and your own code; nothing was sent anywhere to make this._\n",
         "Shop · day: normal · 9 December: normal",
         "Shop · day: normal · 10 December: normal",
         "Shop · day: normal · 11 December: normal",
         "Shop · day: normal · 12 December: normal",
         "Shop · day: normal · 13 December: normal",
         "Shop · day: normal · 14 December: normal",
         "Shop · day: normal · 15 December: normal",
         "Shop · day: normal · 16 December: normal",
         "Blog · app card: Normal",
         "Blog · app page headline: Normal.",
         "Blog · app page subline: 3 services · not a whole day checked yet",
         "Blog · card Vercel: No incidents in 8 days",
         "Blog · card Stripe: Payments",
         "Blog · card PayPal: No incidents since 16 Dec",
         "Blog · inspector stripe: Normal for Blog since 16 Dec.",
         "Blog · inspector vercel: Normal for Blog.",
         "Blog · inspector paypal: Normal for Blog since 16 Dec.",
         "Blog · today: 16 December: 1 of 3 services checked",
         "Blog · app strip: 9 December: 1 of 3 services checked, and 7 more days",
         "Blog · day: partial · 9 December: 1 of 3 services checked",
         "Blog · day: partial · 10 December: 1 of 3 services checked",
         "Blog · day: partial · 11 December: 1 of 3 services checked",
         "Blog · day: partial · 12 December: 1 of 3 services checked",
         "Blog · day: partial · 13 December: 1 of 3 services checked",
         "Blog · day: partial · 14 December: 1 of 3 services checked",
         "Blog · day: partial · 15 December: 1 of 3 services checked",
         "Blog · day: partial · 16 December: 1 of 3 services checked",
        }},
        {statusReadTwoDays(),
        {
         "answer: Nothing needs you.",
         "answer detail: All 5 services your apps use are running normally.",
         "overview title: Nothing needs you.",
         "overview sentence: 5 services across 2 apps, all normal now. Quillmere will tap you on the shoulder when something of yours changes. Until then, it stays quiet.",
         "overview strip: Not every day was checked",
         "overview card Next date: 20 Feb 2027 / blog.example.com certificate",
         "overview card This week: No vendor incidents seen / Read since Mon 14",
         "overview card Releases read: Everything you use / Nothing touches your code",
         "Shop · app card: Normal",
         "Shop · app page headline: Normal.",
         "Shop · app page subline: 4 services · nothing seen affecting Shop in the 2 of the last 8 days checked",
         "Shop · card Supabase: Sign-in",
         "Shop · card Vercel: No incidents since 14 Dec",
         "Shop · card Next.js: No status page of its own",
         "Shop · card GitHub Actions: No incidents since 14 Dec",
         "Shop · inspector supabase: Normal for Shop since 14 Dec.",
         "Shop · inspector vercel: Normal for Shop since 14 Dec.",
         "Shop · inspector github/github-actions: Normal for Shop since 14 Dec.",
         "Shop · inspector technology:nextjs: Quillmere reads no status page for it.",
         "Shop · today: 16 December: normal",
         "Shop · app strip: 9 December: not checked yet, and 5 more days",
         "history headline: 0 vendor incidents this week, none seen reaching your apps; read since Mon 14.",
         "history lane GitHub: No incidents since Mon 14",
         "history lane PayPal: No incidents since Mon 14",
         "history lane Stripe: No incidents since Mon 14",
         "history lane Supabase: No incidents since Mon 14",
         "history lane Vercel: No incidents since Mon 14",
         "history lane Your side: Nothing checked",
         "history lane Releases you use: None",
         "changes: Nothing to read / No release of anything you use needs a look.",
         "needs-you title: Nothing needs you.",
         "calendar: Two dates in the year ahead. The next is 20 Feb 2027.",
         "tray: All 5 services normal",
         "tray unchecked: ",
         "tray time: 10:00",
         "banner: ",
         "footer: Watching 6 services · 10:00",
         "report: # Quillmere report · 16 November 2026 to 16 December 2026\n\nNothing needs you. All 5 services your apps use are running normally.\n\n## Shop\n\n- **4 services** watched\n- **0 vendor incidents** since 14 Dec: 0 affecting Shop, 0 might have, 0 not you\n- **0 releases read**, 0 for you\n\n## Blog\n\n- **3 services** watched\n- **0 vendor incidents** since 14 Dec: 0 affecting Blog, 0 might have, 0 not you\n- **0 releases read**, 0 for you\n- **Dates ahead**\n  - 20 Feb 2027 · blog.example.com's certificate expires on 20 Feb 2027\n  - 3 Sept 2027 · example.com is due for renewal on 3 Sept 2027\n\n_Read on this computer by Quillmere. Verdicts come from vendors' own words and your own code; nothing was sent anywhere to make this._\n",
         "Shop · day: off · 9 December: not checked yet",
         "Shop · day: off · 10 December: not checked yet",
         "Shop · day: off · 11 December: not checked yet",
         "Shop · day: off · 12 December: not checked yet",
         "Shop · day: off · 13 December: not checked yet",
         "Shop · day: partial · 14 December: checked for part of the day",
         "Shop · day: normal · 15 December: normal",
         "Shop · day: normal · 16 December: normal",
         "Blog · app card: Normal",
         "Blog · app page headline: Normal.",
         "Blog · app page subline: 3 services · nothing seen affecting Blog in the 2 of the last 8 days checked",
         "Blog · card Vercel: No incidents since 14 Dec",
         "Blog · card Stripe: Payments",
         "Blog · card PayPal: No incidents since 14 Dec",
         "Blog · inspector stripe: Normal for Blog since 14 Dec.",
         "Blog · inspector vercel: Normal for Blog since 14 Dec.",
         "Blog · inspector paypal: Normal for Blog since 14 Dec.",
         "Blog · today: 16 December: normal",
         "Blog · app strip: 9 December: not checked yet, and 5 more days",
         "Blog · day: off · 9 December: not checked yet",
         "Blog · day: off · 10 December: not checked yet",
         "Blog · day: off · 11 December: not checked yet",
         "Blog · day: off · 12 December: not checked yet",
         "Blog · day: off · 13 December: not checked yet",
         "Blog · day: partial · 14 December: checked for part of the day",
         "Blog · day: normal · 15 December: normal",
         "Blog · day: normal · 16 December: normal",
        }},
        {monthHalfRead(),
        {
         "answer: Nothing needs you.",
         "answer detail: All 5 services your apps use are running normally.",
         "overview title: Nothing needs you.",
         "overview sentence: 5 services across 2 apps, all normal. Quillmere will tap you on the shoulder when something of yours changes. Until then, it stays quiet.",
         "overview strip: Every app normal on all of the last 8 days",
         "overview card Next date: 20 Feb 2027 / blog.example.com certificate",
         "overview card This week: No vendor incidents / A quiet week for every service with a status page",
         "overview card Releases read: Everything you use / Nothing touches your code",
         "Shop · app card: Normal",
         "Shop · app page headline: Normal.",
         "Shop · app page subline: 4 services · nothing affected Shop in the last 8 days",
         "Shop · card Supabase: Sign-in",
         "Shop · card Vercel: No incidents in 8 days",
         "Shop · card Next.js: No status page of its own",
         "Shop · card GitHub Actions: No incidents in 8 days",
         "Shop · inspector supabase: Normal for Shop.",
         "Shop · inspector vercel: Normal for Shop.",
         "Shop · inspector github/github-actions: Normal for Shop.",
         "Shop · inspector technology:nextjs: Quillmere reads no status page for it.",
         "Shop · today: 16 December: normal",
         "Shop · app strip: No impact in the last 8 days",
         "history headline: A quiet week for your apps: 0 vendor incidents, none reached them.",
         "history lane GitHub: No incidents",
         "history lane PayPal: No incidents",
         "history lane Stripe: No incidents",
         "history lane Supabase: No incidents",
         "history lane Vercel: No incidents",
         "history lane Your side: Nothing checked",
         "history lane Releases you use: None",
         "changes: Nothing to read / No release of anything you use needs a look.",
         "needs-you title: Nothing needs you.",
         "calendar: Two dates in the year ahead. The next is 20 Feb 2027.",
         "tray: All 5 services normal",
         "tray unchecked: ",
         "tray time: 10:00",
         "banner: ",
         "footer: Watching 6 services · 10:00",
         "report: # Quillmere report · 16 November 2026 to 16 December 2026\n\nNothing needs you. All 5 services your apps use are running normally.\n\n## Shop\n\n- **4 services** watched\n- **0 vendor incidents** since 1 Dec: 0 affecting Shop, 0 might have, 0 not you\n- **0 releases read**, 0 for you\n\n## Blog\n\n- **3 services** watched\n- **0 vendor incidents** since 1 Dec: 0 affecting Blog, 0 might have, 0 not you\n- **0 releases read**, 0 for you\n- **Dates ahead**\n  - 20 Feb 2027 · blog.example.com's certificate expires on 20 Feb 2027\n  - 3 Sept 2027 · example.com is due for renewal on 3 Sept 2027\n\n_Read on this computer by Quillmere. Verdicts come from vendors' own words and your own code; nothing was sent anywhere to make this._\n",
         "Shop · day: normal · 9 December: normal",
         "Shop · day: normal · 10 December: normal",
         "Shop · day: normal · 11 December: normal",
         "Shop · day: normal · 12 December: normal",
         "Shop · day: normal · 13 December: normal",
         "Shop · day: normal · 14 December: normal",
         "Shop · day: normal · 15 December: normal",
         "Shop · day: normal · 16 December: normal",
         "Blog · app card: Normal",
         "Blog · app page headline: Normal.",
         "Blog · app page subline: 3 services · nothing affected Blog in the last 8 days",
         "Blog · card Vercel: No incidents in 8 days",
         "Blog · card Stripe: Payments",
         "Blog · card PayPal: No incidents in 8 days",
         "Blog · inspector stripe: Normal for Blog.",
         "Blog · inspector vercel: Normal for Blog.",
         "Blog · inspector paypal: Normal for Blog.",
         "Blog · today: 16 December: normal",
         "Blog · app strip: No impact in the last 8 days",
         "Blog · day: normal · 9 December: normal",
         "Blog · day: normal · 10 December: normal",
         "Blog · day: normal · 11 December: normal",
         "Blog · day: normal · 12 December: normal",
         "Blog · day: normal · 13 December: normal",
         "Blog · day: normal · 14 December: normal",
         "Blog · day: normal · 15 December: normal",
         "Blog · day: normal · 16 December: normal",
        }},
        {openAtLastRead(),
        {
         "answer: Not checked since 11 Dec: Quillmere hasn't read your services' status pages since.",
         "answer detail: Shop might have been affected by Supabase when last read (not counted: didn't say which part).",
         "overview title: Not checked since 11 Dec: Quillmere hasn't read your services' status pages since.",
         "overview sentence: 6 services across 2 apps: Shop might have been affected by Supabase when last read (not counted: didn't say which part); not checked since 11 Dec: Quillmere hasn't read their status pages since. Quillmere will tap you on the shoulder when something of yours changes.",
         "overview strip: Mostly normal",
         "overview card Next date: 20 Feb 2027 / blog.example.com certificate. Not every date source was read since 11 Dec",
         "overview card This week: 1 vendor incident / Shop might have been affected by Supabase when last read (not counted: didn't say which part)",
         "overview card Releases read: Not since 11 Dec / Quillmere hasn't read the release feeds since",
         "Shop · app card: Shop might have been affected by Supabase when last read (not counted: didn't say which part)",
         "Shop · app page headline: Shop might have been affected by Supabase when last read (not counted: didn't say which part).",
         "Shop · app page subline: 4 services · touched on 1 of the last 8 days, not counted · 3 not checked since 11 Dec: Quillmere hasn't read their status pages since",
         "Shop · card Supabase: Sign-in · not checked since 11 Dec",
         "Shop · card Vercel: Not checked since 11 Dec",
         "Shop · card Next.js: No status page of its own",
         "Shop · card GitHub Actions: Not checked since 11 Dec",
         "Shop · inspector supabase: Shop might have been affected by Supabase when last read (not counted: didn't say which part).",
         "Shop · inspector vercel: Not checked since 11 Dec: Quillmere hasn't read Vercel's status page since.",
         "Shop · inspector github/github-actions: Not checked since 11 Dec: Quillmere hasn't read GitHub's status page since.",
         "Shop · inspector technology:nextjs: Quillmere reads no status page for it.",
         "Shop · today: 16 December: not checked",
         "Shop · app strip: 11 December: Supabase Degraded performance, may have touched Shop (not counted: didn't say which part), and 5 more days",
         "history headline: 1 vendor incident this week; not counted: Supabase (didn't say which part); not checked since 11 Dec: Quillmere hasn't read their status pages since.",
         "history card: Supabase · Fri 11 Dec · 08:00 UTC / Minor · open when last read, 10:00 on 11 Dec",
         "history lane GitHub: No incidents seen",
         "history lane PayPal: No incidents seen",
         "history lane Stripe: No incidents seen",
         "history mark Supabase: Supabase, Degraded performance, Fri 11, might have, not counted: didn't say which part",
         "history lane Vercel: No incidents seen",
         "history lane Your side: Nothing checked",
         "history lane Releases you use: Not checked since 11 Dec",
         "Shop · incident Supabase's status page: names no component",
         "Shop · incident Your side: Supabase didn't say which part; Shop uses sign-in",
         "Shop · incident The rest of Shop: Vercel and GitHub Actions · not checked since 11 Dec",
         "Shop · incident The rest of Shop: Next.js · no status page read",
         "Shop · notice: When we last checked, our database provider was having problems, so sign-in may not have worked for a while. We'll post here as soon as we know more.",
         "changes: Not read since 11 Dec / Quillmere hasn't read the release notes of what you use since 11 Dec.",
         "needs-you title: Not checked since 11 Dec: Quillmere hasn't read your services' status pages since.",
         "calendar: Two dates seen in the year ahead. The next is 20 Feb 2027. Not every date source was read since 11 Dec.",
         "tray: Shop might have been affected by Supabase when last read (not counted: didn't say which part)",
         "tray unchecked: Not checked since 11 Dec: Quillmere hasn't read their status pages since.",
         "tray time: 10:00 on 11 Dec",
         "banner: ",
         "footer: Watching 6 services · 5 unchecked · 10:00 on 11 Dec",
         "report: # Quillmere report · 16 November 2026 to 16 December 2026\n\nNot checked since 11 Dec: Quillmere hasn't read your services' status pages since. Shop might have been affected by Supabase when last read (not counted: didn't say which part).\n\n## Shop\n\n- **4 services** watched\n- **1 vendor incident** seen in 30 days: 0 affecting Shop, 0 might have, 0 not you, 1 not counted: Supabase (didn't say which part) (11 Dec read only in part, 12–16 Dec not read; not checked since 11 Dec: Quillmere hasn't read their status pages since)\n- **0 releases read**, 0 for you\n- **Dates ahead** none seen (Not every date source was read since 11 Dec.)\n\n## Blog\n\n- **3 services** watched\n- **0 vendor incidents** seen in 30 days: 0 affecting Blog, 0 might have, 0 not you (11 Dec read only in part, 12–16 Dec not read; not checked since 11 Dec: Quillmere hasn't read their status pages since)\n- **0 releases read**, 0 for you\n- **Dates ahead** (Not every date source was read since 11 Dec.)\n  - 20 Feb 2027 · blog.example.com's certificate expires on 20 Feb 2027\n  - 3 Sept 2027 · example.com is due for renewal on 3 Sept 2027\n\n_Read on this computer by Quillmere. Verdicts come from vendors' own words and your own code; nothing was sent anywhere to make this._\n",
         "Shop · day: normal · 9 December: normal",
         "Shop · day: normal · 10 December: normal",
         "Shop · day: not counted · 11 December: Supabase Degraded performance, may have touched Shop (not counted: didn't say which part)",
         "Shop · day: off · 12 December: not checked",
         "Shop · day: off · 13 December: not checked",
         "Shop · day: off · 14 December: not checked",
         "Shop · day: off · 15 December: not checked",
         "Shop · day: off · 16 December: not checked",
         "Blog · app card: Not checked since 11 Dec",
         "Blog · app page headline: Not checked since 11 Dec.",
         "Blog · app page subline: 3 services · nothing seen affecting Blog in the 2 of the last 8 days checked · not checked since 11 Dec: Quillmere hasn't read their status pages since",
         "Blog · card Vercel: Not checked since 11 Dec",
         "Blog · card Stripe: Payments · not checked since 11 Dec",
         "Blog · card PayPal: Not checked since 11 Dec",
         "Blog · inspector stripe: Not checked since 11 Dec: Quillmere hasn't read Stripe's status page since.",
         "Blog · inspector vercel: Not checked since 11 Dec: Quillmere hasn't read Vercel's status page since.",
         "Blog · inspector paypal: Not checked since 11 Dec: Quillmere hasn't read PayPal's status page since.",
         "Blog · today: 16 December: not checked",
         "Blog · app strip: 11 December: checked for part of the day, and 5 more days",
         "Blog · day: normal · 9 December: normal",
         "Blog · day: normal · 10 December: normal",
         "Blog · day: partial · 11 December: checked for part of the day",
         "Blog · day: off · 12 December: not checked",
         "Blog · day: off · 13 December: not checked",
         "Blog · day: off · 14 December: not checked",
         "Blog · day: off · 15 December: not checked",
         "Blog · day: off · 16 December: not checked",
        }},
        {notUnderstood(),
        {
         "answer: Nothing needs you.",
         "answer detail: 2 of 5 services couldn't be checked; the rest are running normally.",
         "overview title: Nothing needs you.",
         "overview sentence: 5 services across 2 apps: 2 of 5 services couldn't be checked; the rest are normal now. Quillmere will tap you on the shoulder when something of yours changes.",
         "overview strip: Not every day was checked",
         "overview card Next date: 20 Feb 2027 / blog.example.com certificate. Not every date source could be read",
         "overview card This week: No vendor incidents seen / 2 of 5 services couldn't be checked",
         "overview card Releases read: 3 of 4 sources / 1 couldn't be read",
         "Shop · app card: Normal",
         "Shop · app page headline: Normal.",
         "Shop · app page subline: 4 services · nothing affected Shop in the last 8 days",
         "Shop · card Supabase: Sign-in",
         "Shop · card Vercel: No incidents in 8 days",
         "Shop · card Next.js: No status page of its own",
         "Shop · card GitHub Actions: No incidents in 8 days",
         "Shop · inspector supabase: Normal for Shop.",
         "Shop · inspector vercel: Normal for Shop.",
         "Shop · inspector github/github-actions: Normal for Shop.",
         "Shop · inspector technology:nextjs: Quillmere reads no status page for it.",
         "Shop · today: 16 December: normal",
         "Shop · app strip: No impact in the last 8 days",
         "history headline: 0 vendor incidents this week, none seen reaching your apps; 2 of 5 services couldn't be checked.",
         "history lane GitHub: No incidents",
         "history lane PayPal: No incidents seen",
         "history lane Stripe: No incidents seen",
         "history lane Supabase: No incidents",
         "history lane Vercel: No incidents",
         "history lane Your side: Nothing checked",
         "history lane Releases you use: None seen",
         "changes: Not every release read / Quillmere read 3 of 4 release sources; nothing in those needs a look.",
         "needs-you title: Nothing needs you.",
         "calendar: Two dates seen in the year ahead. The next is 20 Feb 2027. Not every date source could be read.",
         "tray: 2 of 5 services couldn't be checked",
         "tray unchecked: ",
         "tray time: 10:00",
         "banner: ",
         "footer: Watching 6 services · 2 unchecked · 10:00",
         "report: # Quillmere report · 16 November 2026 to 16 December 2026\n\nNothing needs you. 2 of 5 services couldn't be checked; the rest are running normally.\n\n## Shop\n\n- **4 services** watched\n- **0 vendor incidents** in 30 days: 0 affecting Shop, 0 might have, 0 not you\n- **0 releases read**, 0 for you\n\n## Blog\n\n- **3 services** watched\n- **0 vendor incidents** seen in 30 days: 0 affecting Blog, 0 might have, 0 not you (16 Dec read only in part; 2 of 3 services couldn't be checked)\n- **0 releases read**, 0 for you\n- **Dates ahead** (Not every date source could be read.)\n  - 20 Feb 2027 · blog.example.com's certificate expires on 20 Feb 2027\n  - 3 Sept 2027 · example.com is due for renewal on 3 Sept 2027\n\n_Read on this computer by Quillmere. Verdicts come from vendors' own words and your own code; nothing was sent anywhere to make this._\n",
         "Shop · day: normal · 9 December: normal",
         "Shop · day: normal · 10 December: normal",
         "Shop · day: normal · 11 December: normal",
         "Shop · day: normal · 12 December: normal",
         "Shop · day: normal · 13 December: normal",
         "Shop · day: normal · 14 December: normal",
         "Shop · day: normal · 15 December: normal",
         "Shop · day: normal · 16 December: normal",
         "Blog · app card: 2 of 3 services couldn't be checked",
         "Blog · app page headline: 2 of 3 services couldn't be checked.",
         "Blog · app page subline: 3 services · nothing seen affecting Blog in the 7 of the last 8 days checked · 2 of 3 services couldn't be checked",
         "Blog · card Vercel: No incidents in 8 days",
         "Blog · card Stripe: Payments · its page didn't say all is well",
         "Blog · card PayPal: Its page didn't say all is well",
         "Blog · inspector stripe: Couldn't be checked: Stripe's status page didn't say all is well: “Partial outage. Elevated error rates on the Payments API.”",
         "Blog · inspector vercel: Normal for Blog.",
         "Blog · inspector paypal: Couldn't be checked: PayPal's status page didn't say all is well.",
         "Blog · today: 16 December: 1 of 3 services checked",
         "Blog · app strip: 16 December: 1 of 3 services checked",
         "Blog · day: normal · 9 December: normal",
         "Blog · day: normal · 10 December: normal",
         "Blog · day: normal · 11 December: normal",
         "Blog · day: normal · 12 December: normal",
         "Blog · day: normal · 13 December: normal",
         "Blog · day: normal · 14 December: normal",
         "Blog · day: normal · 15 December: normal",
         "Blog · day: partial · 16 December: 1 of 3 services checked",
        }},
        {domainsUnread(),
        {
         "answer: Nothing needs you.",
         "answer detail: All 5 services your apps use are running normally.",
         "overview title: Nothing needs you.",
         "overview sentence: 5 services across 2 apps, all normal. Quillmere will tap you on the shoulder when something of yours changes. Until then, it stays quiet.",
         "overview strip: Every app normal on all of the last 8 days",
         "overview card Next date: 20 Jan 2027 / shop.example.com certificate · from an earlier reading; couldn't be read since. shop.example.com couldn't be read. blog.example.com wasn't read yet",
         "overview card This week: No vendor incidents / A quiet week for every service with a status page",
         "overview card Releases read: Everything you use / Nothing touches your code",
         "Shop · app card: Normal",
         "Shop · app page headline: Normal.",
         "Shop · app page subline: 4 services · nothing affected Shop in the last 8 days",
         "Shop · card Supabase: Sign-in",
         "Shop · card Vercel: No incidents in 8 days",
         "Shop · card Next.js: No status page of its own",
         "Shop · card GitHub Actions: No incidents in 8 days",
         "Shop · inspector supabase: Normal for Shop.",
         "Shop · inspector vercel: Normal for Shop.",
         "Shop · inspector github/github-actions: Normal for Shop.",
         "Shop · inspector technology:nextjs: Quillmere reads no status page for it.",
         "Shop · today: 16 December: normal",
         "Shop · app strip: No impact in the last 8 days",
         "history headline: A quiet week for your apps: 0 vendor incidents, none reached them.",
         "history lane GitHub: No incidents",
         "history lane PayPal: No incidents",
         "history lane Stripe: No incidents",
         "history lane Supabase: No incidents",
         "history lane Vercel: No incidents",
         "history lane Your side: Nothing checked",
         "history lane Releases you use: None",
         "changes: Nothing to read / No release of anything you use needs a look.",
         "needs-you title: Nothing needs you.",
         "calendar: One date seen in the year ahead. The next is 20 Jan 2027. shop.example.com couldn't be read. blog.example.com wasn't read yet.",
         "tray: All 5 services normal",
         "tray unchecked: ",
         "tray time: 10:00",
         "banner: ",
         "footer: Watching 6 services · 10:00",
         "report: # Quillmere report · 16 November 2026 to 16 December 2026\n\nNothing needs you. All 5 services your apps use are running normally.\n\n## Shop\n\n- **4 services** watched\n- **0 vendor incidents** in 30 days: 0 affecting Shop, 0 might have, 0 not you\n- **0 releases read**, 0 for you\n- **Dates ahead** (shop.example.com couldn't be read.)\n  - 20 Jan 2027 · shop.example.com's certificate expires on 20 Jan 2027 · from an earlier reading; couldn't be read since\n\n## Blog\n\n- **3 services** watched\n- **0 vendor incidents** in 30 days: 0 affecting Blog, 0 might have, 0 not you\n- **0 releases read**, 0 for you\n- **Dates ahead** none seen (blog.example.com wasn't read yet.)\n\n_Read on this computer by Quillmere. Verdicts come from vendors' own words and your own code; nothing was sent anywhere to make this._\n",
         "Shop · day: normal · 9 December: normal",
         "Shop · day: normal · 10 December: normal",
         "Shop · day: normal · 11 December: normal",
         "Shop · day: normal · 12 December: normal",
         "Shop · day: normal · 13 December: normal",
         "Shop · day: normal · 14 December: normal",
         "Shop · day: normal · 15 December: normal",
         "Shop · day: normal · 16 December: normal",
         "Blog · app card: Normal",
         "Blog · app page headline: Normal.",
         "Blog · app page subline: 3 services · nothing affected Blog in the last 8 days",
         "Blog · card Vercel: No incidents in 8 days",
         "Blog · card Stripe: Payments",
         "Blog · card PayPal: No incidents in 8 days",
         "Blog · inspector stripe: Normal for Blog.",
         "Blog · inspector vercel: Normal for Blog.",
         "Blog · inspector paypal: Normal for Blog.",
         "Blog · today: 16 December: normal",
         "Blog · app strip: No impact in the last 8 days",
         "Blog · day: normal · 9 December: normal",
         "Blog · day: normal · 10 December: normal",
         "Blog · day: normal · 11 December: normal",
         "Blog · day: normal · 12 December: normal",
         "Blog · day: normal · 13 December: normal",
         "Blog · day: normal · 14 December: normal",
         "Blog · day: normal · 15 December: normal",
         "Blog · day: normal · 16 December: normal",
        }},
        {twoLiveAndOneResolved(),
        {
         "answer: Shop: Vercel is affecting it.",
         "answer detail: Vercel · Elevated function errors · affecting you, Quillmere's own check of Vercel failed 6 times",
         "overview title: Nothing needs you.",
         "overview sentence: 6 services across 2 apps: Shop might be affected by Supabase (not counted: didn't say which part), Shop: Vercel is affecting it and Blog might be affected by Vercel (not counted: didn't say which part). Quillmere will tap you on the shoulder when something of yours changes.",
         "overview strip: Mostly normal",
         "overview card Next date: 20 Feb 2027 / blog.example.com certificate",
         "overview card This week: 3 vendor incidents / Shop might be affected by Supabase (not counted: didn't say which part), Shop: Vercel is affecting it and Blog might be affected by Vercel (not counted: didn't say which part)",
         "overview card Releases read: Everything you use / Nothing touches your code",
         "Shop · app card: Vercel is affecting it",
         "Shop · app page headline: Vercel is affecting it.",
         "Shop · app page subline: 4 services · affected on 1 of the last 8 days",
         "Shop · card Supabase: Sign-in",
         "Shop · card Vercel: 1 incident in 8 days · 1 touched Shop",
         "Shop · card Next.js: No status page of its own",
         "Shop · card GitHub Actions: 1 incident in 8 days · might have, not counted: only code hosting",
         "Shop · inspector supabase: Shop might be affected by Supabase (not counted: didn't say which part).",
         "Shop · inspector vercel: Affecting Shop now.",
         "Shop · inspector github/github-actions: Normal now. It may have touched Shop on 16 Dec, not counted: only code hosting.",
         "Shop · inspector technology:nextjs: Quillmere reads no status page for it.",
         "Shop · today: 16 December: Vercel Elevated function errors, affected Shop",
         "Shop · app strip: 16 December: Vercel Elevated function errors, affected Shop",
         "history headline: 3 vendor incidents this week; 1 may have touched your apps; not counted: GitHub (only code hosting) and Supabase (didn't say which part).",
         "history card: Vercel · Wed 16 Dec · 08:00 UTC / Minor · still open",
         "history mark GitHub: GitHub, Delayed Actions runs, Wed 16, might have, not counted: only code hosting",
         "history lane PayPal: No incidents",
         "history lane Stripe: No incidents",
         "history mark Supabase: Supabase, Degraded performance, Wed 16, might have, not counted: didn't say which part",
         "history mark Vercel: Vercel, Elevated function errors, Wed 16, affecting you",
         "history lane Your side: Nothing checked",
         "history lane Releases you use: None",
         "Shop · incident GitHub's status page: Actions",
         "Shop · incident Your side: Shop uses GitHub Actions; nothing on your side to say either way",
         "Shop · incident The rest of Shop: Vercel · affected by Vercel",
         "Shop · incident The rest of Shop: Supabase · might be affected by Supabase, not counted: didn't say which part",
         "Shop · incident The rest of Shop: Next.js · no status page read",
         "Shop · incident Supabase's status page: names no component",
         "Shop · incident Your side: Supabase didn't say which part; Shop uses sign-in",
         "Shop · incident The rest of Shop: Vercel · affected by Vercel",
         "Shop · incident The rest of Shop: GitHub Actions · normal",
         "Shop · incident The rest of Shop: Next.js · no status page read",
         "Shop · notice: Our database provider is having problems, so sign-in may not work for a while. We'll post here as soon as it's resolved.",
         "Shop · incident Vercel's status page: names no component",
         "Shop · incident Your side: Quillmere's own check of Vercel failed 6 times",
         "Shop · incident The rest of Shop: Supabase · might be affected by Supabase, not counted: didn't say which part",
         "Shop · incident The rest of Shop: GitHub Actions · normal",
         "Shop · incident The rest of Shop: Next.js · no status page read",
         "Shop · notice: One of the services we rely on is having problems, so parts of Shop may not work for a while. We're watching it closely and will post here as soon as it's resolved.",
         "changes: Nothing to read / No release of anything you use needs a look.",
         "needs-you title: One thing needs you.",
         "calendar: Two dates in the year ahead. The next is 20 Feb 2027.",
         "tray: One thing needs you",
         "tray unchecked: Shop might be affected by Supabase (not counted: didn't say which part). Shop: Vercel is affecting it. Blog might be affected by Vercel (not counted: didn't say which part).",
         "tray time: 10:00",
         "banner: ",
         "footer: Watching 6 services · 10:00",
         "report: # Quillmere report · 16 November 2026 to 16 December 2026\n\nShop: Vercel is affecting it. Vercel · Elevated function errors · affecting you, Quillmere's own check of Vercel failed 6 times\n\n## Shop\n\n- **4 services** watched\n- **3 vendor incidents** in 30 days: 1 affecting Shop, 0 might have, 0 not you, 2 not counted: GitHub (only code hosting) and Supabase (didn't say which part)\n  - 16 Dec · Vercel · Elevated function errors · Quillmere's own check of Vercel failed 6 times\n- **0 releases read**, 0 for you\n\n## Blog\n\n- **3 services** watched\n- **1 vendor incident** in 30 days: 0 affecting Blog, 0 might have, 0 not you, 1 not counted: Vercel (didn't say which part)\n- **0 releases read**, 0 for you\n- **Dates ahead**\n  - 20 Feb 2027 · blog.example.com's certificate expires on 20 Feb 2027\n  - 3 Sept 2027 · example.com is due for renewal on 3 Sept 2027\n\n_Read on this computer by Quillmere. Verdicts come from vendors' own words and your own code; nothing was sent anywhere to make this._\n",
         "Shop · day: normal · 9 December: normal",
         "Shop · day: normal · 10 December: normal",
         "Shop · day: normal · 11 December: normal",
         "Shop · day: normal · 12 December: normal",
         "Shop · day: normal · 13 December: normal",
         "Shop · day: normal · 14 December: normal",
         "Shop · day: normal · 15 December: normal",
         "Shop · day: needs you · 16 December: Vercel Elevated function errors, affected Shop",
         "Blog · app card: Blog might be affected by Vercel (not counted: didn't say which part)",
         "Blog · app page headline: Blog might be affected by Vercel (not counted: didn't say which part).",
         "Blog · app page subline: 3 services · touched on 1 of the last 8 days, not counted",
         "Blog · card Vercel: 1 incident in 8 days · might have, not counted: didn't say which part",
         "Blog · card Stripe: Payments",
         "Blog · card PayPal: No incidents in 8 days",
         "Blog · inspector stripe: Normal for Blog.",
         "Blog · inspector vercel: Blog might be affected by Vercel (not counted: didn't say which part).",
         "Blog · inspector paypal: Normal for Blog.",
         "Blog · today: 16 December: Vercel Elevated function errors, may have touched Blog (not counted: didn't say which part)",
         "Blog · app strip: 16 December: Vercel Elevated function errors, may have touched Blog (not counted: didn't say which part)",
         "Blog · incident Vercel's status page: names no component",
         "Blog · incident Your side: Vercel didn't say which part; Blog uses Vercel",
         "Blog · incident The rest of Blog: Stripe and PayPal · normal",
         "Blog · notice: One of the services we rely on is having problems, so parts of Blog may not work for a while. We're watching it closely and will post here as soon as it's resolved.",
         "Blog · day: normal · 9 December: normal",
         "Blog · day: normal · 10 December: normal",
         "Blog · day: normal · 11 December: normal",
         "Blog · day: normal · 12 December: normal",
         "Blog · day: normal · 13 December: normal",
         "Blog · day: normal · 14 December: normal",
         "Blog · day: normal · 15 December: normal",
         "Blog · day: not counted · 16 December: Vercel Elevated function errors, may have touched Blog (not counted: didn't say which part)",
        }},
        {clockWasAhead(),
        {
         "answer: Nothing needs you.",
         "answer detail: All 5 services your apps use are running normally.",
         "overview title: Nothing needs you.",
         "overview sentence: 5 services across 2 apps, all normal now. Quillmere will tap you on the shoulder when something of yours changes. Until then, it stays quiet.",
         "overview strip: Not every day was checked",
         "overview card Next date: 20 Feb 2027 / blog.example.com certificate",
         "overview card This week: No vendor incidents seen / Read since Wed 16",
         "overview card Releases read: Everything you use / Nothing touches your code",
         "Shop · app card: Normal",
         "Shop · app page headline: Normal.",
         "Shop · app page subline: 4 services · nothing affected Shop in the last 8 days",
         "Shop · card Supabase: Sign-in",
         "Shop · card Vercel: No incidents in 8 days",
         "Shop · card Next.js: No status page of its own",
         "Shop · card GitHub Actions: No incidents in 8 days",
         "Shop · inspector supabase: Normal for Shop.",
         "Shop · inspector vercel: Normal for Shop.",
         "Shop · inspector github/github-actions: Normal for Shop.",
         "Shop · inspector technology:nextjs: Quillmere reads no status page for it.",
         "Shop · today: 16 December: normal",
         "Shop · app strip: No impact in the last 8 days",
         "history headline: 0 vendor incidents this week, none seen reaching your apps; read since Wed 16.",
         "history lane GitHub: No incidents",
         "history lane PayPal: No incidents since Wed 16",
         "history lane Stripe: No incidents since Wed 16",
         "history lane Supabase: No incidents",
         "history lane Vercel: No incidents",
         "history lane Your side: Nothing checked",
         "history lane Releases you use: None",
         "changes: Nothing to read / No release of anything you use needs a look.",
         "needs-you title: Nothing needs you.",
         "calendar: Two dates in the year ahead. The next is 20 Feb 2027.",
         "tray: All 5 services normal",
         "tray unchecked: ",
         "tray time: 10:00",
         "banner: ",
         "footer: Watching 6 services · 10:00",
         "report: # Quillmere report · 16 November 2026 to 16 December 2026\n\nNothing needs you. All 5 services your apps use are running normally.\n\n## Shop\n\n- **4 services** watched\n- **0 vendor incidents** in 30 days: 0 affecting Shop, 0 might have, 0 not you\n- **0 releases read**, 0 for you\n\n## Blog\n\n- **3 services** watched\n- **0 vendor incidents** seen in 30 days: 0 affecting Blog, 0 might have, 0 not you (16 Dec read only in part)\n- **0 releases read**, 0 for you\n- **Dates ahead**\n  - 20 Feb 2027 · blog.example.com's certificate expires on 20 Feb 2027\n  - 3 Sept 2027 · example.com is due for renewal on 3 Sept 2027\n\n_Read on this computer by Quillmere. Verdicts come from vendors' own words and your own code; nothing was sent anywhere to make this._\n",
         "Shop · day: normal · 9 December: normal",
         "Shop · day: normal · 10 December: normal",
         "Shop · day: normal · 11 December: normal",
         "Shop · day: normal · 12 December: normal",
         "Shop · day: normal · 13 December: normal",
         "Shop · day: normal · 14 December: normal",
         "Shop · day: normal · 15 December: normal",
         "Shop · day: normal · 16 December: normal",
         "Blog · app card: Normal",
         "Blog · app page headline: Normal.",
         "Blog · app page subline: 3 services · nothing seen affecting Blog in the 7 of the last 8 days checked",
         "Blog · card Vercel: No incidents in 8 days",
         "Blog · card Stripe: Payments",
         "Blog · card PayPal: No incidents since 16 Dec",
         "Blog · inspector stripe: Normal for Blog since 16 Dec.",
         "Blog · inspector vercel: Normal for Blog.",
         "Blog · inspector paypal: Normal for Blog since 16 Dec.",
         "Blog · today: 16 December: 1 of 3 services checked",
         "Blog · app strip: 16 December: 1 of 3 services checked",
         "Blog · day: normal · 9 December: normal",
         "Blog · day: normal · 10 December: normal",
         "Blog · day: normal · 11 December: normal",
         "Blog · day: normal · 12 December: normal",
         "Blog · day: normal · 13 December: normal",
         "Blog · day: normal · 14 December: normal",
         "Blog · day: normal · 15 December: normal",
         "Blog · day: partial · 16 December: 1 of 3 services checked",
        }},
    };
    // The later cases: openAtLastRead keeps its incident "when last read"; notUnderstood leaves
    // Stripe and PayPal unchecked; domainsUnread names each unread domain; twoLiveAndOneResolved
    // has one affecting and two not counted; clockWasAhead claims nothing after now.
    for (const Case& c : cases) expectTranscriptAndTheOneRule(c.world, c.said);
}

// --- The edges of time: a wake, a clock that ran ahead, midnight and the report's period. Each world is built as
// the passes build it; the screens are read at the world's moment.

// The computer slept from `at`, and the wake was noticed: what was read ends then, unless read again since the wake
// (what the model tells the engine as soon as it notices a wake, and the pass given the sleep tells it again).
void sleepNoticed(WatchState& state, Date at) { ReadMarks::slept(state, at); }

// Asleep for two days from two minutes after the last read, with one pass a minute before now,
// then the sleep noticed late. The expected transcript keeps that pass as read (tray time 09:59)
// while Blog's days of the sleep stay partial.
World wokeAndReadBeforeTheSleepWasNoticed() {
    World world{"E1 asleep 48 h; a pass read everything right after the wake, then the sleep was noticed",
                {shop(), blog()}, {}, {}};
    // Two minutes after the last answer, so the read before the sleep ends there.
    const Date asleep = movedBy(daysAgo(2), minutes(2));
    answers(world.state, world.apps, daysAgo(30), daysAgo(2), everySource, daysAgo(45));
    domainsRead(world.state, world.apps);
    answers(world.state, world.apps, movedBy(now, -minutes(1)), movedBy(now, -minutes(1)), everySource);
    // Noticed after the pass, so reads made since the wake are kept.
    sleepNoticed(world.state, asleep);
    return world;
}

// Last answer 13 minutes ago, asleep from 11 minutes ago, awake before any pass. The expected
// words say "not checked since 09:49", the start of the sleep, while the last-read time is 09:47,
// the last answer.
World wokeBeforeThePassAfterIt() {
    World world{"E2 asleep for ten minutes until a minute ago, before the pass after the wake", {shop()}, {}, {}};
    answers(world.state, world.apps, daysAgo(30), movedBy(now, -minutes(13)), everySource, daysAgo(45));
    // Two minutes after the last answer, as in E1.
    sleepNoticed(world.state, movedBy(now, -minutes(11)));
    return world;
}

// The screens are read at the midnight after now, with reads up to that moment. The strip then
// ends on the new day and the report's period moves a day.
World readAllWeekAtMidnight() {
    World world{"E3 every source read all week, the screens read at midnight", {shop()}, {}, {}};
    world.at = *civilDate(2026, 12, 17);
    // Reading runs up to world.at, past the file's now; daysAgo still counts from now.
    answers(world.state, world.apps, daysAgo(30), world.at, everySource, daysAgo(45));
    return world;
}

// A retired model's row lies in the past, which gives a past-due answer. Blog's Stripe and PayPal
// pages were read for only two days, and a Vercel incident naming nothing ended five days ago. The
// expected Blog notice says the rest works as usual, since its other services read normal.
World statusReadSinceAfterAnIncident() {
    World world{"E4 Blog's Stripe and PayPal pages read for 2 days; a Vercel incident 5 days ago; a model retired "
                "on 5 Jan",
                {shop(), blog()}, {}, {}};
    world.apps[0].stack.models = {"claude-3-7-sonnet-20250219"};
    world.state.retirements["anthropic-deprecations"] = {RetirementRow{
        "claude-3-7-sonnet-20250219", "2026-01-05", "exact", "claude-sonnet-4-5", std::nullopt, "anthropic"}};
    // Picked by address, so every source of Stripe and PayPal starts two days ago.
    const Pick late = addressNames({"stripe", "paypal"});
    answers(world.state, world.apps, daysAgo(30), now, allBut(late), daysAgo(45));
    answers(world.state, world.apps, daysAgo(2), now, late);
    // Resolved after an hour, naming no component, so it is not counted for either app.
    world.state.incidents["vc4"] = incident("vc4", "vercel", "Elevated function errors", {}, daysAgo(5),
                                            movedBy(daysAgo(5), hours(1)));
    domainsRead(world.state, world.apps);
    return world;
}

// Read until three days ago, one pass stamped five days after that (two days past now), then a
// restart. The expected transcript says "not checked since" three days ago: a stamp ahead of now
// gives no read.
World clockAheadThenOffForThreeDays() {
    World world{"E5 the last pass before the program stopped 3 days ago was stamped 5 days ahead; started again now "
                "with the clock right",
                {shop(), blog()}, {}, {}};
    answers(world.state, world.apps, daysAgo(30), daysAgo(3), everySource, daysAgo(45));
    domainsRead(world.state, world.apps);
    // Five days after a moment three days ago, so two days past now.
    const Date ahead = movedBy(daysAgo(3), days(5));
    answers(world.state, world.apps, ahead, ahead, everySource);
    // Started again at now, with no pass yet.
    programStarts(world.state);
    return world;
}

TEST(ScreenAccount, AtTheEdgesOfTimeEachScreenSaysOnlyWhatWasRead) {
    struct Case {
        World world;
        std::vector<std::string> said;
    };
    // E1 to E5: a sleep noticed late, a sleep noticed before the next pass, midnight, a period
    // read only in part, and a pass stamped ahead.
    const Case cases[] = {
        {wokeAndReadBeforeTheSleepWasNoticed(),
        {
         "answer: Nothing needs you.",
         "answer detail: All 5 services your apps use are running normally.",
         "overview title: Nothing needs you.",
         "overview sentence: 5 services across 2 apps, all normal now. Quillmere will tap you on the shoulder when something of yours changes. Until then, it stays quiet.",
         "overview strip: Not every day was checked",
         "overview card Next date: 20 Feb 2027 / blog.example.com certificate",
         "overview card This week: No vendor incidents seen / Read since Wed 16",
         "overview card Releases read: Everything you use / Nothing touches your code",
         "Shop · app card: Normal",
         "Shop · app page headline: Normal.",
         "Shop · app page subline: 4 services · nothing affected Shop in the last 8 days",
         "Shop · card Supabase: Sign-in",
         "Shop · card Vercel: No incidents in 8 days",
         "Shop · card Next.js: No status page of its own",
         "Shop · card GitHub Actions: No incidents in 8 days",
         "Shop · inspector supabase: Normal for Shop.",
         "Shop · inspector vercel: Normal for Shop.",
         "Shop · inspector github/github-actions: Normal for Shop.",
         "Shop · inspector technology:nextjs: Quillmere reads no status page for it.",
         "Shop · today: 16 December: normal",
         "Shop · app strip: No impact in the last 8 days",
         "history headline: 0 vendor incidents this week, none seen reaching your apps; read since Wed 16.",
         "history lane GitHub: No incidents",
         "history lane PayPal: No incidents since Wed 16",
         "history lane Stripe: No incidents since Wed 16",
         "history lane Supabase: No incidents",
         "history lane Vercel: No incidents",
         "history lane Your side: Nothing checked",
         "history lane Releases you use: None",
         "changes: Nothing to read / No release of anything you use needs a look.",
         "needs-you title: Nothing needs you.",
         "calendar: Two dates in the year ahead. The next is 20 Feb 2027.",
         "tray: All 5 services normal",
         "tray unchecked: ",
         "tray time: 09:59",
         "banner: ",
         "footer: Watching 6 services · 09:59",
         "report: # Quillmere report · 16 November 2026 to 16 December 2026\n\nNothing needs you. All 5 services your apps use are running normally.\n\n## Shop\n\n- **4 services** watched\n- **0 vendor incidents** in 30 days: 0 affecting Shop, 0 might have, 0 not you\n- **0 releases read**, 0 for you\n\n## Blog\n\n- **3 services** watched\n- **0 vendor incidents** seen in 30 days: 0 affecting Blog, 0 might have, 0 not you (14–16 Dec read only in part)\n- **0 releases read**, 0 for you\n- **Dates ahead**\n  - 20 Feb 2027 · blog.example.com's certificate expires on 20 Feb 2027\n  - 3 Sept 2027 · example.com is due for renewal on 3 Sept 2027\n\n_Read on this computer by Quillmere. Verdicts come from vendors' own words and your own code; nothing was sent anywhere to make this._\n",
         "Shop · day: normal · 9 December: normal",
         "Shop · day: normal · 10 December: normal",
         "Shop · day: normal · 11 December: normal",
         "Shop · day: normal · 12 December: normal",
         "Shop · day: normal · 13 December: normal",
         "Shop · day: normal · 14 December: normal",
         "Shop · day: normal · 15 December: normal",
         "Shop · day: normal · 16 December: normal",
         "Blog · app card: Normal",
         "Blog · app page headline: Normal.",
         "Blog · app page subline: 3 services · nothing seen affecting Blog in the 5 of the last 8 days checked",
         "Blog · card Vercel: No incidents in 8 days",
         "Blog · card Stripe: Payments",
         "Blog · card PayPal: No incidents since 16 Dec",
         "Blog · inspector stripe: Normal for Blog since 16 Dec.",
         "Blog · inspector vercel: Normal for Blog.",
         "Blog · inspector paypal: Normal for Blog since 16 Dec.",
         "Blog · today: 16 December: 1 of 3 services checked",
         "Blog · app strip: 14 December: 1 of 3 services checked, and 2 more days",
         "Blog · day: normal · 9 December: normal",
         "Blog · day: normal · 10 December: normal",
         "Blog · day: normal · 11 December: normal",
         "Blog · day: normal · 12 December: normal",
         "Blog · day: normal · 13 December: normal",
         "Blog · day: partial · 14 December: 1 of 3 services checked",
         "Blog · day: partial · 15 December: 1 of 3 services checked",
         "Blog · day: partial · 16 December: 1 of 3 services checked",
        }},
        {wokeBeforeThePassAfterIt(),
        {
         "answer: Not checked since 09:49: Quillmere hasn't read your services' status pages since.",
         "answer detail: ",
         "overview title: Not checked since 09:49: Quillmere hasn't read your services' status pages since.",
         "overview sentence: 3 services across 1 app, not checked since 09:49: Quillmere hasn't read their status pages since.",
         "overview strip: Not every day was checked",
         "overview card Next date: None seen / Not every date source was read since 09:49",
         "overview card This week: No vendor incidents seen / Not checked since 09:49: Quillmere hasn't read their status pages since",
         "overview card Releases read: Not since 09:49 / Quillmere hasn't read the release feeds since",
         "Shop · app card: Not checked since 09:49",
         "Shop · app page headline: Not checked since 09:49.",
         "Shop · app page subline: 4 services · nothing seen affecting Shop in the 7 of the last 8 days checked · 3 not checked since 09:49: Quillmere hasn't read their status pages since",
         "Shop · card Supabase: Sign-in · not checked since 09:49",
         "Shop · card Vercel: Not checked since 09:49",
         "Shop · card Next.js: No status page of its own",
         "Shop · card GitHub Actions: Not checked since 09:49",
         "Shop · inspector supabase: Not checked since 09:49: Quillmere hasn't read Supabase's status page since.",
         "Shop · inspector vercel: Not checked since 09:49: Quillmere hasn't read Vercel's status page since.",
         "Shop · inspector github/github-actions: Not checked since 09:49: Quillmere hasn't read GitHub's status page since.",
         "Shop · inspector technology:nextjs: Quillmere reads no status page for it.",
         "Shop · today: 16 December: checked for part of the day",
         "Shop · app strip: 16 December: checked for part of the day",
         "history headline: 0 vendor incidents this week, none seen reaching your apps; not checked since 09:49: Quillmere hasn't read their status pages since.",
         "history lane GitHub: No incidents seen",
         "history lane Supabase: No incidents seen",
         "history lane Vercel: No incidents seen",
         "history lane Your side: Nothing checked",
         "history lane Releases you use: Not checked since 09:49",
         "changes: Not read since 09:49 / Quillmere hasn't read the release notes of what you use since 09:49.",
         "needs-you title: Not checked since 09:49: Quillmere hasn't read your services' status pages since.",
         "calendar: No dates seen in the year ahead. Not every date source was read since 09:49.",
         "tray: 3 of 3 services not checked since 09:49",
         "tray unchecked: ",
         "tray time: 09:47",
         "banner: ",
         "footer: Watching 4 services · 3 unchecked · 09:47",
         "report: # Quillmere report · 16 November 2026 to 16 December 2026\n\nNot checked since 09:49: Quillmere hasn't read your services' status pages since.\n\n## Shop\n\n- **4 services** watched\n- **0 vendor incidents** seen in 30 days: 0 affecting Shop, 0 might have, 0 not you (16 Dec read only in part; not checked since 09:49: Quillmere hasn't read their status pages since)\n- **0 releases read**, 0 for you\n- **Dates ahead** none seen (Not every date source was read since 09:49.)\n\n_Read on this computer by Quillmere. Verdicts come from vendors' own words and your own code; nothing was sent anywhere to make this._\n",
         "Shop · day: normal · 9 December: normal",
         "Shop · day: normal · 10 December: normal",
         "Shop · day: normal · 11 December: normal",
         "Shop · day: normal · 12 December: normal",
         "Shop · day: normal · 13 December: normal",
         "Shop · day: normal · 14 December: normal",
         "Shop · day: normal · 15 December: normal",
         "Shop · day: partial · 16 December: checked for part of the day",
        }},
        {readAllWeekAtMidnight(),
        {
         "answer: Nothing needs you.",
         "answer detail: All 3 services your apps use are running normally.",
         "overview title: Nothing needs you.",
         "overview sentence: 3 services across 1 app, all normal. Quillmere will tap you on the shoulder when something of yours changes. Until then, it stays quiet.",
         "overview strip: Every app normal on all of the last 8 days",
         "overview card Next date: None / Nothing in the year ahead",
         "overview card This week: No vendor incidents / A quiet week for every service with a status page",
         "overview card Releases read: Everything you use / Nothing touches your code",
         "Shop · app card: Normal",
         "Shop · app page headline: Normal.",
         "Shop · app page subline: 4 services · nothing affected Shop in the last 8 days",
         "Shop · card Supabase: Sign-in",
         "Shop · card Vercel: No incidents in 8 days",
         "Shop · card Next.js: No status page of its own",
         "Shop · card GitHub Actions: No incidents in 8 days",
         "Shop · inspector supabase: Normal for Shop.",
         "Shop · inspector vercel: Normal for Shop.",
         "Shop · inspector github/github-actions: Normal for Shop.",
         "Shop · inspector technology:nextjs: Quillmere reads no status page for it.",
         "Shop · today: 17 December: normal",
         "Shop · app strip: No impact in the last 8 days",
         "history headline: A quiet week for your apps: 0 vendor incidents, none reached them.",
         "history lane GitHub: No incidents",
         "history lane Supabase: No incidents",
         "history lane Vercel: No incidents",
         "history lane Your side: Nothing checked",
         "history lane Releases you use: None",
         "changes: Nothing to read / No release of anything you use needs a look.",
         "needs-you title: Nothing needs you.",
         "calendar: No dates in the year ahead.",
         "tray: All 3 services normal",
         "tray unchecked: ",
         "tray time: 00:00",
         "banner: ",
         "footer: Watching 4 services · 00:00",
         "report: # Quillmere report · 17 November 2026 to 17 December 2026\n\nNothing needs you. All 3 services your apps use are running normally.\n\n## Shop\n\n- **4 services** watched\n- **0 vendor incidents** in 30 days: 0 affecting Shop, 0 might have, 0 not you\n- **0 releases read**, 0 for you\n\n_Read on this computer by Quillmere. Verdicts come from vendors' own words and your own code; nothing was sent anywhere to make this._\n",
         "Shop · day: normal · 10 December: normal",
         "Shop · day: normal · 11 December: normal",
         "Shop · day: normal · 12 December: normal",
         "Shop · day: normal · 13 December: normal",
         "Shop · day: normal · 14 December: normal",
         "Shop · day: normal · 15 December: normal",
         "Shop · day: normal · 16 December: normal",
         "Shop · day: normal · 17 December: normal",
        }},
        {statusReadSinceAfterAnIncident(),
        {
         "answer: Shop: claude-3-7-sonnet-20250219 was retired on 5 Jan.",
         "answer detail: replacement: claude-sonnet-4-5 · 345 days ago",
         "overview title: Nothing needs you.",
         "overview sentence: 5 services across 2 apps, all normal now. Quillmere will tap you on the shoulder when something of yours changes. Until then, it stays quiet.",
         "overview strip: Mostly normal",
         "overview card Next date: 20 Feb 2027 / blog.example.com certificate",
         "overview card This week: 1 vendor incident / Not counted: Vercel (didn't say which part)",
         "overview card Releases read: Everything you use / Nothing touches your code",
         "Shop · app card: claude-3-7-sonnet-20250219 was retired on 5 Jan",
         "Shop · app page headline: claude-3-7-sonnet-20250219 was retired on 5 Jan.",
         "Shop · app page subline: 4 services · touched on 1 of the last 8 days, not counted",
         "Shop · card Supabase: Sign-in",
         "Shop · card Vercel: 1 incident in 8 days · might have, not counted: didn't say which part",
         "Shop · card Next.js: No status page of its own",
         "Shop · card GitHub Actions: No incidents in 8 days",
         "Shop · inspector supabase: Normal for Shop.",
         "Shop · inspector vercel: Normal now. It may have touched Shop on 11 Dec, not counted: didn't say which part.",
         "Shop · inspector github/github-actions: Normal for Shop.",
         "Shop · inspector technology:nextjs: Quillmere reads no status page for it.",
         "Shop · today: 16 December: normal",
         "Shop · app strip: 11 December: Vercel Elevated function errors, may have touched Shop (not counted: didn't say which part)",
         "history headline: 1 vendor incident this week; not counted: Vercel (didn't say which part); read since Mon 14.",
         "history card: Vercel · Fri 11 Dec · 10:00–11:00 UTC / Minor · resolved after 60 minutes",
         "history lane GitHub: No incidents",
         "history lane PayPal: No incidents since Mon 14",
         "history lane Stripe: No incidents since Mon 14",
         "history lane Supabase: No incidents",
         "history mark Vercel: Vercel, Elevated function errors, Fri 11, might have, not counted: didn't say which part",
         "history lane Your side: Nothing checked",
         "history lane Releases you use: None",
         "Shop · incident Vercel's status page: names no component",
         "Shop · incident Your side: Vercel didn't say which part; Shop uses Vercel",
         "Shop · incident The rest of Shop: Supabase and GitHub Actions · normal",
         "Shop · incident The rest of Shop: Next.js · no status page read",
         "Shop · notice: The problem that may have affected Shop is resolved. Thank you for your patience.",
         "changes: Nothing to read / No release of anything you use needs a look.",
         "needs-you title: One thing needs you.",
         "calendar: Two dates in the year ahead. The next is 20 Feb 2027.",
         "tray: One thing needs you",
         "tray unchecked: ",
         "tray time: 10:00",
         "banner: ",
         "footer: Watching 6 services · 10:00",
         "report: # Quillmere report · 16 November 2026 to 16 December 2026\n\nShop: claude-3-7-sonnet-20250219 was retired on 5 Jan 2026. replacement: claude-sonnet-4-5 · 345 days ago\n\n## Shop\n\n- **4 services** watched\n- **1 vendor incident** in 30 days: 0 affecting Shop, 0 might have, 0 not you, 1 not counted: Vercel (didn't say which part)\n- **0 releases read**, 0 for you\n- **Past due**\n  - 5 Jan 2026 · Shop: claude-3-7-sonnet-20250219 was retired on 5 Jan 2026\n\n## Blog\n\n- **3 services** watched\n- **1 vendor incident** seen in 30 days: 0 affecting Blog, 0 might have, 0 not you, 1 not counted: Vercel (didn't say which part) (16 Nov–14 Dec read only in part)\n- **0 releases read**, 0 for you\n- **Dates ahead**\n  - 20 Feb 2027 · blog.example.com's certificate expires on 20 Feb 2027\n  - 3 Sept 2027 · example.com is due for renewal on 3 Sept 2027\n\n_Read on this computer by Quillmere. Verdicts come from vendors' own words and your own code; nothing was sent anywhere to make this._\n",
         "Shop · day: normal · 9 December: normal",
         "Shop · day: normal · 10 December: normal",
         "Shop · day: not counted · 11 December: Vercel Elevated function errors, may have touched Shop (not counted: didn't say which part)",
         "Shop · day: normal · 12 December: normal",
         "Shop · day: normal · 13 December: normal",
         "Shop · day: normal · 14 December: normal",
         "Shop · day: normal · 15 December: normal",
         "Shop · day: normal · 16 December: normal",
         "Blog · app card: Normal",
         "Blog · app page headline: Normal.",
         "Blog · app page subline: 3 services · touched on 1 of the last 8 days, not counted · not every day checked",
         "Blog · card Vercel: 1 incident in 8 days · might have, not counted: didn't say which part",
         "Blog · card Stripe: Payments",
         "Blog · card PayPal: No incidents since 14 Dec",
         "Blog · inspector stripe: Normal for Blog since 14 Dec.",
         "Blog · inspector vercel: Normal now. It may have touched Blog on 11 Dec, not counted: didn't say which part.",
         "Blog · inspector paypal: Normal for Blog since 14 Dec.",
         "Blog · today: 16 December: normal",
         "Blog · app strip: 9 December: 1 of 3 services checked, and 5 more days",
         "Blog · incident Vercel's status page: names no component",
         "Blog · incident Your side: Vercel didn't say which part; Blog uses Vercel",
         "Blog · incident The rest of Blog: Stripe and PayPal · normal",
         "Blog · notice: Everything in Blog works as usual. Thank you for your patience.",
         "Blog · day: partial · 9 December: 1 of 3 services checked",
         "Blog · day: partial · 10 December: 1 of 3 services checked",
         "Blog · day: not counted · 11 December: Vercel Elevated function errors, may have touched Blog (not counted: didn't say which part)",
         "Blog · day: partial · 12 December: 1 of 3 services checked",
         "Blog · day: partial · 13 December: 1 of 3 services checked",
         "Blog · day: partial · 14 December: 1 of 3 services checked",
         "Blog · day: normal · 15 December: normal",
         "Blog · day: normal · 16 December: normal",
        }},
        {clockAheadThenOffForThreeDays(),
        {
         "answer: Not checked since 13 Dec: Quillmere hasn't read your services' status pages since.",
         "answer detail: ",
         "overview title: Not checked since 13 Dec: Quillmere hasn't read your services' status pages since.",
         "overview sentence: 5 services across 2 apps, not checked since 13 Dec: Quillmere hasn't read their status pages since.",
         "overview strip: Not every day was checked",
         "overview card Next date: 20 Feb 2027 / blog.example.com certificate. Not every date source was read since 13 Dec",
         "overview card This week: No vendor incidents seen / Not checked since 13 Dec: Quillmere hasn't read their status pages since",
         "overview card Releases read: Not since 13 Dec / Quillmere hasn't read the release feeds since",
         "Shop · app card: Not checked since 13 Dec",
         "Shop · app page headline: Not checked since 13 Dec.",
         "Shop · app page subline: 4 services · nothing seen affecting Shop in the 4 of the last 8 days checked · 3 not checked since 13 Dec: Quillmere hasn't read their status pages since",
         "Shop · card Supabase: Sign-in · not checked since 13 Dec",
         "Shop · card Vercel: Not checked since 13 Dec",
         "Shop · card Next.js: No status page of its own",
         "Shop · card GitHub Actions: Not checked since 13 Dec",
         "Shop · inspector supabase: Not checked since 13 Dec: Quillmere hasn't read Supabase's status page since.",
         "Shop · inspector vercel: Not checked since 13 Dec: Quillmere hasn't read Vercel's status page since.",
         "Shop · inspector github/github-actions: Not checked since 13 Dec: Quillmere hasn't read GitHub's status page since.",
         "Shop · inspector technology:nextjs: Quillmere reads no status page for it.",
         "Shop · today: 16 December: not checked",
         "Shop · app strip: 13 December: checked for part of the day, and 3 more days",
         "history headline: 0 vendor incidents this week, none seen reaching your apps; not checked since 13 Dec: Quillmere hasn't read their status pages since.",
         "history lane GitHub: No incidents seen",
         "history lane PayPal: No incidents seen",
         "history lane Stripe: No incidents seen",
         "history lane Supabase: No incidents seen",
         "history lane Vercel: No incidents seen",
         "history lane Your side: Nothing checked",
         "history lane Releases you use: Not checked since 13 Dec",
         "changes: Not read since 13 Dec / Quillmere hasn't read the release notes of what you use since 13 Dec.",
         "needs-you title: Not checked since 13 Dec: Quillmere hasn't read your services' status pages since.",
         "calendar: Two dates seen in the year ahead. The next is 20 Feb 2027. Not every date source was read since 13 Dec.",
         "tray: 5 of 5 services not checked since 13 Dec",
         "tray unchecked: ",
         "tray time: 10:00 on 13 Dec",
         "banner: ",
         "footer: Watching 6 services · 5 unchecked · 10:00 on 13 Dec",
         "report: # Quillmere report · 16 November 2026 to 16 December 2026\n\nNot checked since 13 Dec: Quillmere hasn't read your services' status pages since.\n\n## Shop\n\n- **4 services** watched\n- **0 vendor incidents** seen in 30 days: 0 affecting Shop, 0 might have, 0 not you (13 Dec read only in part, 14–16 Dec not read; not checked since 13 Dec: Quillmere hasn't read their status pages since)\n- **0 releases read**, 0 for you\n- **Dates ahead** none seen (Not every date source was read since 13 Dec.)\n\n## Blog\n\n- **3 services** watched\n- **0 vendor incidents** seen in 30 days: 0 affecting Blog, 0 might have, 0 not you (13 Dec read only in part, 14–16 Dec not read; not checked since 13 Dec: Quillmere hasn't read their status pages since)\n- **0 releases read**, 0 for you\n- **Dates ahead** (Not every date source was read since 13 Dec.)\n  - 20 Feb 2027 · blog.example.com's certificate expires on 20 Feb 2027\n  - 3 Sept 2027 · example.com is due for renewal on 3 Sept 2027\n\n_Read on this computer by Quillmere. Verdicts come from vendors' own words and your own code; nothing was sent anywhere to make this._\n",
         "Shop · day: normal · 9 December: normal",
         "Shop · day: normal · 10 December: normal",
         "Shop · day: normal · 11 December: normal",
         "Shop · day: normal · 12 December: normal",
         "Shop · day: partial · 13 December: checked for part of the day",
         "Shop · day: off · 14 December: not checked",
         "Shop · day: off · 15 December: not checked",
         "Shop · day: off · 16 December: not checked",
         "Blog · app card: Not checked since 13 Dec",
         "Blog · app page headline: Not checked since 13 Dec.",
         "Blog · app page subline: 3 services · nothing seen affecting Blog in the 4 of the last 8 days checked · not checked since 13 Dec: Quillmere hasn't read their status pages since",
         "Blog · card Vercel: Not checked since 13 Dec",
         "Blog · card Stripe: Payments · not checked since 13 Dec",
         "Blog · card PayPal: Not checked since 13 Dec",
         "Blog · inspector stripe: Not checked since 13 Dec: Quillmere hasn't read Stripe's status page since.",
         "Blog · inspector vercel: Not checked since 13 Dec: Quillmere hasn't read Vercel's status page since.",
         "Blog · inspector paypal: Not checked since 13 Dec: Quillmere hasn't read PayPal's status page since.",
         "Blog · today: 16 December: not checked",
         "Blog · app strip: 13 December: checked for part of the day, and 3 more days",
         "Blog · day: normal · 9 December: normal",
         "Blog · day: normal · 10 December: normal",
         "Blog · day: normal · 11 December: normal",
         "Blog · day: normal · 12 December: normal",
         "Blog · day: partial · 13 December: checked for part of the day",
         "Blog · day: off · 14 December: not checked",
         "Blog · day: off · 15 December: not checked",
         "Blog · day: off · 16 December: not checked",
        }},
    };
    for (const Case& c : cases) expectTranscriptAndTheOneRule(c.world, c.said);
}


// --- The report's count over its period: every incident seen over the thirty days is counted, whatever gap the
// reading had; the days not read are named, and "since" is said only of an app first read within the period.

// How many vendor incidents the app's section counts, and over which period (" in 30 days", " since 14 Dec", " seen
// in 30 days"); -1 when it counts none.
int incidentsNamed(const std::string& report, const std::string& app, std::string* period) {
    // Finds the app's section and reads its count line. "**2 vendor incidents** in 30 days:" gives
    // 2 and the period " in 30 days". The period is written only on a match, and -1 means the
    // section has no count line.
    const std::string text = sectionOf(report, app);
    // Static, so the pattern is compiled once. Group 1 is the count and group 2 the period, in one
    // of three forms.
    static const std::regex counted(R"(\*\*(\d+) vendor incidents?\*\*( in 30 days| since [^:]+| seen in 30 days):)");
    std::smatch match;
    if (!std::regex_search(text, match, counted)) return -1;
    *period = match[2];
    return std::stoi(match[1]);
}

// Where the report's count over the period it names starts: this moment 30 days ago, or the whole day " since 5 Dec"
// names.
Date countedFrom(const std::string& period, Date now) {
    // Without "since", the period starts exactly thirty days before now. With it, each day of
    // those thirty is named as the report names it, and the start of the matching day is taken. If
    // no day matches, the thirty days stand.
    Date from = movedBy(now, -days(30));
    if (!period.starts_with(" since ")) return from;
    // Steps one day at a time, and a later matching day replaces an earlier one.
    for (Date day = from; day <= now; day = movedBy(day, days(1)))
        if (" since " + Phrases::day(day, now, Calendar::utc()) == period)
            from = Calendar::utc().startOfDay(Calendar::utc().civilDay(day));
    return from;
}

// Every source read until three seconds before now, then a restart and one pass at now. Vercel
// affected Blog three days ago, by Blog's own check. The report counts it, says the thirty days
// were "seen" and names today as read only in part.
World restartOfSeconds() {
    World world{"P1 every source read for 30 days, the program started again 3 s before its first pass; Vercel "
                "affected Blog 3 days ago",
                {shop(), blog()}, {}, {}};
    answers(world.state, world.apps, daysAgo(30), movedBy(now, -seconds(3)), everySource, daysAgo(45));
    domainsRead(world.state, world.apps);
    programStarts(world.state);
    // The pass right after the restart.
    answers(world.state, world.apps, now, now, everySource);
    const Date started = daysAgo(3);
    world.state.incidents["vcP"] =
        incident("vcP", "vercel", "Elevated function errors", {}, started, movedBy(started, hours(2)));
    world.observations = {SideSignal{"Blog", ServiceRef::vendor("vercel"), SideSignal::Outcome::failed,
                                     movedBy(started, minutes(5)), movedBy(started, minutes(90)),
                                     "Quillmere's own check of Vercel failed 6 times"}};
    return world;
}

// Read until nine days ago, off for eight days, read again from yesterday. The days between are
// named as read only in part, and Vercel's live incident on Functions is might-have for Blog.
World eightDaysNotRunning() {
    World world{"P2 read until 9 days ago, not running for 8 days, read again since yesterday; Vercel's functions "
                "degraded since 4 days ago",
                {shop(), blog()}, {}, {}};
    answers(world.state, world.apps, daysAgo(30), daysAgo(9), everySource, daysAgo(45));
    domainsRead(world.state, world.apps);
    programStarts(world.state);
    answers(world.state, world.apps, daysAgo(1), now, everySource);
    // Names Functions, so its components are known.
    world.state.incidents["vcP"] = incident("vcP", "vercel", "Degraded function performance", {"Functions"}, daysAgo(4));
    return world;
}

// Read only from two days ago, so the report gives its count "since" that day.
World firstReadTwoDaysAgo() {
    World world{"P3 both apps first read 2 days ago, read since; Vercel affected Blog yesterday", {shop(), blog()},
                {}, {}};
    answers(world.state, world.apps, daysAgo(2), now, everySource);
    const Date started = daysAgo(1);
    world.state.incidents["vcQ"] =
        incident("vcQ", "vercel", "Elevated function errors", {}, started, movedBy(started, hours(2)));
    world.observations = {SideSignal{"Blog", ServiceRef::vendor("vercel"), SideSignal::Outcome::failed,
                                     movedBy(started, minutes(5)), movedBy(started, minutes(90)),
                                     "Quillmere's own check of Vercel failed 6 times"}};
    return world;
}

TEST(ScreenAccount, TheReportCountsEveryIncidentOfItsPeriodAndNamesTheDaysNotRead) {
    // Each case names the app whose section is checked and its exact count line.
    const struct {
        World world;
        std::size_t app;
        std::string line;
    } cases[] = {
        {restartOfSeconds(), 1,
         "- **1 vendor incident** seen in 30 days: 1 affecting Blog, 0 might have, 0 not you (16 Dec read only in "
         "part)"},
        {eightDaysNotRunning(), 1,
         "- **1 vendor incident** seen in 30 days: 0 affecting Blog, 1 might have, 0 not you (7\u201315 Dec read only "
         "in part)"},
        {firstReadTwoDaysAgo(), 1, "- **1 vendor incident** since 14 Dec: 1 affecting Blog, 0 might have, 0 not you"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.world.name);
        const WatchedApp& app = c.world.apps[c.app];
        // The report's overview covers its thirty days, as the program builds it.
        const Overview overview = OverviewBuilder::build(c.world.apps, c.world.observations, c.world.state,
                                                         Catalogue::bundled(), now, 30, Calendar::utc(), codeNotSearched);
        // The report is made from the thirty-day overview rather than the screens' eight days.
        const std::string report = Reports::monthly(overview, c.world.apps, Catalogue::bundled(), now, Calendar::utc());
        // The line must follow the app's heading and its services line directly.
        EXPECT_TRUE(contains(report, "## " + app.name + "\n\n- **" + std::to_string(app.stack.services.size()) +
                                         " services** watched\n" + c.line + "\n"))
            << report;

        // Never fewer than the app page lists and needs-you names of the app over the same days.
        std::string period;
        // Fails when the section has no count line at all.
        const int counted = incidentsNamed(report, app.name, &period);
        ASSERT_GE(counted, 0) << report;
        // A "since" period here starts on the day two days back, as in P3; otherwise it covers
        // thirty days.
        const Date from = period.starts_with(" since ") ? Calendar::utc().startOfDay(Calendar::utc().civilDay(daysAgo(2)))
                                                        : daysAgo(30);
        std::set<std::string> shown;
        const auto incidents = ScreenReads::incidentsFor(overview, app);
        // Incidents the app page lists and needs-you names, started in the period, each counted
        // once by id.
        for (const IncidentAssessment& listed : AppPage::listedIncidents(incidents, now))
            if (listed.incident.started >= from) shown.insert(listed.incident.id);
        for (const AttentionItem& item : ScreenReads::needs(overview))
            for (const IncidentAssessment& one : incidents)
                if (item.app == app.name && item.id == "incident:" + app.name + ":" + one.incident.id &&
                    one.incident.started >= from)
                    shown.insert(one.incident.id);
        EXPECT_FALSE(shown.empty()) << "the world's incident is shown";
        // The report counts at least as many incidents touching the app as the screens show.
        EXPECT_GE(touchingCounted(report, app.name), static_cast<int>(shown.size())) << report;
    }
}

// --- One rule for what touched an app: each incident is decided once for each app (whether it counts against it,
// and why not), the verdict evidence decided is kept with the state, and every count, colour and sentence follows
// that one decision.

namespace verdicts {

// Three days before now, the start used by the V worlds.
const Date started = daysAgo(3);

World vercelNamingNothing() {
    World world = bothRead("V1 a resolved Vercel incident that named no component, might have");
    // Resolved an hour after it started, naming no component.
    world.state.incidents["vc1"] = incident("vc1", "vercel", "Slow builds", {}, started, movedBy(started, hours(1)));
    return world;
}

World actionsResolved() {
    World world = bothRead("V2 a resolved GitHub incident on Actions, might have, only code hosting");
    // On Actions, resolved after two hours.
    world.state.incidents["gh2"] =
        incident("gh2", "github", "Delayed Actions runs", {"Actions"}, started, movedBy(started, hours(2)));
    return world;
}

World oneCountedOneNot() {
    World world = bothRead("V3 a Supabase incident on its database and a Vercel one naming no component");
    // Supabase's incident on a named component counts as might-have for Shop. Vercel's names none
    // and isn't counted. Shop's subline therefore says one day might have been touched and one
    // more was not counted.
    world.state.incidents["sb3"] =
        incident("sb3", "supabase", "Database errors", {"Database"}, daysAgo(4), movedBy(daysAgo(4), hours(1)));
    world.state.incidents["vc3"] = incident("vc3", "vercel", "Slow builds", {}, started, movedBy(started, hours(1)));
    return world;
}

World threeAppsTwoLive() {
    World world = bothRead("V4 three apps, two live incidents naming no component");
    WatchedApp docs = shop();
    docs.id = "0D7C5B3A-1E2F-4A6B-9C8D-7E6F5A4B3C2D";
    docs.name = "Docs";
    docs.stack.services = {uses(ServiceRef::vendor("supabase")), uses(ServiceRef::vendor("vercel"))};
    // Docs uses Supabase and Vercel too, so the two incidents get five assessments (Shop 2, Blog 1
    // for Vercel, Docs 2), yet the words count 2 incidents.
    world.apps.push_back(docs);
    world.state.incidents["sb4"] = incident("sb4", "supabase", "Degraded performance", {}, movedBy(now, -hours(1)));
    world.state.incidents["vc4"] = incident("vc4", "vercel", "Elevated function errors", {}, movedBy(now, -hours(2)));
    return world;
}

// A failed run of Shop's own check of GitHub Actions while GitHub's incident on Actions runs.
SideSignal actionsCheck(SideSignal::Outcome outcome, Date from) {
    // A signal on Shop's Actions lasting until five minutes before now. A failed outcome can make
    // GitHub's incident affecting; a passed one can make it not-you.
    return SideSignal{"Shop", ServiceRef::product("github", "github-actions"), outcome, from, movedBy(now, -minutes(5)),
                      outcome == SideSignal::Outcome::failed ? "Quillmere's own check of GitHub Actions failed 3 times"
                                                             : "Quillmere's own checks of GitHub Actions passed then"};
}

World affectingCodeAndMightHave() {
    // GitHub's incident on Actions is affecting through Shop's failed check but still not counted,
    // since code hosting can't reach customers. Supabase's is might-have and not counted either,
    // so Shop's headline counts two open and not counted.
    World world = bothRead("V5 a live GitHub incident affecting Shop's Actions and a live Supabase one, might have");
    const Date from = movedBy(now, -hours(2));
    world.state.incidents["gh5"] = incident("gh5", "github", "Delayed Actions runs", {"Actions"}, from);
    world.state.incidents["sb5"] = incident("sb5", "supabase", "Degraded performance", {}, movedBy(now, -hours(1)));
    world.observations = {actionsCheck(SideSignal::Outcome::failed, movedBy(from, minutes(5)))};
    return world;
}

World liveNotYouBeside() {
    World world = bothRead("V6 a live Supabase incident, might have, beside a live GitHub one on Actions, not you");
    const Date from = movedBy(now, -hours(2));
    world.state.incidents["gh6"] = incident("gh6", "github", "Delayed Actions runs", {"Actions"}, from);
    world.state.incidents["sb6"] = incident("sb6", "supabase", "Degraded performance", {}, movedBy(now, -hours(1)));
    // The passed check makes GitHub's incident not-you, so the rest-of-Shop row names it instead
    // of calling Actions normal.
    world.observations = {actionsCheck(SideSignal::Outcome::passed, movedBy(from, minutes(5)))};
    return world;
}

// A Supabase incident that Shop's own check showed affecting it, resolved `ago`.
void affectedBySupabase(World& world, Date from) {
    // Starts at `from` and ends an hour later. Shop's own check of Supabase failed from five to
    // fifty minutes in, which makes the verdict affecting.
    world.state.incidents["sb7"] = incident("sb7", "supabase", "Auth errors", {"Auth"}, from, movedBy(from, hours(1)));
    world.observations = {SideSignal{"Shop", ServiceRef::vendor("supabase"), SideSignal::Outcome::failed,
                                     movedBy(from, minutes(5)), movedBy(from, minutes(50)),
                                     "Quillmere's own check of Supabase failed 4 times"}};
}

World keptAfterTheSignalWent() {
    // The verdict decided while the signal is present is kept in the state, and then the signal is
    // removed. The expected words still say affecting.
    World world = bothRead("V7 an incident Shop's own check showed affecting it, the check's signal gone since");
    affectedBySupabase(world, started);
    // A pass keeps what the evidence decided; after a restart the connection's signals are not there yet.
    KeptVerdicts::keep(world.state, overviewOf(world).incidents);
    world.observations.clear();
    return world;
}

World resolvedWhileItsPageFails() {
    // Supabase's sources read until 20 hours ago and fail from 19 hours ago. The incident ran from
    // 23 to 22 hours ago and affected Shop by its check. The notice says the problem is resolved
    // without claiming that sign-in works again.
    World world{"V8 a resolved Supabase incident that affected Shop, Supabase's pages failing since", {shop(), blog()},
                {}, {}};
    const Pick supabase = addressNames({"supabase"});
    answers(world.state, world.apps, daysAgo(30), now, allBut(supabase), daysAgo(45));
    answers(world.state, world.apps, daysAgo(30), movedBy(now, -hours(20)), supabase, daysAgo(45));
    fails(world.state, world.apps, movedBy(now, -hours(19)), supabase);
    // The failure step moved the tick back, so it is set to now for the screens.
    world.state.lastTick = now;
    domainsRead(world.state, world.apps);
    affectedBySupabase(world, movedBy(now, -hours(23)));
    return world;
}

World affectedTenDaysAgo() {
    // Ten days back is outside the week, so needs-you is clear and the tray calls every service
    // normal.
    World world = bothRead("V9 an incident Shop's own check showed affecting it, over 10 days ago");
    affectedBySupabase(world, daysAgo(10));
    return world;
}

// Some line said at `where` (for one app's lines, of the app given) holds `text`.
bool saidAt(const Said& s, const std::string& where, const std::string& text) {
    // The place is compared whole and the text as a piece; lines of one app are those of the first
    // app, which said reads by default.
    return std::any_of(s.lines.begin(), s.lines.end(),
                       [&](const Line& line) { return line.where == where && contains(line.text, text); });
}

// Every line at a place, each on its own line, for failure messages.
std::string linesAt(const Said& s, const std::string& where) {
    std::string all;
    for (const Line& line : s.lines)
        if (line.where == where) all += "\n  " + line.text;
    return all.empty() ? "(nothing)" : all;
}

}  // namespace verdicts

TEST(OneVerdict, EveryScreenCountsAndWordsAnIncidentAsItsOneDecisionForTheApp) {
    using namespace verdicts;
    struct Says {
        std::string where;
        std::string text;
    };
    struct Case {
        World world;
        // Each where a line of Shop's screens holds its text.
        std::vector<Says> says;
        // Words no line of Shop's screens holds.
        std::vector<std::string> never;
    };
    // The reason shared by incidents that named no component.
    const std::string nothingSaid = "didn't say which part";
    // V1 to V9 and openAtLastRead. Each case lists places whose words must hold a phrase, and
    // phrases no line may hold. The never lists guard against the wrong verdict's words, such as
    // "1 touched Shop" for one not counted, or a customer notice for code hosting.
    const Case cases[] = {
        // Not counted: its word and why, and never called untouched, over a week it ran in.
        {vercelNamingNothing(),
         {{"history headline", "1 vendor incident this week; not counted: Vercel (" + nothingSaid + ")."},
          {"overview card This week", "1 vendor incident / Not counted: Vercel (" + nothingSaid + ")"},
          {"card Vercel", "1 incident in 8 days · might have, not counted: " + nothingSaid},
          {"history mark Vercel", "Vercel, Slow builds, Sun 13, might have, not counted: " + nothingSaid},
          {"app strip", "13 December: Vercel Slow builds, may have touched Shop (not counted: " + nothingSaid + ")"},
          {"report", "0 affecting Shop, 0 might have, 0 not you, 1 not counted: Vercel (" + nothingSaid + ")"}},
         {"none reached", "None reached", "· not you", "1 touched Shop", "No impact", "nothing affected"}},
        {actionsResolved(),
         {{"history headline", "1 vendor incident this week; not counted: GitHub (only code hosting)."},
          {"card GitHub Actions", "1 incident in 8 days · might have, not counted: only code hosting"},
          {"inspector github/github-actions",
           "Normal now. It may have touched Shop on 13 Dec, not counted: only code hosting."},
          {"app page subline", "touched on 1 of the last 8 days, not counted"},
          {"overview strip", "Mostly normal"},
          {"report", "0 might have, 0 not you, 1 not counted: GitHub (only code hosting)"}},
         {"1 touched Shop", "may have touched your apps", "none reached", "nothing affected", "Every app normal"}},
        {oneCountedOneNot(),
         {{"history headline",
           "2 vendor incidents this week; 1 may have touched your apps; not counted: Vercel (" + nothingSaid + ")."},
          {"overview card This week", "2 vendor incidents / 1 may have touched your apps"},
          {"report", "**2 vendor incidents** in 30 days: 0 affecting Shop, 1 might have, 0 not you, 1 not counted"},
          {"report", "**1 vendor incident** in 30 days: 0 affecting Blog, 0 might have, 0 not you, 1 not counted"},
          {"app page subline", "might have been touched on 1 of the last 8 days · 1 more not counted"},
          {"card Vercel", "1 incident in 8 days · might have, not counted: " + nothingSaid}},
         {"2 may have touched", "2 might have"}},
        {threeAppsTwoLive(),
         {{"tray", "2 incidents open for your apps, not counted"},
          {"history headline", "2 vendor incidents this week; not counted: Supabase (" + nothingSaid +
                                   ") and Vercel (" + nothingSaid + ")."},
          {"overview card This week", "2 vendor incidents / "}},
         {"5 incidents", "may have touched your apps"}},
        // An outage of code hosting that Shop's own builds felt: affecting Shop, and not counted, since it can't
        // reach Shop's customers; said so everywhere, and never drafted for them.
        {affectingCodeAndMightHave(),
         {{"app page headline", "2 incidents open for Shop, not counted."},
          {"inspector github/github-actions", "GitHub is affecting it (not counted: only code hosting)."},
          {"card GitHub Actions", "1 incident in 8 days · affecting you, not counted: only code hosting"},
          {"history mark GitHub",
           "GitHub, Delayed Actions runs, Wed 16, affecting you, not counted: only code hosting"},
          {"today", "GitHub Delayed Actions runs, affected Shop (not counted: only code hosting)"},
          {"answer detail", "Shop: GitHub is affecting it (not counted: only code hosting)"},
          {"report", "0 affecting Shop, 0 might have, 0 not you, 2 not counted: GitHub (only code hosting)"}},
         {"2 incidents might be affecting", "Affecting Shop now", "1 incident is affecting Shop",
          "One of the services we rely on", "may have touched your apps"}},
        {liveNotYouBeside(),
         {{"incident The rest of Shop", "GitHub Actions · GitHub incident open, not you"},
          {"inspector github/github-actions", "GitHub incident open, not you."}},
         {"GitHub Actions · normal", "works as usual"}},
        {keptAfterTheSignalWent(),
         {{"report", "1 vendor incident** in 30 days: 1 affecting Shop, 0 might have"},
          {"history mark Supabase", "Supabase, Auth errors, Sun 13, affecting you"},
          {"app strip", "13 December: Supabase Auth errors, affected Shop"}},
         {"1 might have"}},
        {affectedTenDaysAgo(),
         {{"answer", "Nothing needs you."}, {"tray", "All 5 services normal"}},
         {"needs you this week", "One thing needs you", "was affected by Supabase"}},
        {resolvedWhileItsPageFails(),
         {{"notice", "The problem with sign-in in Shop is resolved. Thank you for your patience."}},
         {"work as usual again"}},
        {openAtLastRead(),
         {{"overview card This week", "1 vendor incident / Shop might have been affected by Supabase when last read "
                                      "(not counted: " + nothingSaid + ")"},
          {"tray", "Shop might have been affected by Supabase when last read (not counted: " + nothingSaid + ")"},
          {"notice", "When we last checked, our database provider was having problems, so sign-in may not have worked "
                     "for a while. We'll post here as soon as we know more."},
          {"history headline", "1 vendor incident this week; not counted: Supabase (" + nothingSaid + ")"}},
         {"None seen reaching", "none seen reaching", "is having problems"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.world.name);
        const Said s = said(c.world);
        // Every expected phrase must appear at its place; on failure, all lines at that place are
        // printed.
        for (const Says& says : c.says) EXPECT_TRUE(saidAt(s, says.where, says.text)) << says.where << linesAt(s, says.where);
        for (const Line& line : s.lines)
            for (const std::string& word : c.never) EXPECT_FALSE(contains(line.text, word)) << line.where << ": " << line.text;
    }
}

TEST(OneVerdict, AnIncidentOpenWhenLastReadStaysAmongWhatCanWaitHoweverOldTheRead) {
    // Open when last read and might-have, the incident stays in the can-wait section however long
    // ago that read was.
    const World world = openAtLastRead();
    const Overview overview = overviewOf(world);
    // No nothing-checked note is given, so only the sections show.
    const NeedsContent needs = needsContent(
        NeedsInputs{ScreenReads::needs(overview), overview.items, now, overview.incidents, std::nullopt});
    std::vector<std::string> listed;
    for (const NeedsSection& section : needs.sections)
        for (const AttentionItem& item : section.items) listed.push_back(section.heading + ": " + item.title);
    // Exactly one item, under "When you can".
    EXPECT_EQ(listed, std::vector<std::string>{"When you can: Shop might have been affected by Supabase when last read "
                                               "(not counted: didn't say which part)"});
}

// --- Dates: every screen that lists a date says, in the calendar's words, when a date kept from an earlier reading
// was read and what of the date sources wasn't read; and a date is listed under the apps it belongs to.

// Shop calls an Anthropic model whose retirement the deprecations page gave; Shop's domain and Blog's lie under one
// registered domain, whose renewal is one date for both.
World datesWorld(const char* name) {
    // Shop calls a model whose retirement date lies in the year ahead, and its domain is set per
    // case.
    World world{name, {shop(), blog()}, {}, {}};
    world.apps[0].stack.models = {"claude-3-7-sonnet-20250219"};
    // The row's fields are filled in the order RetirementRow declares them.
    world.state.retirements["anthropic-deprecations"] = {RetirementRow{
        "claude-3-7-sonnet-20250219", "2027-03-01", "exact", "claude-sonnet-4-5", std::nullopt, "anthropic"}};
    return world;
}

// Shop's and Blog's domains both fall under example.com. The calendar therefore has four dates:
// two certificates, the model's retirement and one shared renewal. The report lists the renewal
// under each app.
World datesAllRead() {
    World world = datesWorld("D1 every date source read");
    world.apps[0].domains = {"shop.example.com"};
    answers(world.state, world.apps, daysAgo(30), now, everySource, daysAgo(45));
    domainsRead(world.state, world.apps);
    return world;
}

// Only the deprecations page fails: read until eight days ago and failing from an hour after. Its
// row shows the date "as read" then, followed by "couldn't be read since".
World deprecationsFailing() {
    World world = datesWorld("D2 Anthropic's deprecations page failing for 8 days");
    // The page is picked by its host.
    const Pick page = addressNames({"platform.claude.com"});
    // No listed date: the page is not a history feed.
    answers(world.state, world.apps, daysAgo(30), daysAgo(8), page);
    fails(world.state, world.apps, movedBy(daysAgo(8), hours(1)), page);
    answers(world.state, world.apps, daysAgo(30), now, allBut(page), daysAgo(45));
    domainsRead(world.state, world.apps);
    return world;
}

// Everything read until eight days ago, then offline. Blog's domain reading is set back to eight
// days ago, so every date is shown as read then and Blog's domain is named as unreadable.
World offlineEightDays() {
    World world = datesWorld("D3 everything read until 8 days ago, offline since");
    answers(world.state, world.apps, daysAgo(30), daysAgo(8), everySource, daysAgo(45));
    domainsRead(world.state, world.apps);
    world.state.domains.at("blog.example.com").readAt = daysAgo(8);
    offlinePass(world.state, now);
    return world;
}

// Shop's domain is read, but its certificate is unreadable, and the date is kept from two days
// ago. Only that row, and the notes under the lists, say so.
World certificateKept() {
    World world = datesWorld("D4 Shop's domain read 2 days ago, its certificate unreadable since");
    world.apps[0].domains = {"shop.example.com"};
    answers(world.state, world.apps, daysAgo(30), now, everySource, daysAgo(45));
    domainsRead(world.state, world.apps);
    DomainReport& failing = world.state.domains.at("shop.example.com");
    failing.problems = {std::string(DomainReader::certificateUnreadable)};
    failing.certificateKeptFrom = daysAgo(2);
    return world;
}

// Where each screen lists a date, what it says: the calendar's headline and rows, the overview's coming-up rows and
// what stands under them, the quiet overview's card, the tray's coming-up lines and the note under them, and each
// app's dates in the report.
std::vector<std::string> datesSaid(const World& world) {
    // Collects, in order, the calendar, the busy overview's coming-up rows and their note, the
    // quiet card, the tray's coming-up lines and note, and each app's dated report lines.
    const Catalogue& catalogue = Catalogue::bundled();
    const Overview overview = overviewOf(world);
    std::vector<std::string> lines;

    CalendarInputs dates;
    dates.deadlines = overview.deadlines;
    dates.now = now;
    dates.datesRead = ScreenReads::datesRead(overview, world.apps);
    const CalendarContent calendar = calendarContent(dates);
    lines.push_back("calendar: " + calendar.headline);
    for (const CalendarSection& section : calendar.sections)
        for (const CalendarRow& row : section.rows) lines.push_back("calendar row: " + row.title + " / " + row.detail);

    OverviewInputs inputs;
    inputs.apps = world.apps;
    inputs.overview = overview;
    inputs.needs = ScreenReads::needs(inputs.overview);
    inputs.now = now;
    inputs.catalogue = &catalogue;
    inputs.repoGranted = [](const std::string&) { return true; };
    // The busy overview over the same inputs, read for its coming-up rows.
    const OverviewContent busy = overviewContent(inputs);
    for (const ComingUpRow& row : busy.comingUp) lines.push_back("overview coming up: " + row.line + " / " + row.when);
    lines.push_back("overview under coming up: " + busy.noDates);
    // Only the quiet overview's Next date card.
    for (const Fact& fact : quietContent(inputs).facts)
        if (fact.label == "Next date") lines.push_back("overview card Next date: " + fact.value + " / " + fact.note);

    PanelInput tray;
    tray.needs = inputs.needs;
    tray.apps = world.apps;
    tray.overview = overview;
    tray.catalogue = &catalogue;
    const PanelContent panel = panelContent(tray, now, Calendar::utc(), QuietHours{false, 22, 8});
    for (const ComingUpLine& line : panel.comingUp) lines.push_back("tray coming up: " + line.text + " / " + line.day);
    lines.push_back("tray under coming up: " + panel.comingUpUnread);

    // Each app's dates in the report: its "Dates ahead" and "Past due" lines and the dates under them.
    std::istringstream report(Reports::monthly(overview, world.apps, catalogue, now, Calendar::utc()));
    // Holds the name of the report section being read.
    std::string app;
    bool inDates = false;
    // A heading sets the current app. A "- **" line opens a dates block only for Dates ahead or
    // Past due. Indented "  - " lines continue the block, and any other line closes it, so "- **0
    // releases read**" ends a block.
    for (std::string line; std::getline(report, line);) {
        if (line.starts_with("## ")) app = line.substr(3);
        if (line.starts_with("- **")) inDates = line.starts_with("- **Dates ahead") || line.starts_with("- **Past due");
        else if (!line.starts_with("  - ")) inDates = false;
        if (inDates) lines.push_back("report " + app + ": " + line);
    }
    return lines;
}

TEST(ScreenAccount, EveryListOfDatesSaysWhenADateKeptFromAnEarlierReadingWasReadAndListsItUnderItsApps) {
    struct Case {
        World world;
        std::vector<std::string> said;
    };
    // D1 to D4: everything read, the deprecations page failing, offline for eight days, and a
    // certificate kept from an earlier reading.
    const Case cases[] = {
        {datesAllRead(),
        {
         "calendar: Four dates in the year ahead. The next is 20 Feb 2027.",
         "calendar row: shop.example.com's certificate expires on 20 Feb 2027. / in 2 months",
         "calendar row: blog.example.com's certificate expires on 20 Feb 2027. / in 2 months",
         "calendar row: Shop: claude-3-7-sonnet-20250219 retires on 1 Mar 2027. / replacement: claude-sonnet-4-5 · in 2 months",
         "calendar row: example.com is due for renewal on 3 Sept 2027. / check auto-renew is on · in 8 months",
         "overview coming up: shop.example.com certificate / 20 Feb 2027",
         "overview coming up: blog.example.com certificate / 20 Feb 2027",
         "overview coming up: claude-3-7-sonnet-20250219 retires · Shop / 1 Mar 2027",
         "overview coming up: Domain renewal · example.com / 3 Sept 2027",
         "overview under coming up: ",
         "overview card Next date: 20 Feb 2027 / shop.example.com certificate",
         "tray coming up: shop.example.com certificate / 20 Feb 2027",
         "tray coming up: blog.example.com certificate / 20 Feb 2027",
         "tray coming up: claude-3-7-sonnet-20250219 retires · Shop / 1 Mar 2027",
         "tray coming up: Domain renewal · example.com / 3 Sept 2027",
         "tray under coming up: ",
         "report Shop: - **Dates ahead**",
         "report Shop:   - 20 Feb 2027 · shop.example.com's certificate expires on 20 Feb 2027",
         "report Shop:   - 1 Mar 2027 · Shop: claude-3-7-sonnet-20250219 retires on 1 Mar 2027",
         "report Shop:   - 3 Sept 2027 · example.com is due for renewal on 3 Sept 2027",
         "report Blog: - **Dates ahead**",
         "report Blog:   - 20 Feb 2027 · blog.example.com's certificate expires on 20 Feb 2027",
         "report Blog:   - 3 Sept 2027 · example.com is due for renewal on 3 Sept 2027",
        }},
        {deprecationsFailing(),
        {
         "calendar: Three dates seen in the year ahead. The next is 20 Feb 2027. Not every date source could be read.",
         "calendar row: blog.example.com's certificate expires on 20 Feb 2027. / in 2 months",
         "calendar row: Shop: claude-3-7-sonnet-20250219 retires on 1 Mar 2027. / replacement: claude-sonnet-4-5 · as read on 8 Dec; couldn't be read since · in 2 months",
         "calendar row: example.com is due for renewal on 3 Sept 2027. / check auto-renew is on · in 8 months",
         "overview coming up: blog.example.com certificate / 20 Feb 2027",
         "overview coming up: claude-3-7-sonnet-20250219 retires · Shop · as read on 8 Dec; couldn't be read since / 1 Mar 2027",
         "overview coming up: Domain renewal · example.com / 3 Sept 2027",
         "overview under coming up: Not every date source could be read.",
         "overview card Next date: 20 Feb 2027 / blog.example.com certificate. Not every date source could be read",
         "tray coming up: blog.example.com certificate / 20 Feb 2027",
         "tray coming up: claude-3-7-sonnet-20250219 retires · Shop · as read on 8 Dec; couldn't be read since / 1 Mar 2027",
         "tray coming up: Domain renewal · example.com / 3 Sept 2027",
         "tray under coming up: Not every date source could be read.",
         "report Shop: - **Dates ahead** (Not every date source could be read.)",
         "report Shop:   - 1 Mar 2027 · Shop: claude-3-7-sonnet-20250219 retires on 1 Mar 2027 · as read on 8 Dec; couldn't be read since",
         "report Blog: - **Dates ahead**",
         "report Blog:   - 20 Feb 2027 · blog.example.com's certificate expires on 20 Feb 2027",
         "report Blog:   - 3 Sept 2027 · example.com is due for renewal on 3 Sept 2027",
        }},
        {offlineEightDays(),
        {
         "calendar: Three dates seen in the year ahead. The next is 20 Feb 2027. blog.example.com couldn't be read. Not every other date source could be read.",
         "calendar row: blog.example.com's certificate expires on 20 Feb 2027. / as read on 8 Dec; couldn't be read since · in 2 months",
         "calendar row: Shop: claude-3-7-sonnet-20250219 retires on 1 Mar 2027. / replacement: claude-sonnet-4-5 · as read on 8 Dec; couldn't be read since · in 2 months",
         "calendar row: example.com is due for renewal on 3 Sept 2027. / check auto-renew is on · as read on 8 Dec; couldn't be read since · in 8 months",
         "overview coming up: blog.example.com certificate · as read on 8 Dec; couldn't be read since / 20 Feb 2027",
         "overview coming up: claude-3-7-sonnet-20250219 retires · Shop · as read on 8 Dec; couldn't be read since / 1 Mar 2027",
         "overview coming up: Domain renewal · example.com · as read on 8 Dec; couldn't be read since / 3 Sept 2027",
         "overview under coming up: blog.example.com couldn't be read. Not every other date source could be read.",
         "overview card Next date: 20 Feb 2027 / blog.example.com certificate · as read on 8 Dec; couldn't be read since. blog.example.com couldn't be read. Not every other date source could be read",
         "tray coming up: blog.example.com certificate · as read on 8 Dec; couldn't be read since / 20 Feb 2027",
         "tray coming up: claude-3-7-sonnet-20250219 retires · Shop · as read on 8 Dec; couldn't be read since / 1 Mar 2027",
         "tray coming up: Domain renewal · example.com · as read on 8 Dec; couldn't be read since / 3 Sept 2027",
         "tray under coming up: blog.example.com couldn't be read. Not every other date source could be read.",
         "report Shop: - **Dates ahead** (Not every date source could be read.)",
         "report Shop:   - 1 Mar 2027 · Shop: claude-3-7-sonnet-20250219 retires on 1 Mar 2027 · as read on 8 Dec; couldn't be read since",
         "report Blog: - **Dates ahead** (blog.example.com couldn't be read. Not every other date source could be read.)",
         "report Blog:   - 20 Feb 2027 · blog.example.com's certificate expires on 20 Feb 2027 · as read on 8 Dec; couldn't be read since",
         "report Blog:   - 3 Sept 2027 · example.com is due for renewal on 3 Sept 2027 · as read on 8 Dec; couldn't be read since",
        }},
        {certificateKept(),
        {
         "calendar: Four dates seen in the year ahead. The next is 20 Feb 2027. shop.example.com couldn't be read.",
         "calendar row: shop.example.com's certificate expires on 20 Feb 2027. / as read on 14 Dec; couldn't be read since · in 2 months",
         "calendar row: blog.example.com's certificate expires on 20 Feb 2027. / in 2 months",
         "calendar row: Shop: claude-3-7-sonnet-20250219 retires on 1 Mar 2027. / replacement: claude-sonnet-4-5 · in 2 months",
         "calendar row: example.com is due for renewal on 3 Sept 2027. / check auto-renew is on · in 8 months",
         "overview coming up: shop.example.com certificate · as read on 14 Dec; couldn't be read since / 20 Feb 2027",
         "overview coming up: blog.example.com certificate / 20 Feb 2027",
         "overview coming up: claude-3-7-sonnet-20250219 retires · Shop / 1 Mar 2027",
         "overview coming up: Domain renewal · example.com / 3 Sept 2027",
         "overview under coming up: shop.example.com couldn't be read.",
         "overview card Next date: 20 Feb 2027 / shop.example.com certificate · as read on 14 Dec; couldn't be read since. shop.example.com couldn't be read",
         "tray coming up: shop.example.com certificate · as read on 14 Dec; couldn't be read since / 20 Feb 2027",
         "tray coming up: blog.example.com certificate / 20 Feb 2027",
         "tray coming up: claude-3-7-sonnet-20250219 retires · Shop / 1 Mar 2027",
         "tray coming up: Domain renewal · example.com / 3 Sept 2027",
         "tray under coming up: shop.example.com couldn't be read.",
         "report Shop: - **Dates ahead** (shop.example.com couldn't be read.)",
         "report Shop:   - 20 Feb 2027 · shop.example.com's certificate expires on 20 Feb 2027 · as read on 14 Dec; couldn't be read since",
         "report Shop:   - 1 Mar 2027 · Shop: claude-3-7-sonnet-20250219 retires on 1 Mar 2027",
         "report Shop:   - 3 Sept 2027 · example.com is due for renewal on 3 Sept 2027",
         "report Blog: - **Dates ahead**",
         "report Blog:   - 20 Feb 2027 · blog.example.com's certificate expires on 20 Feb 2027",
         "report Blog:   - 3 Sept 2027 · example.com is due for renewal on 3 Sept 2027",
        }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.world.name);
        const std::vector<std::string> lines = datesSaid(c.world);
        EXPECT_EQ(lines, c.said) << "said:\n" << quoted(lines);
    }
}

// --- Every answer judged by its role, and what was read before said as such: a history feed tells the past, never
// the present; an answer that is not what its source's role reads is not read; the apps' own side is read over
// stretches as status pages are; a service, a release source or a date source read before is "not checked since",
// never "not checked yet".

// The sources whose address names `name` and that have the role `Role`.
template <class Role>
Pick role(std::string name) {
    // Matches sources by role type and address together, so one vendor's summary can be set apart
    // from its history feed.
    return [name = std::move(name)](const WatchedSource& source) {
        return std::holds_alternative<Role>(source.role.value) && source.url.find(name) != std::string::npos;
    };
}

// A vendor's hosted status page answering its own HTML page in place of its summary: not what the role reads.
const char* const partialOutagePage =
    "<!DOCTYPE html><html lang=\"en\"><head><title>Supabase Status</title></head><body><div class=\"page-status "
    "status-minor\"><span class=\"status font-large\">Partial System Outage</span></div><div class=\"incident-title\">"
    "Elevated error rates on Auth</div></body></html>";

World summaryNotReadHistoryRead() {
    // Supabase's summary answers its HTML page from two hours ago and is judged not read, while
    // its history feed answers throughout. Shop's inspector then says the page can't be read now,
    // and history says "No incidents seen".
    World world{"R1 Supabase's summary answers its HTML page for 2 hours, its history feed still answers",
                {shop(), blog()}, {}, {}};
    const Pick summary = role<SourceRole::Status>("supabase");
    answers(world.state, world.apps, daysAgo(30), now, allBut(summary), daysAgo(45));
    // The summary reads normally until two hours ago.
    answers(world.state, world.apps, daysAgo(30), movedBy(now, -hours(2)), summary);
    answersWith(world.state, world.apps, movedBy(now, -hours(2)), summary, partialOutagePage);
    // From two minutes after the HTML page, the summary's unchanged answers follow and keep that
    // page as its latest body.
    answers(world.state, world.apps, movedBy(now, -minutes(118)), now, summary);
    domainsRead(world.state, world.apps);
    return world;
}

World releaseSourcesAnswerOtherPages() {
    // Vercel's changelog answers a challenge page and Stripe's reader an empty body, an hour ago,
    // and the status pages answer again from 55 minutes ago. Only one of four release sources is
    // still read.
    World world = bothRead("R2 Vercel's changelog answers a challenge page, Stripe's changelog page an empty body");
    const std::string challenge =
        "<!DOCTYPE html><html lang=\"en-US\"><head><title>Just a moment...</title><meta name=\"robots\" "
        "content=\"noindex,nofollow\"></head><body class=\"no-js\"><div class=\"main-wrapper\" role=\"main\">"
        "<div class=\"main-content\"><noscript><div class=\"h2\"><span id=\"challenge-error-text\">Enable "
        "JavaScript and cookies to continue</span></div></noscript></div></div></body></html>";
    answersWith(world.state, world.apps, movedBy(now, -hours(1)), role<SourceRole::Changelog>("vercel"), challenge);
    answersWith(world.state, world.apps, movedBy(now, -hours(1)), role<SourceRole::Reader>("stripe"), "");
    answers(world.state, world.apps, movedBy(now, -minutes(55)), now,
            [](const WatchedSource& source) { return isStatus(source); });
    return world;
}

World restartMinutesAfterARead() {
    // Started again five minutes after the last read, with no pass yet. Every place says "not
    // checked since 09:55", never "yet".
    World world{"R3 every source read for 30 days until 5 minutes ago, the program started again", {shop(), blog()},
                {}, {}};
    answers(world.state, world.apps, daysAgo(30), movedBy(now, -minutes(5)), everySource, daysAgo(45));
    domainsRead(world.state, world.apps);
    programStarts(world.state);
    return world;
}

World restartSecondsAfterAPass() {
    // The program stops and resumes at now. Online, no answer is due, so the reads carry on and
    // every word stays normal.
    World world{"R7 every source read for 30 days until 3 seconds ago, the program started again, after its first pass "
                "(nothing was due in it)",
                {shop(), blog()}, {}, {}};
    answers(world.state, world.apps, daysAgo(30), movedBy(now, -seconds(3)), everySource, daysAgo(45));
    domainsRead(world.state, world.apps);
    // The start, then the pass: online, it finds every source's next answer not yet overdue.
    ReadMarks::stopped(world.state);
    ReadMarks::resumed(world.state, now);
    world.state.lastTick = now;
    return world;
}

World savedWithoutStretches() {
    // Only first and last answer times per source and no read stretches. The expected words take
    // the last answer, an hour back, as "not checked since 09:00".
    World world{"R4 a state saved by the previous version: read daily for 30 days, last an hour ago, no stretches",
                {shop(), blog()}, {}, {}};
    const Date last = movedBy(now, -hours(1));
    // Engages the optional maps, empty, before they are filled.
    world.state.firstAnswers.emplace();
    world.state.lastAnswers.emplace();
    for (const WatchedSource& source : WatchPlan::sources(world.apps, Catalogue::bundled())) {
        (*world.state.firstAnswers)[source.url] = daysAgo(30);
        (*world.state.lastAnswers)[source.url] = last;
    }
    world.state.lastGood = last;
    world.state.lastTick = last;
    domainsRead(world.state, world.apps);
    return world;
}

World sideReadOnceAWeekAgo() {
    // Shop's workflow runs read once, seven days ago, and passed then, so history's side lane says
    // "No failure seen".
    World world = bothRead("R5 Shop's workflow runs read once 7 days ago, every read failing since");
    const Date read = daysAgo(7);
    world.observations = {SideSignal{"Shop", ServiceRef::product("github", "github-actions"),
                                     SideSignal::Outcome::passed, movedBy(read, -minutes(20)), read,
                                     "Your workflow runs passed then"}};
    return world;
}

World sideReadAllWeek() {
    // A no-activity signal from nine days ago to four minutes ago covers the whole week, so the
    // side lane says "Nothing failed".
    World world = bothRead("R6 Shop's workflow runs read all week up to minutes ago");
    world.observations = {SideSignal{"Shop", ServiceRef::product("github", "github-actions"),
                                     SideSignal::Outcome::noActivity, daysAgo(9), movedBy(now, -minutes(4)),
                                     "No workflow runs then"}};
    return world;
}

TEST(ScreenAccount, EachAnswerIsJudgedByItsRoleAndWhatWasReadBeforeIsSaidAsSuch) {
    struct Case {
        World world;
        // Lines the transcript holds, whole.
        std::vector<std::string> holds;
        // Pieces no line may hold.
        std::vector<std::string> never;
    };
    // holds are whole transcript lines; never are pieces that no line may hold.
    const Case cases[] = {
        {summaryNotReadHistoryRead(),
         {"answer detail: 1 of 5 services couldn't be checked; the rest are running normally.",
          "Shop · inspector supabase: Couldn't be checked: Quillmere can't read Supabase's status page now.",
          "history lane Supabase: No incidents seen", "tray: 1 of 5 services couldn't be checked"},
         {"Normal for Shop since", "All 5 services"}},
        {releaseSourcesAnswerOtherPages(),
         {"overview card Releases read: 1 of 4 sources / 3 couldn't be read",
          "changes: Not every release read / Quillmere read 1 of 4 release sources; nothing in those needs a look.",
          "history lane Releases you use: None seen",
          "calendar: Two dates seen in the year ahead. The next is 20 Feb 2027. Not every date source could be read."},
         {"Everything you use", "Nothing to read"}},
        {restartMinutesAfterARead(),
         {"answer: Not checked since 09:55: Quillmere hasn't read your services' status pages since.",
          "overview title: Not checked since 09:55: Quillmere hasn't read your services' status pages since.",
          "overview sentence: 5 services across 2 apps, not checked since 09:55: Quillmere hasn't read their status "
          "pages since.",
          "overview card This week: No vendor incidents seen / Not checked since 09:55: Quillmere hasn't read their "
          "status pages since",
          "overview card Releases read: Not since 09:55 / Quillmere hasn't read the release feeds since",
          "Shop · app card: Not checked since 09:55", "Shop · app page headline: Not checked since 09:55.",
          "Shop · card Vercel: Not checked since 09:55",
          "Shop · inspector vercel: Not checked since 09:55: Quillmere hasn't read Vercel's status page since.",
          "history lane Releases you use: Not checked since 09:55",
          "changes: Not read since 09:55 / Quillmere hasn't read the release notes of what you use since 09:55.",
          "needs-you title: Not checked since 09:55: Quillmere hasn't read your services' status pages since.",
          "calendar: Two dates seen in the year ahead. The next is 20 Feb 2027. Not every date source was read "
          "since 09:55.",
          "tray: 5 of 5 services not checked since 09:55", "footer: Watching 6 services · 5 unchecked · 09:55"},
         {" yet", "hasn't reached"}},
        {deprecationsFailing(),
         {"overview card Releases read: 4 of 5 sources / Models in your code couldn't be checked",
          "tray unchecked: One model in your code couldn't be checked."},
         {"not checked yet"}},
        {restartSecondsAfterAPass(),
         {"answer: Nothing needs you.", "overview strip: Every app normal on all of the last 8 days",
          "Blog · today: 16 December: normal", "Blog · inspector stripe: Normal for Blog.",
          "Blog · card PayPal: No incidents in 8 days", "tray: All 5 services normal"},
         {"services checked", "since 16 Dec", "since Wed 16", "not checked"}},
        {savedWithoutStretches(),
         {"answer: Not checked since 09:00: Quillmere hasn't read your services' status pages since.",
          "tray: 5 of 5 services not checked since 09:00", "Shop · app card: Not checked since 09:00",
          "overview card Releases read: Not since 09:00 / Quillmere hasn't read the release feeds since"},
         {" yet", "hasn't reached"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.world.name);
        const std::vector<std::string> lines = transcript(c.world);
        for (const std::string& line : c.holds)
            EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << "\nsaid:\n" << quoted(lines);
        for (const std::string& line : lines)
            for (const std::string& piece : c.never) EXPECT_FALSE(contains(line, piece)) << line;
    }

    // The apps' own side, as history's lane says it over the side signals.
    const struct {
        // Each world with the note history's "Your side" lane must show.
        World world;
        std::string side;
    } sides[] = {
        {sideReadOnceAWeekAgo(), "No failure seen"},
        {sideReadAllWeek(), "Nothing failed"},
    };
    for (const auto& c : sides) {
        SCOPED_TRACE(c.world.name);
        const Overview overview = overviewOf(c.world);
        HistoryInputs history;
        history.incidents = overview.incidents;
        history.apps = c.world.apps;
        history.catalogue = &Catalogue::bundled();
        history.now = now;
        history.knowledge = overview.knowledge;
        // Side signals reach history only through observations, which said does not pass, so they
        // are set here.
        history.observations = c.world.observations;
        const auto lanes = historyContent(history, std::nullopt).lanes;
        const auto side = std::find_if(lanes.begin(), lanes.end(), [](const HistoryLane& lane) {
            return lane.title == "Your side";
        });
        ASSERT_NE(side, lanes.end());
        EXPECT_EQ(side->note, c.side);
    }

    // No service card is drawn normal over a status page whose present was not read.
    const Said s = said(summaryNotReadHistoryRead());
    // In R1, Supabase's card must not be drawn normal.
    for (const auto& [service, colour] : s.cards) {
        if (service == ServiceRef::vendor("supabase")) {
            EXPECT_NE(colour, Theme::Colour::normal);
        }
    }
}

// --- Generated states: built through the engine's own functions from a seeded recipe (runs of the program with gaps,
// restarts, sleeps noticed at the wake or late, offline passes, a pass stamped by a clock that ran ahead, screens read
// around midnight, pages failing or answering what their role doesn't read, incidents with and without components on
// customer-facing and code services, side signals, two apps sharing Vercel), and checked across every screen, the
// report and the tray against what was really read.

namespace generated {

// The status sources of one vendor, picked by their address, and every other source (releases, changelogs, dates).
const std::vector<std::string> statusGroups = {"supabase", "stripe", "vercel", "githubstatus", "paypal",
                                               "status.cloud.google"};
// Release, changelog and date sources are handled as one group.
const std::string otherGroup = "releases";

// A vendor's status-page sources, found by address fragment.
Pick statusOf(const std::string& name) {
    return [name](const WatchedSource& source) { return isStatus(source) && contains(source.url, name); };
}

// The release group is every non-status source; the other groups are one vendor's status sources
// each.
Pick groupPick(const std::string& group) { return group == otherGroup ? allBut(statusSources()) : statusOf(group); }

// Address fragments differ from vendor ids for GitHub and Google Cloud; the other vendors use
// their id.
std::string groupOfVendor(const std::string& vendor) {
    if (vendor == "github") return "githubstatus";
    return vendor == "google-cloud" ? "status.cloud.google" : vendor;
}

// A map app on two products of one cloud vendor, and on code hosting both as the vendor and as its Actions, none
// with a role of its own, so that each card says what the vendor's incidents were for it.
WatchedApp maps() {
    WatchedApp app;
    app.id = "3E8A1C5F-7B2D-4F90-A6C1-D4E7B9F20A83";
    app.name = "Maps";
    // Two products of one cloud vendor, and GitHub both as a vendor and as its Actions product,
    // with no features.
    app.stack.services = {uses(ServiceRef::product("google-cloud", "cloud-run")),
                          uses(ServiceRef::product("google-cloud", "cloud-sql")), uses(ServiceRef::vendor("github")),
                          uses(ServiceRef::product("github", "github-actions"))};
    return app;
}

struct Span {
    // A stretch of time from `from` to `to`.
    Date from{};
    Date to{};
};

// A challenge page, which no source role reads.
const std::string_view challengePage =
    "<!DOCTYPE html><html lang=\"en-US\"><head><title>Just a moment...</title>"
    "<meta http-equiv=\"refresh\" content=\"390\"></head><body><div class=\"main-wrapper\" role=\"main\">"
    "<h1 class=\"zone-name-title h1\">Checking if the site connection is secure</h1>"
    "<p>This page needs to review the security of your connection before proceeding.</p></div></body></html>";

// A generated world together with what its recipe knows it did: the truth the screens are checked
// against.
struct Generated {
    World world;
    // The steps taken, to build the state again when a check fails.
    std::string recipe;
    // Per group, when its sources were really read (each answer understood), oldest first.
    std::map<std::string, std::vector<Span>> read;
    // The groups whose latest answer was not what their role reads.
    std::set<std::string> lastNotUnderstood;
    // When a source last answered understood, as far as it can be placed in time (its stamp once the clock has
    // reached it).
    std::optional<Date> lastRead;
};

class Recipe {
public:
    // Seeded Mersenne Twister, so each seed rebuilds the same state.
    explicit Recipe(std::uint32_t seed) : random_(seed) {}

    // Inclusive at both ends.
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    // True `percent` times in a hundred: chance(15) is true for draws 0 to 14.
    bool chance(int percent) { return between(0, 99) < percent; }
    template <typename T>
    const T& oneOf(const std::vector<T>& items) {
        // Picks a uniformly random element.
        return items.at(static_cast<std::size_t>(between(0, static_cast<int>(items.size()) - 1)));
    }

private:
    std::mt19937 random_;
};

// A moment as minutes before the screens are read (at `moment`).
std::string stamp(Date at, Date moment) {
    // Signed minutes from the reading moment, truncated toward zero: 90 minutes before is
    // "-90min", and the moment itself is "now".
    const auto minutes = duration_cast<std::chrono::minutes>(at - moment).count();
    return minutes == 0 ? std::string("now") : std::to_string(minutes) + "min";
}

// The moment the screens of a state are read at: mid-morning, or just before, at or just after midnight.
Date momentOf(std::uint32_t seed) {
    // Offsets from now of 0, 13h59, 14h and 14h01 give 10:00, a minute before midnight, midnight,
    // and a minute after, chosen by seed modulo 4.
    const int afterTen[] = {0, 13 * 60 + 59, 14 * 60, 14 * 60 + 1};
    return movedBy(now, minutes(afterTen[seed % 4]));
}

Generated generate(std::uint32_t seed) {
    // Shadows the file's now with this seed's reading moment.
    const Date now = momentOf(seed);
    Recipe recipe(seed);
    // Shop, Blog and Maps, read at the seed's moment.
    Generated made{World{"generated", {shop(), blog(), maps()}, {}, {}, now}, {}, {}, {}, {}};
    WatchState& state = made.world.state;
    std::ostringstream steps;
    // The recipe text starts with the seed and moment, so a failing state can be rebuilt.
    steps << "seed " << seed << ", read at " << clockText(now, now) << ":";
    std::vector<std::string> groups = statusGroups;
    groups.push_back(otherGroup);

    // Runs of the program over the last 30 days, oldest first, each at least ten minutes long.
    const int runs = recipe.between(1, 4);
    // Two cut points per run, in minutes before now.
    std::vector<int> cuts;
    // Spread over thirty days.
    for (int i = 0; i < runs * 2; ++i) cuts.push_back(recipe.between(0, 30 * 24 * 60));
    // Larger minutes-before means earlier, so sorting descending puts times in order, and each
    // pair becomes a from and a to.
    std::sort(cuts.begin(), cuts.end(), std::greater<>());
    std::vector<Span> spans;
    for (int i = 0; i < runs; ++i) {
        const Date from = movedBy(now, -minutes(cuts[static_cast<std::size_t>(2 * i)]));
        Date to = movedBy(now, -minutes(cuts[static_cast<std::size_t>(2 * i + 1)]));
        // A run starting within ten minutes of the previous end is dropped, so there may be fewer
        // runs than drawn; the first is always kept.
        if (!spans.empty() && from <= movedBy(spans.back().to, minutes(10))) continue;
        // Each run lasts at least ten minutes and ends no later than now.
        to = std::max(to, movedBy(from, minutes(10)));
        spans.push_back({from, std::min(to, now)});
    }
    // The last run often reaches now, or ended just before it.
    const int ending = recipe.between(0, 99);
    // 45 in 100 end at now, 20 end five minutes before now (but not before their start), and the
    // rest keep their drawn end.
    if (ending < 45) spans.back().to = now;
    else if (ending < 65) spans.back().to = std::max(spans.back().from, movedBy(now, -minutes(5)));
    spans.back().to = std::max(spans.back().to, spans.back().from);

    // One pass with the clock ahead, after one of the runs.
    const bool ahead = recipe.chance(15);
    // One pass stamped ahead in 15 states of 100, after a randomly drawn run.
    const std::optional<std::size_t> aheadAfter =
        ahead ? std::optional(static_cast<std::size_t>(recipe.between(0, runs - 1))) : std::nullopt;

    // A history feed's answers speak for the time back to the oldest incident its first answer listed.
    std::map<std::string, Date> listsBackTo;
    // Whether the group has a History source in the plan.
    const auto hasHistory = [&made](const std::string& group) {
        const Pick pick = groupPick(group);
        const auto sources = WatchPlan::sources(made.world.apps, Catalogue::bundled());
        return std::any_of(sources.begin(), sources.end(), [&pick](const WatchedSource& source) {
            return pick(source) && std::holds_alternative<SourceRole::History>(source.role.value);
        });
    };
    // Records a span as really read, pulled back to where its history feed listed if it did. The
    // group's latest answer is now understood, and the latest read moves on.
    const auto noteRead = [&](const std::string& group, Date from, Date to) {
        const auto back = listsBackTo.find(group);
        made.read[group].push_back({back != listsBackTo.end() ? std::min(back->second, from) : from, to});
        made.lastNotUnderstood.erase(group);
        made.lastRead = std::max(made.lastRead.value_or(to), to);
    };
    // What the program can know of a pass stamped ahead is its stamp: its answers count as read then, once the clock
    // has reached it, unless a later answer of the same source stamped before it took them back. Per group, the
    // place of that read among its spans.
    std::optional<Date> aheadStamp;
    // The index, in each group's spans, of the read from the pass ahead.
    std::map<std::string, std::size_t> aheadRead;
    // If the group answers again with a stamp before the pass ahead, that pass's read is taken
    // back and its span erased, once. Answers stamped at or after the pass ahead leave it.
    const auto answersFrom = [&](const std::string& group, Date from) {
        const auto found = aheadRead.find(group);
        if (found == aheadRead.end() || from >= *aheadStamp) return;
        auto& spans = made.read[group];
        spans.erase(spans.begin() + static_cast<std::ptrdiff_t>(found->second));
        aheadRead.erase(found);
    };
    // Only the first run's first answers may list history.
    bool listedYet = false;
    // History feeds list back in half of the states.
    const bool lists = recipe.chance(50);
    if (lists) steps << " history feeds list back 45 days;";
    for (std::size_t run = 0; run < spans.size(); ++run) {
        const Span span = spans[run];
        // Between runs the program was not running, or the computer slept from the end of the run before: the sleep
        // noticed at the wake, or only after the passes that followed it had read.
        std::optional<Date> sleptFrom;
        // A sleep noticed only after the run's passes.
        bool noticedLate = false;
        if (run > 0) {
            // Between runs: 0 starts the program again, 1 is a sleep noticed at the wake, 2 is a
            // sleep noticed after the run.
            const int between = recipe.between(0, 2);
            if (between == 0) {
                programStarts(state);
                steps << " |";
            } else {
                sleptFrom = spans[run - 1].to;
                noticedLate = between == 2;
                if (!noticedLate) sleepNoticed(state, *sleptFrom);
                steps << (noticedLate ? " | woke, the sleep noticed after the run;" : " | woke;");
            }
        }
        steps << " run " << stamp(span.from, now) << " to " << stamp(span.to, now) << ":";
        // 12 runs in 100 find the machine offline and read nothing; a sleep noticed late is still
        // noticed.
        if (recipe.chance(12)) {
            offlinePass(state, span.from);
            if (noticedLate) sleepNoticed(state, *sleptFrom);
            steps << " offline";
            continue;
        }
        // The passes of a run answer group after group here: the run's last pass with an answer is the latest of
        // them, as a pass would record it.
        const std::optional<Date> lastGoodBefore = state.lastGood;
        // The latest lastGood set by any group in this run.
        std::optional<Date> runLastGood;
        for (const std::string& group : groups) {
            // Reset for each group so that only this group's answers set it.
            state.lastGood.reset();
            const Pick pick = groupPick(group);
            const auto length = duration_cast<minutes>(span.to - span.from).count();
            // A moment within the run, for a failure or a change of body.
            const Date middle = movedBy(span.from, minutes(recipe.between(0, static_cast<int>(length))));
            // Listing happens only for status groups, on the first run, back 45 days from the
            // moment.
            const std::optional<Date> listed =
                lists && !listedYet && group != otherGroup ? std::optional(movedBy(now, -days(45))) : std::nullopt;
            // 0–49 read through, 50–64 read then fail, 65–79 fail then read, 80–89 fail, 90–99
            // read then answer a challenge page.
            const int way = recipe.between(0, 99);
            // Only the ways whose first answer is at the run's start with a listing record it, and
            // only for groups with a history feed.
            if (listed && (way < 65 || way >= 90) && hasHistory(group)) listsBackTo[group] = *listed;
            steps << " " << group << ":";
            if (way < 50) {
                answersFrom(group, span.from);
                answers(state, made.world.apps, span.from, span.to, pick, listed);
                noteRead(group, span.from, span.to);
                steps << "read";
            } else if (way < 65) {
                answersFrom(group, span.from);
                answers(state, made.world.apps, span.from, middle, pick, listed);
                noteRead(group, span.from, middle);
                fails(state, made.world.apps, movedBy(middle, minutes(1)), pick);
                steps << "fails from " << stamp(middle, now);
            } else if (way < 80) {
                fails(state, made.world.apps, span.from, pick);
                // Reads from the middle, so only answers stamped before a pass ahead take that
                // pass back.
                answersFrom(group, middle);
                answers(state, made.world.apps, middle, span.to, pick);
                noteRead(group, middle, span.to);
                steps << "fails until " << stamp(middle, now);
            } else if (way < 90) {
                fails(state, made.world.apps, span.from, pick);
                steps << "fails";
            } else {
                answersFrom(group, span.from);
                answers(state, made.world.apps, span.from, middle, pick, listed);
                noteRead(group, span.from, middle);
                // A minute after the middle, not past now.
                const Date odd = std::min(movedBy(middle, minutes(1)), now);
                answersWith(state, made.world.apps, odd, pick, challengePage);
                // The challenge stays the latest answer unless a later run reads the group.
                made.lastNotUnderstood.insert(group);
                steps << "challenge page from " << stamp(odd, now);
            }
            // The run's latest lastGood across groups.
            if (state.lastGood) runLastGood = std::max(runLastGood.value_or(*state.lastGood), *state.lastGood);
        }
        // With no group answering, lastGood stays as before the run.
        state.lastGood = runLastGood ? runLastGood : lastGoodBefore;
        listedYet = true;
        // A sleep noticed late is noticed after the run's passes.
        if (noticedLate) sleepNoticed(state, *sleptFrom);
        if (aheadAfter == run) {
            // One to four hundred days after the run's end.
            aheadStamp = movedBy(span.to, days(recipe.between(1, 400)));
            answers(state, made.world.apps, *aheadStamp, *aheadStamp, everySource);
            steps << " | one pass stamped " << stamp(*aheadStamp, now);
            for (const std::string& group : groups) {
                made.lastNotUnderstood.erase(group);
                // A stamp still after now is not read. One the clock has reached counts as read at
                // that instant, and its place is kept for answersFrom.
                if (*aheadStamp > now) continue;
                noteRead(group, *aheadStamp, *aheadStamp);
                aheadRead[group] = made.read[group].size() - 1;
            }
        }
    }
    // The tick is the last run's end.
    state.lastTick = spans.back().to;
    if (spans.back().to < now) {
        // If the last run ended before now: starting again at now, an offline pass at now, or
        // nothing, one each in three.
        const int after = recipe.between(0, 2);
        if (after == 0) {
            programStarts(state);
            steps << " | started again at now";
        } else if (after == 1) {
            offlinePass(state, now);
            steps << " | offline at now";
        } else {
            steps << " | nothing since";
        }
    } else if (recipe.chance(30)) {
        // A run reaching now is followed by a restart 30 times in 100.
        programStarts(state);
        steps << " | started again at now";
    }

    // Incidents: with and without components, on customer-facing and code services and on one product of a vendor
    // whose other product the app uses too, some planned maintenance, live and resolved.
    const int incidents = recipe.between(0, 4);
    // A vendor with its named components; an empty list names none.
    const std::vector<std::pair<std::string, std::vector<std::string>>> kinds = {
        {"supabase", {}},     {"supabase", {"Database"}},         {"vercel", {}},     {"github", {"Actions"}},
        {"github", {}},       {"github", {"Git Operations"}},     {"stripe", {}},     {"paypal", {}},
        {"google-cloud", {}}, {"google-cloud", {"Google Cloud SQL"}}, {"google-cloud", {"Cloud Run"}},
    };
    for (int i = 0; i < incidents; ++i) {
        const auto& [vendor, components] = recipe.oneOf(kinds);
        // Started between ten minutes and twelve days before now.
        const Date started = movedBy(now, -minutes(recipe.between(10, 12 * 24 * 60)));
        // Half are resolved after 20 to 600 minutes, never after now; the others stay live.
        const std::optional<Date> resolved =
            recipe.chance(50) ? std::optional(std::min(movedBy(started, minutes(recipe.between(20, 600))), now))
                              : std::nullopt;
        const std::string id = "g" + std::to_string(i);
        state.incidents[id] = incident(id, vendor, "Elevated errors " + id, components, started, resolved);
        // 12 in 100 are planned maintenance.
        state.incidents[id].isMaintenance = recipe.chance(12);
        steps << " | " << (state.incidents[id].isMaintenance ? "maintenance " : "incident ") << vendor
              << (components.empty() ? "" : "/" + components.front()) << " from " << stamp(started, now)
              << (resolved ? " to " + stamp(*resolved, now) : std::string(" live"));
    }
    // A signal of the app's own, often during one of those incidents, so that some are judged affecting: on a
    // customer-facing service, on code hosting alone (its builds failed), or on no one service.
    if (recipe.chance(50)) {
        // Half the states get one signal from an app's own check.
        const std::vector<std::pair<std::string, std::optional<ServiceRef>>> checked = {
            {"Shop", ServiceRef::vendor("supabase")},
            {"Shop", ServiceRef::vendor("vercel")},
            {"Shop", ServiceRef::product("github", "github-actions")},
            {"Maps", ServiceRef::product("google-cloud", "cloud-sql")},
            {"Maps", ServiceRef::product("google-cloud", "cloud-run")},
            {"Maps", ServiceRef::product("github", "github-actions")},
            {"Blog", std::nullopt},
        };
        // 70 in 100 fall during one drawn incident, when there is any.
        const Incident* during =
            incidents > 0 && recipe.chance(70) ? &state.incidents["g" + std::to_string(recipe.between(0, incidents - 1))]
                                               : nullptr;
        std::vector<std::pair<std::string, std::optional<ServiceRef>>> fitting;
        // Keeps the signals on the incident's vendor, plus the app-wide one, which always fits, so
        // the list is never empty.
        std::copy_if(checked.begin(), checked.end(), std::back_inserter(fitting), [during](const auto& one) {
            return during == nullptr || !one.second || one.second->vendorID() == during->vendor;
        });
        const auto& [app, service] = recipe.oneOf(fitting);
        const bool failed = recipe.chance(60);
        // Within the incident's first hour, or 30 minutes to 8 days back when there is no
        // incident.
        const Date from = during != nullptr ? std::min(movedBy(during->started, minutes(recipe.between(0, 60))), now)
                                            : movedBy(now, -minutes(recipe.between(30, 8 * 24 * 60)));
        // Up to 48 hours long, ending no later than now.
        const Date to = std::min(movedBy(from, minutes(recipe.between(0, 48 * 60))), now);
        made.world.observations.push_back(
            SideSignal{app, service, failed ? SideSignal::Outcome::failed : SideSignal::Outcome::passed, from, to,
                       failed ? "Quillmere's own check failed 3 times" : "Quillmere's own checks passed then"});
        steps << " | side " << app << " " << (service ? service->description() : std::string("app"))
              << (failed ? " failed " : " passed ") << stamp(from, now) << " to " << stamp(to, now);
    }
    // Domains are read in 60 states of 100.
    if (recipe.chance(60)) {
        domainsRead(state, made.world.apps);
        steps << " | domains read";
    }
    made.recipe = steps.str();
    return made;
}

// Whether [from, to] lies within what was really read, spans joined where they are within `slack` of each other.
bool readAllOf(std::vector<Span> spans, Date from, Date to, seconds slack) {
    // Sorts a copy by start, joins spans that start within `slack` of the previous end, then asks
    // whether one joined span, widened by slack at both ends, holds [from, to]. With an hour's
    // slack, 10:00–11:00 and 11:30–12:00 join into 10:00–12:00.
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
    std::vector<Span> joined;
    for (const Span& span : spans) {
        if (!joined.empty() && span.from <= movedBy(joined.back().to, slack)) {
            joined.back().to = std::max(joined.back().to, span.to);
            continue;
        }
        joined.push_back(span);
    }
    return std::any_of(joined.begin(), joined.end(), [&](const Span& span) {
        return movedBy(span.from, -slack) <= from && to <= movedBy(span.to, slack);
    });
}

// A group counts as ever read when at least one span was recorded for it.
bool everRead(const Generated& made, const std::string& group) {
    const auto found = made.read.find(group);
    return found != made.read.end() && !found->second.empty();
}

// "since Thu 17", "since 20 Dec": a day after the one of `moment` (in December), named as one things were read since.
std::regex futureSince(Date moment) {
    // Builds an alternation of the day numbers after the moment's day, up to 31. The pattern
    // matches since, as of or read on, an optional weekday, then such a day not followed by a
    // colon, a digit or a month name. With the moment on day 16, "since Thu 17" matches, but
    // "since 17 Nov" and "since 17:05" don't.
    std::string days;
    for (unsigned day = static_cast<unsigned>(Calendar::utc().civilDay(moment).day()) + 1; day <= 31; ++day)
        days += (days.empty() ? "" : "|") + std::to_string(day);
    return std::regex(R"((since|Since|as of|read on) (?:(?:Mon|Tue|Wed|Thu|Fri|Sat|Sun) )?()" + days +
                      R"()(?![:\d])(?! (?:Nov|Oct|Sept|Aug|Jul|Jun|May|Apr|Mar|Feb|Jan)))");
}

// The words that say a service or feed was never read.
const std::vector<std::string> neverReadWords = {"Not checked yet", "not checked yet", "hasn't reached"};


// Holds every app's screens in a generated state to what the recipe really read.
void expectSaysOnlyWhatWasRead(const Generated& made) {
    const World& world = made.world;
    const Date now = world.at;
    // No line may name a day after the moment as read.
    const std::regex laterDay = futureSince(now);
    const DayWindow week = lastDays(weekDays, now, Calendar::utc());
    // App-wide lines may say "yet" only if some status group was never read.
    const bool everyStatusEverRead = std::all_of(statusGroups.begin(), statusGroups.end(),
                                                 [&](const std::string& group) { return everRead(made, group); });
    for (std::size_t which = 0; which < world.apps.size(); ++which) {
        const WatchedApp& app = world.apps[which];
        SCOPED_TRACE(app.name);
        const Said s = said(world, which);
        const AppKnowledge* known = Knowledge::find(s.overview.knowledge, app.name);
        ASSERT_NE(known, nullptr);

        // What is known of each service is what was read, and no later than now.
        for (const ServiceKnown& one : known->services) {
            // Technologies have no vendor and no group.
            if (!one.service.vendorID()) continue;
            const std::string group = groupOfVendor(*one.service.vendorID());
            const auto spans = made.read.find(group);
            for (const ReadStretch& stretch : one.stretches) {
                EXPECT_LE(stretch.to, now) << group;
                // Each known stretch ends by now and lies within what was read, with an hour's
                // slack.
                EXPECT_TRUE(spans != made.read.end() && readAllOf(spans->second, stretch.from, stretch.to, hours(1)))
                    << group << " known from " << stamp(stretch.from, now) << " to " << stamp(stretch.to, now);
            }
            // A group whose latest answer was a challenge page is never checked.
            if (made.lastNotUnderstood.contains(group)) {
                EXPECT_NE(one.known, Known::checked) << group << "'s last answer was a challenge page";
            }
        }
        if (s.overview.lastRead) {
            EXPECT_LE(*s.overview.lastRead, now);
            // The last read said is one that happened: the last answer placed in time, or a stretch still going on
            // from it (a page asked once a day goes on for a day).
            if (made.lastRead) {
                // The last read said is no later than a day and ten minutes after the real last
                // read, since a page asked once a day carries on for a day.
                EXPECT_LE(*s.overview.lastRead, movedBy(*made.lastRead, hours(24) + minutes(10)))
                    << "last read " << stamp(*s.overview.lastRead, now) << ", really " << stamp(*made.lastRead, now);
            }
        }
        // The tray and footer name the same last read.
        const std::string trayTime = lineAt(s, "tray time");
        EXPECT_TRUE(lineAt(s, "footer").ends_with(" · " + (trayTime.empty() ? std::string("—") : trayTime)))
            << lineAt(s, "footer") << " / " << trayTime;

        for (const Line& line : s.lines) {
            // No time after now.
            EXPECT_FALSE(std::regex_search(line.text, laterDay)) << line.where << ": " << line.text;

            // "Yet" only for what was never read.
            // A day of the strip is named as of that day: "not checked yet" there says nothing was read by then.
            // History's lane of releases speaks of the release feeds alone.
            const bool readBefore = line.where == "app strip"                   ? false
                                    : contains(line.where, "Releases you use") ? everRead(made, otherGroup)
                                    : line.service ? line.service->vendorID() &&
                                                         everRead(made, groupOfVendor(*line.service->vendorID()))
                                                   : everyStatusEverRead;
            // The subject was read before: never for the app strip, whose day labels speak as of
            // their day; by the release group for the releases lane; by the vendor's group for a
            // service line; and only if every status group was read otherwise. Phrases about
            // release feeds or date sources speak of other sources and are left out.
            if (readBefore && !contains(line.text, "release feeds") && !contains(line.text, "date sources")) {
                for (const std::string& word : neverReadWords)
                    EXPECT_FALSE(contains(line.text, word)) << line.where << ": " << line.text;
            }
            // Once any release source was read, neither phrase about unread release feeds or date
            // sources may appear.
            if (everRead(made, otherGroup)) {
                EXPECT_FALSE(contains(line.text, "hasn't reached the release feeds")) << line.where << ": " << line.text;
                EXPECT_FALSE(contains(line.text, "date sources was read yet")) << line.where << ": " << line.text;
            }
        }
        for (const auto& [service, colour] : s.cards) {
            const auto one = std::find_if(known->services.begin(), known->services.end(),
                                          [&](const ServiceKnown& each) { return each.service == service; });
            // An unchecked service's card is never drawn normal.
            if (one != known->services.end() && one->known != Known::checked) {
                EXPECT_NE(colour, Theme::Colour::normal) << service.description();
            }
        }
        // The one rule of the fixed worlds holds here too.
        expectTheOneRule(world, s, which);

        // One decision per incident: where one that counts, or one not counted though not judged "not you", ran
        // this week, nothing says none reached the app.
        const auto incidents = ScreenReads::incidentsFor(s.overview, app);
        // A non-maintenance incident of the chosen kind, counted or not counted, that ran in
        // [from, to].
        const auto ranOf = [&](const IncidentAssessment& one, Date from, Date to, bool counted) {
            const IncidentReach::Decision decision = IncidentReach::decide(one, now);
            return !decision.maintenance && (counted ? decision.counts : decision.notCounted()) &&
                   IncidentReach::ranDuring(one, from, to, now);
        };
        // An incident that counts, or one not counted though not judged not-you, ran this week.
        const bool touched = std::any_of(incidents.begin(), incidents.end(), [&](const IncidentAssessment& one) {
            return ranOf(one, week.start, week.end, true) || ranOf(one, week.start, week.end, false);
        });
        const std::vector<std::string> noneReached = {"none reached",       "None reached",
                                                      "none seen reaching", "None seen reaching",
                                                      "nothing affected " + app.name, "Every app normal"};
        for (const Line& line : s.lines) {
            // Without such an incident the loop stops at once.
            if (!touched) break;
            for (const std::string& word : noneReached)
                EXPECT_FALSE(contains(line.text, word)) << line.where << ": " << line.text;
        }

        // A day is drawn as touched exactly where an incident that counts against the app ran (or its own check
        // failed), and as not counted exactly where only one not counted did.
        for (const StripDay& day : stripOf(s.overview, app, 8, now)) {
            // The day runs from its start to the next day's start.
            const Date end = movedBy(day.day, days(1));
            const auto ranThen = [&](bool counted) {
                return std::any_of(incidents.begin(), incidents.end(),
                                   [&](const IncidentAssessment& one) { return ranOf(one, day.day, end, counted); });
            };
            const bool countedThen = ranThen(true);
            const bool uncountedThen = ranThen(false);
            // A failed own check overlapping the day also draws it touched: from before the day's
            // end, and to at or after its start.
            const bool checkFailed =
                std::any_of(world.observations.begin(), world.observations.end(), [&](const SideSignal& signal) {
                    return signal.app == app.name && signal.outcome == SideSignal::Outcome::failed &&
                           signal.from < end && signal.to >= day.day;
                });
            // Touched means drawn needsYou or mightHave.
            const bool drawnTouched = day.state == DayState::needsYou || day.state == DayState::mightHave;
            if (countedThen) {
                EXPECT_TRUE(drawnTouched) << day.label;
            }
            if (drawnTouched) {
                EXPECT_TRUE(countedThen || checkFailed) << day.label;
            }
            // Not counted is drawn exactly where only incidents that don't count ran.
            EXPECT_EQ(day.state == DayState::notCounted, uncountedThen && !countedThen) << day.label;
        }

        // The report counts the incidents of the range its words name, and never fewer touching the app than the
        // app page lists and needs-you names over the same days.
        std::string period;
        // The report said at the world's moment, which covers thirty days.
        const std::string report = lineAt(s, "report");
        const int counted = incidentsNamed(report, app.name, &period);
        // A section without a count line is skipped.
        if (counted >= 0) {
            const Date from = countedFrom(period, now);
            if (period.starts_with(" since ")) {
                // A "since" period starts inside the thirty days.
                EXPECT_GT(from, movedBy(now, -days(30))) << "report" << period;
                // Said only of an app first read that day: none of its status pages was read before it.
                for (const UsedService& used : app.stack.services) {
                    // Technologies have no read spans to compare.
                    if (!used.service.vendorID()) continue;
                    const auto spans = made.read.find(groupOfVendor(*used.service.vendorID()));
                    if (spans == made.read.end()) continue;
                    // Every read span of the app's vendors starts no earlier than an hour before
                    // the period's start, so the app was first read then.
                    for (const Span& span : spans->second)
                        EXPECT_GE(span.from, movedBy(from, -hours(1))) << "report" << period << ", but "
                                                                       << used.service.description() << " read from "
                                                                       << stamp(span.from, now);
                }
            }
            // began counts the incidents that started in the period; ran counts those that ran in
            // it. The report's count lies between them.
            int began = 0;
            int ran = 0;
            for (const IncidentAssessment& one : incidents) {
                if (one.incident.isMaintenance) continue;
                if (one.incident.started >= from && one.incident.started <= now) ++began;
                if (IncidentReach::ranDuring(one, from, now, now)) ++ran;
            }
            EXPECT_GE(counted, began) << "report" << period;
            EXPECT_LE(counted, ran) << "report" << period;

            // Incidents the screens show started in the period, each counted once.
            std::set<std::string> shown;
            for (const IncidentAssessment& listed : AppPage::listedIncidents(incidents, now))
                if (listed.incident.started >= from) shown.insert(listed.incident.id);
            for (const AttentionItem& item : ScreenReads::needs(s.overview))
                for (const IncidentAssessment& one : incidents)
                    if (item.id == "incident:" + app.name + ":" + one.incident.id && one.incident.started >= from)
                        shown.insert(one.incident.id);
            EXPECT_GE(touchingCounted(report, app.name), static_cast<int>(shown.size())) << "report" << period;
        }
    }
}

// --- One decision per incident and app, checked against every place that words or marks it, while it runs and once
// it is over.

// What an incident is for its app, worked out here from the judgement alone and never from the program's own
// decision: its verdict word, whether it counts against the app and why not. Time plays no part.
struct Expected {
    bool notYou = false;
    bool affecting = false;
    bool counts = false;
    bool maintenance = false;
    bool customerFacing = true;
    // "affecting you", "might have", "not you".
    std::string word;
    // Why one that doesn't count, though not judged "not you", isn't counted; empty otherwise.
    std::string why;

    // Not counted means neither counting nor judged not-you.
    bool notCounted() const { return !counts && !notYou; }
    // The answer words, such as "not counted: only code hosting", or empty.
    std::string words() const { return notCounted() ? "not counted: " + why : std::string(); }
};

// The reason is chosen in order: planned maintenance, then not customer-facing, then a might-have
// with unknown components. An affecting incident that named nothing on a customer-facing service
// therefore counts, while a might-have there gets "didn't say which part". Not-you returns before
// any reason is set.
Expected expectedOf(const IncidentAssessment& assessment) {
    Expected made;
    made.notYou = assessment.verdict.isNotYou();
    made.affecting = assessment.verdict.isAffecting();
    made.maintenance = assessment.incident.isMaintenance;
    made.customerFacing = assessment.customerFacing;
    made.word = made.affecting ? "affecting you" : made.notYou ? "not you" : "might have";
    if (made.notYou) return made;
    if (made.maintenance) made.why = "planned maintenance";
    else if (!made.customerFacing) made.why = "only code hosting";
    else if (!made.affecting && !assessment.componentsKnown) made.why = "didn't say which part";
    // An incident counts exactly when no reason was found.
    made.counts = made.why.empty();
    return made;
}

// The mark every screen draws the incident with.
Theme::Colour markOf(const Expected& expected) {
    // Not-you draws no mark and not counted its own mark. Counted incidents draw needsYou when
    // affecting and mightHave otherwise.
    if (expected.notYou) return Theme::Colour::empty;
    if (!expected.counts) return Theme::Colour::notCounted;
    return expected.affecting ? Theme::Colour::needsYou : Theme::Colour::mightHave;
}

// Runs now as read: active, and its vendor's status read now (not open only as of its last read).
bool runsNow(const IncidentAssessment& assessment, Date now) {
    // Open only as of the last read means unresolved with readUntil set; such an incident is
    // active but does not run now.
    return assessment.incident.isActive(now) && !(!assessment.incident.resolved && assessment.readUntil);
}

bool touchesService(const IncidentAssessment& assessment, const ServiceRef& service) {
    return std::find(assessment.touched.begin(), assessment.touched.end(), service) != assessment.touched.end();
}

// The assessment of one app's incident a generated title names ("Elevated errors g2"), if any.
const IncidentAssessment* namedIn(const std::string& text, const std::vector<IncidentAssessment>& incidents) {
    // The first of the app's incidents whose title appears in the text.
    for (const IncidentAssessment& assessment : incidents) {
        const std::string& title = assessment.incident.title;
        // The title must end the text or be followed by a non-digit, so "g1" doesn't match "g12".
        const auto at = text.find(title);
        // "g1" is not "g12": the title ends where a digit doesn't follow.
        if (at != std::string::npos && (at + title.size() == text.size() || !std::isdigit(text[at + title.size()])))
            return &assessment;
    }
    return nullptr;
}

// A not-counted incident's text must hold its answer words; any other incident's text must not say
// "not counted" at all.
void expectWordAndAnswer(const std::string& text, const Expected& expected, const std::string& where) {
    if (expected.notCounted()) {
        EXPECT_TRUE(contains(text, expected.words())) << where << ": " << text;
    } else {
        EXPECT_FALSE(contains(text, "not counted")) << where << ": " << text;
    }
}

// The same world with every incident still open resolved a minute before the screens are read.
World resolvedSince(World world) {
    // The world is taken by value. Only incidents that started before that minute are closed, so
    // one starting in the last minute stays open.
    const Date over = movedBy(world.at, -minutes(1));
    for (auto& [id, incident] : world.state.incidents)
        if (!incident.resolved && incident.started < over) incident.resolved = over;
    return world;
}

// Checks every place an incident appears against expectedOf: items, notifications, needs-you, the
// tray, history marks and cards, strips, incident screens, the app page and the report.
void expectOneDecisionPerIncident(const World& world) {
    const Date now = world.at;
    const Catalogue& catalogue = Catalogue::bundled();
    const Calendar utc = Calendar::utc();
    const Overview overview = overviewOf(world);
    const std::optional<Overview> view = overview;
    const DayWindow week = lastDays(weekDays, now, utc);
    // The assessment for an app and an incident id, or null.
    const auto assessmentOf = [&overview](const std::string& app, const std::string& id) -> const IncidentAssessment* {
        for (const IncidentAssessment& assessment : overview.incidents)
            if (assessment.app == app && assessment.incident.id == id) return &assessment;
        return nullptr;
    };

    // Every incident item, with its title and detail, its level and whether it is notified: "this week" only for
    // an incident that ran in the week, a notification exactly for what affects an app's customers now.
    std::set<std::string> notified;
    // The ids of items that produce a notification.
    for (const NotificationContent& one : notificationsFor(overview.items)) notified.insert(one.id);
    std::map<std::string, const IncidentAssessment*> ofItem;
    for (const AttentionItem& item : overview.items) {
        if (item.kind != AttentionItem::Kind::incident) continue;
        SCOPED_TRACE(item.id);
        const IncidentAssessment* assessment = nullptr;
        for (const IncidentAssessment& one : overview.incidents)
            if (item.id == "incident:" + one.app + ":" + one.incident.id) assessment = &one;
        ASSERT_NE(assessment, nullptr);
        ofItem[item.id] = assessment;
        const Expected expected = expectedOf(*assessment);
        const std::string vendor = catalogue.name(ServiceRef::vendor(assessment->incident.vendor));
        if (expected.notYou) {
            // A not-you item is titled by vendor and incident title alone.
            EXPECT_EQ(item.title, vendor + ": " + assessment->incident.title);
        } else {
            // Other titles say affecting, or might be affected, now or in the past.
            const bool saysAffecting = contains(item.title, " is affecting it") || contains(item.title, " was affected by ");
            const bool saysMight = contains(item.title, " might be affected by ") ||
                                   contains(item.title, " might have been affected by ");
            EXPECT_TRUE(expected.affecting ? saysAffecting : saysMight) << item.title;
        }
        expectWordAndAnswer(item.title, expected, "title");
        // The detail carries the verdict word followed by a comma.
        EXPECT_TRUE(contains(item.detail, " · " + expected.word + ", ")) << item.detail;
        expectWordAndAnswer(item.detail, expected, "detail");
        // Affecting now means it counts, is affecting, and runs now as read.
        const bool affectingNow = expected.counts && expected.affecting && runsNow(*assessment, now);
        // Only those incidents are act-now items.
        EXPECT_EQ(item.level == Level::actNow, affectingNow) << item.title;
        // Above fyi, the incident must count.
        if (item.level > Level::fyi) {
            EXPECT_TRUE(expected.counts) << item.title;
        }
        // A this-week item must have run during the week.
        if (item.level == Level::thisWeek) {
            EXPECT_TRUE(IncidentReach::ranDuring(*assessment, week.start, week.end, now)) << item.title;
        }
        // A notification is made exactly for what affects an app now.
        EXPECT_EQ(notified.contains(item.id), affectingNow) << item.title;
    }

    // Needs-you's sections and the tray's rows follow the same levels and verdicts.
    const auto needs = ScreenReads::needs(view);
    // No nothing-checked note, so only sections are read.
    const NeedsContent needing = needsContent(NeedsInputs{needs, overview.items, now, overview.incidents, std::nullopt});
    for (const NeedsSection& section : needing.sections) {
        for (const AttentionItem& item : section.items) {
            if (!ofItem.contains(item.id)) continue;
            const Expected expected = expectedOf(*ofItem[item.id]);
            // Sections by heading: not-you under "Seen, not yours", anything else under "When you
            // can", and "This week" only at that level.
            if (section.heading == "Seen, not yours") {
                EXPECT_TRUE(expected.notYou) << item.title;
            } else if (section.heading == "When you can") {
                EXPECT_FALSE(expected.notYou) << item.title;
            } else if (section.heading == "This week") {
                EXPECT_EQ(item.level, Level::thisWeek) << item.title;
            }
        }
    }
    PanelInput tray;
    tray.needs = needs;
    tray.apps = world.apps;
    tray.overview = view;
    tray.catalogue = &catalogue;
    for (const PanelRow& row : panelContent(tray, now, utc, QuietHours{false, 22, 8}).rows) {
        if (!ofItem.contains(row.item.id)) continue;
        // Tray rows show "Now" for act-now and "This week" otherwise, the latter only for
        // incidents that ran in the week.
        EXPECT_EQ(row.when, row.item.level == Level::actNow ? "Now" : "This week") << row.item.title;
        if (row.when == "This week") {
            EXPECT_TRUE(IncidentReach::ranDuring(*ofItem[row.item.id], week.start, week.end, now)) << row.item.title;
        }
    }

    // History: each incident's bar and card rows, as every app it was judged for has it.
    HistoryInputs history;
    history.incidents = overview.incidents;
    history.changes = overview.changes;
    history.apps = world.apps;
    history.catalogue = &catalogue;
    history.now = now;
    history.knowledge = overview.knowledge;
    history.calendar = utc;
    // History over the eight-day window.
    const HistoryContent week8 = historyContent(history, std::nullopt);
    for (const HistoryLane& lane : week8.lanes) {
        for (const HistoryMark& mark : lane.marks) {
            // Marks not tied to an incident are skipped.
            if (mark.incident.empty()) continue;
            SCOPED_TRACE(mark.accessibleName);
            std::vector<Expected> all;
            for (const IncidentAssessment& one : overview.incidents)
                if (one.incident.id == mark.incident) all.push_back(expectedOf(one));
            // One incident may be judged for several apps. The mark shows the first judgement in
            // this order: counted and affecting, counted, not counted, then any.
            const auto first = [&all](auto test) {
                return std::find_if(all.begin(), all.end(), test);
            };
            auto decided = first([](const Expected& e) { return e.counts && e.affecting; });
            if (decided == all.end()) decided = first([](const Expected& e) { return e.counts; });
            if (decided == all.end()) decided = first([](const Expected& e) { return e.notCounted(); });
            if (decided == all.end()) decided = all.begin();
            ASSERT_NE(decided, all.end());
            const std::string word = decided->notCounted() ? decided->word + ", " + decided->words() : decided->word;
            // The mark's accessible name ends with that decision's word and answer.
            EXPECT_TRUE(mark.accessibleName.ends_with(", " + word));
            // Its colour follows markOf.
            EXPECT_EQ(mark.colour, markOf(*decided));
            // The card lists one verdict line per app, each with its own assessment's words.
            const auto card = historyCard(incidentGroups(overview.incidents, historyWindow(now, utc), now),
                                          mark.incident, &catalogue, now, utc);
            ASSERT_TRUE(card);
            for (const VerdictLine& line : card->verdicts) {
                const IncidentAssessment* one = assessmentOf(line.app, mark.incident);
                ASSERT_NE(one, nullptr);
                const Expected expected = expectedOf(*one);
                // The word with its first letter upper-cased, then the answer when not counted.
                EXPECT_EQ(line.word, text::upperFirst(expected.word) +
                                         (expected.notCounted() ? ", " + expected.words() : std::string()));
            }
        }
    }

    for (const WatchedApp& app : world.apps) {
        SCOPED_TRACE(app.name);
        const auto incidents = ScreenReads::incidentsFor(view, app);
        const auto known = ScreenReads::knowledge(view, app);

        // Every day of the strip an incident drew says its word and answer, with its mark.
        for (const StripDay& day : stripOf(overview, app, 8, now)) {
            // Only days whose label names one of the app's incidents are checked.
            const IncidentAssessment* named = namedIn(day.label, incidents);
            if (named == nullptr) continue;
            const Expected expected = expectedOf(*named);
            // The label says affected or may have touched, with the app's name.
            EXPECT_TRUE(contains(day.label, (expected.affecting ? ", affected " : ", may have touched ") + app.name))
                << day.label;
            expectWordAndAnswer(day.label, expected, "day");
            // Not counted, affecting as needsYou, and might-have otherwise.
            EXPECT_EQ(day.state, expected.notCounted() ? DayState::notCounted
                                 : expected.affecting   ? DayState::needsYou
                                                        : DayState::mightHave)
                << day.label;
        }

        // The incident screen of each: its chip, line, and a notice only for what can reach the app's customers.
        for (const IncidentAssessment& assessment : incidents) {
            // What the incident is for this app, worked out from its judgement.
            const Expected expected = expectedOf(assessment);
            SCOPED_TRACE(assessment.incident.title);
            const IncidentContent screen =
                incidentContent(assessment, app, catalogue, now, utc, known ? &*known : nullptr, incidents);
            // The chip is the verdict word, first letter upper-cased, then the app.
            EXPECT_EQ(screen.chip, text::upperFirst(expected.word) + " · " + app.name);
            // Amber exactly when the incident counts.
            EXPECT_EQ(screen.amber, expected.counts);
            expectWordAndAnswer(screen.subtitle, expected, "incident screen");
            // A notice only when the incident is not not-you and is customer-facing.
            EXPECT_EQ(screen.showsNotice, !expected.notYou && expected.customerFacing);
            if (!screen.showsNotice) continue;
            const Notice notice =
                screen.resolved ? Notices::allClear(assessment, screen.decision, app.stack, screen.rest)
                                : Notices::draft(assessment, screen.decision, app.stack, catalogue, screen.rest);
            EXPECT_FALSE(notice.title.empty() || notice.message.empty());
            // Maintenance notices never speak of a problem.
            if (expected.maintenance) {
                EXPECT_FALSE(contains(notice.title + notice.message, "problem")) << notice.message;
            }
        }

        // The app page: its incident rows, each service's card and its inspector's count of what touched the app.
        AppPageInputs page;
        // The app page's inputs, built as said builds them.
        page.app = app;
        page.needs = needs;
        page.groups = ScreenReads::groups(view, world.apps);
        page.incidents = incidents;
        page.knowledge = known;
        page.strip = stripOf(overview, app, 8, now);
        page.catalogue = &catalogue;
        page.now = now;
        for (const UsedService& used : app.stack.services) {
            const AppPageContent content = appPageContent(page, used.service);
            // Incident rows are app-wide, so they are checked once, on the first service's page.
            if (&used == &app.stack.services.front()) {
                for (const IncidentRowContent& row : content.incidents) {
                    const IncidentAssessment* one = assessmentOf(app.name, row.id);
                    ASSERT_NE(one, nullptr);
                    const Expected expected = expectedOf(*one);
                    EXPECT_TRUE(contains(row.text, " · " + expected.word + ", ")) << row.text;
                    expectWordAndAnswer(row.text, expected, "incident row");
                    EXPECT_EQ(row.mark, markOf(expected)) << row.text;
                }
            }
            // Services with a feature, and technologies, are skipped.
            if (used.feature || !used.service.vendorID()) continue;
            // The vendor's incidents that ran this week.
            std::vector<const IncidentAssessment*> recent;
            for (const IncidentAssessment& one : incidents)
                if (one.incident.vendor == *used.service.vendorID() &&
                    IncidentReach::ranDuring(one, week.start, week.end, now))
                    recent.push_back(&one);
            // Of those, the ones that count and touch this service.
            const long counted = std::count_if(recent.begin(), recent.end(), [&](const IncidentAssessment* one) {
                return expectedOf(*one).counts && touchesService(*one, used.service);
            });
            ASSERT_TRUE(content.inspector);
            // The inspector's count equals that number.
            EXPECT_EQ(content.inspector->touching, counted) << used.service.description();
            std::string line;
            for (const LayerColumn& column : content.layers)
                for (const ServiceCardContent& card : column.cards)
                    if (card.service == used.service) line = card.line;
            // Without a recent incident the card's line has nothing to say about one.
            if (recent.empty()) continue;
            SCOPED_TRACE("card " + used.service.description() + ": " + line);
            // With counted incidents, the card ends " · N touched App".
            if (counted > 0) {
                EXPECT_TRUE(line.ends_with(" · " + std::to_string(counted) + " touched " + app.name));
                continue;
            }
            // Otherwise an uncounted one touching the service ends the line with its word and
            // answer.
            const auto uncounted = std::find_if(recent.begin(), recent.end(), [&](const IncidentAssessment* one) {
                return expectedOf(*one).notCounted() && touchesService(*one, used.service);
            });
            if (uncounted != recent.end()) {
                const Expected expected = expectedOf(**uncounted);
                EXPECT_TRUE(line.ends_with(" · " + expected.word + ", " + expected.words()));
            }
            // A card ending in not you has only not-you incidents behind it.
            if (line.ends_with(" · not you")) {
                EXPECT_TRUE(std::all_of(recent.begin(), recent.end(),
                                        [](const IncidentAssessment* one) { return expectedOf(*one).notYou; }));
            }
        }

        // The report counts each incident of its period as its one answer has it.
        const std::string report = Reports::monthly(overview, world.apps, catalogue, now, utc);
        std::string period;
        if (incidentsNamed(report, app.name, &period) < 0) continue;
        const std::string section = sectionOf(report, app.name);
        // Captures affecting, might have, not you, and optionally not counted.
        const std::regex counts(R"(: (\d+) affecting )" + app.name +
                                R"(, (\d+) might have, (\d+) not you(?:, (\d+) not counted)?)");
        std::smatch match;
        ASSERT_TRUE(std::regex_search(section, match, counts)) << section;
        const Date from = countedFrom(period, now);
        int affecting = 0;
        int mightHave = 0;
        int notYou = 0;
        int notCounted = 0;
        // Counts the app's non-maintenance incidents started in the period by their expected
        // category.
        for (const IncidentAssessment& one : incidents) {
            if (one.incident.isMaintenance || one.incident.started < from) continue;
            const Expected expected = expectedOf(one);
            if (expected.notYou) ++notYou;
            else if (!expected.counts) ++notCounted;
            else if (expected.affecting) ++affecting;
            else ++mightHave;
        }
        EXPECT_EQ(std::stoi(match[1]), affecting) << match[0];
        EXPECT_EQ(std::stoi(match[2]), mightHave) << match[0];
        EXPECT_EQ(std::stoi(match[3]), notYou) << match[0];
        // The not-counted group is absent when it would be zero.
        EXPECT_EQ(match[4].matched ? std::stoi(match[4]) : 0, notCounted) << match[0];
    }
}

// How many states to build: sixty in a normal run; QUILLMERE_GENERATED_STATES asks for more.
std::uint32_t statesToBuild() {
    // A set variable is read as a base-10 number, so "200" builds 200 states; text that isn't a
    // number reads as 0 and builds none.
    const char* asked = std::getenv("QUILLMERE_GENERATED_STATES");
    return asked != nullptr ? static_cast<std::uint32_t>(std::strtoul(asked, nullptr, 10)) : 60U;
}

}  // namespace generated

// Each seed's state is checked as built, and again with every open incident resolved a minute
// before the moment.
TEST(ScreenAccount, NoScreenSaysMoreThanWasReadInGeneratedStates) {
    using namespace generated;
    const std::uint32_t count = statesToBuild();
    // Seeds start at 1, so the recipe printed with a failure names a seed that rebuilds the same
    // state.
    for (std::uint32_t seed = 1; seed <= count; ++seed) {
        const Generated made = generate(seed);
        SCOPED_TRACE(made.recipe);
        expectSaysOnlyWhatWasRead(made);
        // One verdict word and one answer per incident and app, while open and once resolved.
        expectOneDecisionPerIncident(made.world);
        {
            SCOPED_TRACE("every incident resolved a minute ago");
            // The same world with its live incidents closed, so the decisions are checked once
            // they are over.
            expectOneDecisionPerIncident(resolvedSince(made.world));
        }
        // Stops at the first failing seed unless the second environment variable is set, so one
        // recipe heads the output.
        if (HasFailure() && std::getenv("QUILLMERE_GENERATED_ALL") == nullptr) break;
    }
}

}  // namespace
}  // namespace quillmere
