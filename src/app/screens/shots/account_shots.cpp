#include "app/screens/shots/account_shots.hpp"

#include <chrono>
#include <map>
#include <vector>

#include "app/model/banner_rules.hpp"
#include "core/model/catalogue/catalogue.hpp"
#include "core/watch/plan/watch_plan.hpp"

namespace quillmere {

namespace {

using std::chrono::days;
using std::chrono::hours;
using std::chrono::minutes;

bool isStatus(const WatchedSource& source) {
    return std::holds_alternative<SourceRole::Status>(source.role.value) ||
           std::holds_alternative<SourceRole::History>(source.role.value);
}

Date daysBefore(const DemoSnapshot& sample, int count) { return movedBy(sample.now, -days(count)); }

// The source read all through from `first` to `last`, and read still when `goesOn`.
void readUntil(WatchState& state, const std::string& url, Date first, Date last, bool goesOn) {
    (*state.firstAnswers)[url] = first;
    (*state.lastAnswers)[url] = last;
    (*state.reads)[url] = SourceReads{{{first, last}}, goesOn ? std::optional(movedBy(last, ReadStretches::latePass))
                                                              : std::nullopt};
}

// The sample's first app with every source of it read from 30 days ago until now, and no incident.
DemoSnapshot allRead(const DemoSnapshot& sample) {
    DemoSnapshot read = sample;
    read.apps = {sample.apps.front()};
    read.observations.clear();
    read.state.incidents.clear();
    read.state.failing.clear();
    read.state.askFailed.reset();
    read.state.offline = false;
    read.state.firstAnswers.emplace();
    read.state.lastAnswers.emplace();
    read.state.reads.emplace();
    for (const WatchedSource& source : WatchPlan::sources(read.apps, Catalogue::bundled())) {
        readUntil(read.state, source.url, daysBefore(sample, 30), sample.now, true);
    }
    read.state.lastTick = sample.now;
    read.state.lastGood = sample.now;
    return read;
}

// The same with every status page read until `days` days ago and answering HTTP 404 since.
DemoSnapshot statusFailing(const DemoSnapshot& sample, int days) {
    DemoSnapshot failing = allRead(sample);
    for (const WatchedSource& source : WatchPlan::sources(failing.apps, Catalogue::bundled())) {
        if (!isStatus(source)) continue;
        readUntil(failing.state, source.url, daysBefore(sample, 30), daysBefore(sample, days), false);
        failing.state.failing[source.url] = "HTTP 404";
    }
    // The last status each page gave tells of nothing that began after it stopped answering.
    const Date lastRead = daysBefore(sample, days);
    for (auto& [vendor, status] : failing.state.statuses)
        std::erase_if(status.incidents, [lastRead](const Incident& incident) { return incident.started > lastRead; });
    return failing;
}

// What the state knew at `moment`, the last time anything answered: no release published, nothing checked after.
void knownAt(WatchState& state, Date moment) {
    for (auto& [url, entries] : state.changes)
        std::erase_if(entries, [moment](const ChangeEntry& entry) { return entry.date && *entry.date > moment; });
    for (auto& [key, results] : state.checks)
        std::erase_if(results, [moment](const CheckResult& result) { return result.at > moment; });
    for (auto& [vendor, status] : state.statuses)
        std::erase_if(status.incidents, [moment](const Incident& incident) { return incident.started > moment; });
    std::erase_if(state.domains, [moment](const auto& entry) {
        return entry.second.readAt && *entry.second.readAt > moment;
    });
}

// The sample's first app on a computer that was never online: nothing of it read, no release, no date.
DemoSnapshot neverOnline(const DemoSnapshot& sample) {
    DemoSnapshot fresh = allRead(sample);
    fresh.state = WatchState{};
    fresh.state.firstAnswers.emplace();
    fresh.state.lastAnswers.emplace();
    fresh.state.offline = true;
    fresh.state.lastTick = sample.now;
    return fresh;
}

// The same app, everything read, built only on technologies: no service of it has a status page.
DemoSnapshot technologiesOnly(const DemoSnapshot& sample) {
    DemoSnapshot read = allRead(sample);
    read.apps.front().stack.services = {UsedService{ServiceRef::technology("nextjs"), {}, {}, {}, false},
                                        UsedService{ServiceRef::technology("react"), {}, {}, {}, false}};
    return read;
}

// The first vendor of the app the catalogue knows: every one has a status page.
std::optional<std::string> watchedVendor(const WatchedApp& app) {
    for (const UsedService& used : app.stack.services) {
        const auto vendor = used.service.vendorID();
        if (!vendor) continue;
        if (Catalogue::bundled().vendor(*vendor) != nullptr) return *vendor;
    }
    return std::nullopt;
}

Incident incidentOf(const std::string& vendor, std::string id, std::string title, Date started,
                    std::optional<Date> resolved) {
    Incident made;
    made.id = std::move(id);
    made.vendor = vendor;
    made.title = std::move(title);
    made.impact = Impact::minor;
    made.started = started;
    made.resolved = resolved;
    made.updated = resolved.value_or(started);
    return made;
}

}  // namespace

std::vector<AccountSample> accountSamples(const DemoSnapshot& sample) {
    if (sample.apps.empty()) return {};
    std::vector<AccountSample> samples;
    samples.push_back({"status-failing", statusFailing(sample, 20), std::nullopt});

    const auto vendor = watchedVendor(sample.apps.front());
    if (vendor) {
        // The incident was read while the pages still answered: they have failed since yesterday.
        DemoSnapshot affected = statusFailing(sample, 1);
        const Date started = daysBefore(sample, 2);
        affected.state.incidents["account-affected"] =
            incidentOf(*vendor, "account-affected", "Elevated error rates", started, movedBy(started, hours(1)));
        samples.push_back({"status-failing-incident", std::move(affected), std::nullopt});

        DemoSnapshot open = allRead(sample);
        open.state.incidents["account-open"] = incidentOf(*vendor, "account-open", "Degraded performance",
                                                          movedBy(sample.now, -minutes(25)), std::nullopt);
        samples.push_back({"open-incident", std::move(open), std::nullopt});
    }

    DemoSnapshot offline = allRead(sample);
    for (const WatchedSource& source : WatchPlan::sources(offline.apps, Catalogue::bundled())) {
        readUntil(offline.state, source.url, daysBefore(sample, 30), daysBefore(sample, 20), false);
    }
    offline.state.offline = true;
    offline.state.lastGood = daysBefore(sample, 20);
    knownAt(offline.state, *offline.state.lastGood);
    const std::string since = clockText(*offline.state.lastGood, sample.now);
    samples.push_back({"offline-weeks", std::move(offline), Banner{Banner::Kind::offline, offlineBannerText(since)}});
    samples.push_back(
        {"never-online", neverOnline(sample), Banner{Banner::Kind::offline, offlineBannerText(std::nullopt)}});
    samples.push_back({"technologies-only", technologiesOnly(sample), std::nullopt});

    // Everything read until five minutes ago, the program started again, before its first pass.
    DemoSnapshot restarted = allRead(sample);
    for (const WatchedSource& source : WatchPlan::sources(restarted.apps, Catalogue::bundled())) {
        readUntil(restarted.state, source.url, daysBefore(sample, 30), movedBy(sample.now, -minutes(5)), false);
    }
    restarted.state.lastGood = movedBy(sample.now, -minutes(5));
    knownAt(restarted.state, *restarted.state.lastGood);
    samples.push_back({"read-before", std::move(restarted), std::nullopt});
    return samples;
}

std::vector<Shot> accountShots(const AccountSample& account, const Overview& overview) {
    const auto shot = [&account](const std::string& screen, Screen shown) {
        return Shot{.name = account.name + "-" + screen, .screen = std::move(shown), .banner = account.banner,
                    .quiet = false, .fresh = true};
    };
    std::vector<Shot> shots;
    // The page of the state with an incident is the other state's too: only its incident screen is its own.
    if (account.name != "status-failing-incident") {
        shots.push_back(shot("overview", Screen::of(Screen::Kind::overview)));
        shots.push_back(shot("app-page", Screen::appPage(account.sample.apps.front().id)));
        shots.push_back(shot("history", Screen::of(Screen::Kind::history)));
        shots.push_back(shot("needs", Screen::of(Screen::Kind::needs)));
        shots.push_back(shot("changes", Screen::of(Screen::Kind::changes)));
        shots.push_back(shot("calendar", Screen::of(Screen::Kind::calendar)));
    }
    for (const IncidentAssessment& assessment : overview.incidents) {
        if (assessment.app != account.sample.apps.front().name) continue;
        shots.push_back(shot("incident", Screen::incidentOf(assessment.app, assessment.incident.id)));
        break;
    }
    return shots;
}

}  // namespace quillmere
