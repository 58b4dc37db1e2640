#include "core/stack/deadlines/deadlines.hpp"

#include <algorithm>
#include <set>
#include <utility>

#include "core/fetch/text/dates.hpp"
#include "core/model/text/regex.hpp"

namespace quillmere::Deadlines {
namespace {

constexpr std::string_view exact = "exact";
constexpr std::string_view upcomingRequirementsPath = "/news/upcoming-requirements/";
constexpr std::string_view managedIssuers[] = {"Let's Encrypt", "Google Trust Services", "Amazon", "Cloudflare"};

// A day of this century, and nothing else.
const text::Regex& aliasDay() {
    static const text::Regex pattern = text::Regex::builtIn(R"(^20\d{2}-\d{2}-\d{2}$)");
    return pattern;
}

// The whole short name of an automatically renewing intermediate authority.
const text::Regex& managedIntermediate() {
    static const text::Regex pattern = text::Regex::builtIn(R"(^(W[RE]|Y[RE]|R|E)[0-9]{1,2}$)");
    return pattern;
}

Deadline made(DeadlineKind kind, std::optional<std::string_view> app, std::string_view subject, Date date) {
    Deadline deadline;
    deadline.kind = kind;
    if (app) deadline.app = std::string(*app);
    deadline.subject = std::string(subject);
    deadline.date = date;
    deadline.qualifier = std::string(exact);
    return deadline;
}

// The retirement row for a model: an exact row wins over a dated alias wherever they stand; rows without a
// retirement day are passed over.
const RetirementRow* retirementOf(std::string_view model, const std::vector<RetirementRow>& rows) {
    const auto exactRow = std::ranges::find_if(
        rows, [model](const RetirementRow& row) { return row.retires && row.model == model; });
    if (exactRow != rows.end()) return &*exactRow;
    const auto aliasRow = std::ranges::find_if(
        rows, [model](const RetirementRow& row) { return row.retires && isDatedAlias(model, row.model); });
    return aliasRow == rows.end() ? nullptr : &*aliasRow;
}

template <class Value>
const Value* valueFor(const std::map<std::string, Value>& map, const std::string& key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

}  // namespace

bool isDatedAlias(std::string_view base, std::string_view candidate) {
    if (candidate.size() <= base.size() || !candidate.starts_with(base) || candidate[base.size()] != '-') return false;
    return aliasDay().search(candidate.substr(base.size() + 1));
}

std::vector<Deadline> models(const std::vector<ModelUse>& uses, std::string_view app,
                             const std::vector<RetirementRow>& rows,
                             const std::function<std::string(std::string_view)>& sourceURL) {
    std::vector<Deadline> deadlines;
    for (const auto& use : uses) {
        const RetirementRow* row = retirementOf(use.name, rows);
        if (row == nullptr) continue;
        const auto day = Dates::day(*row->retires);
        if (!day) continue;
        Deadline deadline = made(DeadlineKind::modelRetirement, app, use.name, *day);
        if (row->qualifier) deadline.qualifier = *row->qualifier;
        deadline.source = sourceURL(row->source);
        deadline.evidence = use.locations;
        deadline.replacement = row->replacement;
        deadlines.push_back(std::move(deadline));
    }
    return deadlines;
}

std::vector<Deadline> runtimes(const std::vector<RuntimeUse>& uses, std::string_view app,
                               const std::map<std::string, std::vector<Lifecycle>>& lifecycles,
                               const std::map<std::string, std::string>& names,
                               const std::map<std::string, std::string>& sources) {
    std::vector<Deadline> deadlines;
    std::set<std::string> seen;
    for (const auto& use : uses) {
        const auto* cycles = valueFor(lifecycles, use.runtime);
        if (cycles == nullptr) continue;
        const auto cycle = Lifecycles::cycle(use.version, use.runtime, *cycles);
        if (!cycle || !cycle->end) continue;
        const auto end = Dates::day(*cycle->end);
        if (!end) continue;
        if (!seen.insert(use.runtime + " " + cycle->cycle).second) continue;
        const auto* name = valueFor(names, use.runtime);
        Deadline deadline = made(DeadlineKind::runtimeEnd, app, (name ? *name : use.runtime) + " " + cycle->cycle, *end);
        if (const auto* source = valueFor(sources, use.runtime)) deadline.source = *source;
        deadline.evidence = {CodeLocation{use.file, use.line.value_or(1)}};
        deadlines.push_back(std::move(deadline));
    }
    return deadlines;
}

Deadline certificate(std::string_view host, std::optional<std::string_view> app, Date expires,
                     std::string_view issuer) {
    Deadline deadline = made(DeadlineKind::certificate, app, host, expires);
    deadline.source = "https://" + std::string(host);
    deadline.renewsItself = isManaged(issuer);
    return deadline;
}

Deadline domain(std::string_view domain, std::optional<std::string_view> app, Date expires,
                std::optional<std::string_view> registrar, const DeadlineSources& sources) {
    Deadline deadline = made(DeadlineKind::domain, app, domain, expires);
    deadline.source = sources.registration + "/domain/" + std::string(domain);
    if (registrar) deadline.replacement = std::string(*registrar);
    return deadline;
}

std::vector<Deadline> apple(const std::vector<ReaderEntry>& entries, Date now, const DeadlineSources& sources) {
    std::vector<Deadline> deadlines;
    for (const auto& entry : entries) {
        if (entry.past.value_or(false)) continue;
        const auto day = Dates::day(entry.date);
        if (!day || *day <= now) continue;
        Deadline deadline = made(DeadlineKind::appleRequirement, std::nullopt, entry.title, *day);
        deadline.source = sources.appleDeveloper + std::string(upcomingRequirementsPath);
        deadlines.push_back(std::move(deadline));
    }
    return deadlines;
}

bool isManaged(std::string_view issuer) {
    return std::ranges::any_of(managedIssuers,
                               [issuer](std::string_view name) { return issuer.find(name) != std::string_view::npos; }) ||
           managedIntermediate().search(issuer);
}

}  // namespace quillmere::Deadlines
