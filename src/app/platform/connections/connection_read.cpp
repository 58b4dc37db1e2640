#include "app/platform/connections/connection_read.hpp"

#include <algorithm>
#include <chrono>

#include "core/fetch/connectors/github_runs.hpp"

namespace quillmere {

std::string ConnectionProblems::noRunsAccess(const std::string& slug) {
    return "GitHub won't show runs for " + slug +
           " with this token. Give it read access to Actions on that repo. Status pages are still watched.";
}

std::string ConnectionProblems::keyNotStored(const std::string& appName) {
    return "The keyring refused " + appName + "'s Stripe key. Nothing was stored.";
}

std::string ConnectionProblems::stripeKeyRefused(const std::string& appName) {
    return "Stripe refused " + appName + "'s key. Make a restricted key with Balance: Read. The status page is still watched.";
}

bool due(std::map<std::string, Date>& lastRead, const std::string& key, Date now) {
    const auto last = lastRead.find(key);
    if (last != lastRead.end() && now - last->second < connectionReadEvery) return false;
    lastRead[key] = now;
    return true;
}

bool usesWorkflowRuns(const WatchedApp& app) {
    const ServiceRef workflows = GitHubRuns::service();
    return std::ranges::any_of(app.stack.services, [&](const UsedService& used) { return used.service == workflows; });
}

std::vector<AppRead> planRead(ConnectionsState& state, const std::vector<WatchedApp>& apps, Date now) {
    std::vector<AppRead> plan;
    for (const WatchedApp& app : apps) {
        AppRead read{app.id, app.name, std::nullopt, false};
        const auto repo = state.repos.find(app.id);
        if (state.hasGitHub && repo != state.repos.end() && usesWorkflowRuns(app) &&
            due(state.lastRead, "gh:" + app.id, now)) {
            read.runsOf = repo->second;
        }
        read.stripe = state.stripeApps.contains(app.id) && due(state.lastRead, "stripe:" + app.id, now);
        if (read.runsOf || read.stripe) plan.push_back(std::move(read));
    }
    return plan;
}

namespace {

std::optional<Result<RunsRead, RunsReadFailure>> readRuns(const std::string& repo, HTTPClient& client,
                                                          const SecretStore& secrets, const ConnectionEngine& engine,
                                                          Date now) {
    const auto token = secrets.load(ConnectionAccounts::github);
    if (!token) return std::nullopt;
    auto read = GitHubRuns::read(client, repo, *token, now);
    const std::int64_t bytes = read ? read->wireBytes : read.error().wireBytes;
    if (bytes > 0 && engine.addBytes) engine.addBytes(bytes, now);
    return read;
}

std::optional<StripeCheck::Outcome> checkStripe(const AppRead& app, HTTPClient& client, const SecretStore& secrets,
                                                const ConnectionEngine& engine, Date now) {
    const auto key = secrets.load(ConnectionAccounts::stripe(app.app));
    if (!key) return std::nullopt;
    const auto started = std::chrono::steady_clock::now();
    const HTTPResult answer = client.get(StripeCheck::url(), StripeCheck::headers(*key));
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    const auto outcome = StripeCheck::outcome(answer);
    if ((outcome == StripeCheck::Outcome::ok || outcome == StripeCheck::Outcome::failed) && engine.recordServiceCheck) {
        const std::optional<int> status = answer ? std::optional(answer->status) : std::nullopt;
        engine.recordServiceCheck(app.name, ServiceRef::vendor("stripe"), outcome == StripeCheck::Outcome::ok, status,
                                  now, milliseconds);
    }
    return outcome;
}

}  // namespace

std::vector<AppReadOutcome> runRead(const std::vector<AppRead>& plan, HTTPClient& client, const SecretStore& secrets,
                                    const ConnectionEngine& engine, Date now) {
    std::vector<AppReadOutcome> outcomes;
    for (const AppRead& app : plan) {
        AppReadOutcome outcome{app.app, app.name, app.runsOf, std::nullopt, std::nullopt};
        if (app.runsOf) outcome.runs = readRuns(*app.runsOf, client, secrets, engine, now);
        if (app.stripe) outcome.stripe = checkStripe(app, client, secrets, engine, now);
        outcomes.push_back(std::move(outcome));
    }
    return outcomes;
}

void applyRead(ConnectionsState& state, const std::vector<AppReadOutcome>& outcomes, Date now) {
    for (const AppReadOutcome& outcome : outcomes) {
        if (outcome.runs && *outcome.runs) {
            const RunsRead& read = **outcome.runs;
            state.signals[outcome.name] = GitHubRuns::signals(read.runs, outcome.name, read.since, now, read.complete);
            state.problems.erase(ConnectionAccounts::github);
        } else if (outcome.runs) {
            switch (outcome.runs->error().reason) {
                case RunsReadFailure::Reason::tokenRefused:
                    state.problems[ConnectionAccounts::github] = ConnectionProblems::tokenRefused;
                    break;
                case RunsReadFailure::Reason::noAccess:
                    state.problems[ConnectionAccounts::github] = ConnectionProblems::noRunsAccess(outcome.slug.value_or(""));
                    break;
                default:
                    break;
            }
        }

        if (!outcome.stripe) continue;
        const std::string problem = ConnectionAccounts::stripe(outcome.app);
        switch (*outcome.stripe) {
            case StripeCheck::Outcome::ok:
            case StripeCheck::Outcome::failed:
                state.problems.erase(problem);
                break;
            case StripeCheck::Outcome::keyProblem:
                state.problems[problem] = ConnectionProblems::stripeKeyRefused(outcome.name);
                break;
            case StripeCheck::Outcome::noAnswer:
                break;
        }
    }
}

}  // namespace quillmere
