#pragma once

// The deadlines of the watched apps as the overview lists them: each app's model retirements, runtime ends and
// domain certificates and registrations, Apple's requirements for apps on the App Store, filtered to what is
// still worth showing. Pure: the apps, what the watch state holds, the catalogue and `now` are all they read.

#include <map>
#include <string>
#include <vector>

#include "core/model/catalogue/catalogue.hpp"
#include "core/model/date.hpp"
#include "core/model/domain/domain_report.hpp"
#include "core/model/stack/app_stack.hpp"
#include "core/model/stack/model_use.hpp"
#include "core/stack/deadlines/deadline.hpp"
#include "core/watch/plan/watched_source.hpp"
#include "core/watch/state/watch_state.hpp"
#include "core/watch/state/watched_app.hpp"

namespace quillmere::AppDeadlines {

// The reader whose entries are Apple's upcoming requirements.
inline constexpr std::string_view appleRequirementsReader = "apple-upcoming-requirements";

// What the catalogue says of its runtimes, by runtime id (the first runtime of an id counts): the display name
// cut before its first " (", and the address of its lifecycle data when it has one.
struct RuntimeTables {
    std::map<std::string, std::string> names;
    std::map<std::string, std::string> sources;

    static RuntimeTables of(const Catalogue& catalogue);
};

// One use per model id of the stack, in order, with the places of the first model use of that name.
std::vector<ModelUse> modelUses(const AppStack& stack);

// The retirement readers of the catalogue's model families, each once, first seen first.
std::vector<std::string> retirementReaders(const Catalogue& catalogue);

// A date read from the source, while the source is not read at `now` (Knowledge::ofSource), is kept from an
// earlier reading: when the source last answered (none when that isn't known) and whether it couldn't be read
// since. None while the source is read.
std::optional<EarlierReading> keptFrom(const WatchedSource& source, const WatchState& state, Date now);

// Retirements of the app's models, reader by reader, from the rows stored for that reader; each kept from an
// earlier reading while the reader's page is not read now.
std::vector<Deadline> models(const WatchedApp& app, const WatchState& state, const Catalogue& catalogue, Date now);

// End of life of each runtime version the app declares, one per runtime and cycle; each kept from an earlier
// reading while the runtime's lifecycle source is not read now.
std::vector<Deadline> runtimes(const WatchedApp& app, const WatchState& state, const RuntimeTables& tables, Date now);

// Domain by domain, the certificate of each stored report and the registration of its apex, unless `earlier` or a
// domain before it already holds a registration deadline for that apex. Registrations carry no app. A date the
// latest reading couldn't read is kept from the reading that did (its report's kept time, when it has one); every
// date is while the machine is `offline`.
std::vector<Deadline> domains(const WatchedApp& app, const std::map<std::string, DomainReport>& reports,
                              const std::vector<Deadline>& earlier, bool offline = false);

// Every app's deadlines in app order (models, runtimes, domains), then Apple's requirements once when some app
// ships to the App Store (kept from an earlier reading while their page is not read now).
std::vector<Deadline> collect(const std::vector<WatchedApp>& apps, const WatchState& state,
                              const Catalogue& catalogue, Date now);

// Those not past by more than a day (retirements and runtime ends stay listed after they pass) and at most 400
// days ahead, in their order.
std::vector<Deadline> current(std::vector<Deadline> deadlines, Date now);

// Earliest first; equal dates keep their order.
std::vector<Deadline> byDate(std::vector<Deadline> deadlines);

// Whether the deadline is the app's concern: one made for the app; a domain's registration, which carries no app
// (one registration stands for every app under its domain), when the app lists that domain or a host under it;
// any other without an app (Apple's requirements) for every app.
bool belongsTo(const Deadline& deadline, const WatchedApp& app);

}  // namespace quillmere::AppDeadlines
