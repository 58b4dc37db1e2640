#include "app/platform/connections/connection_read.hpp"

#include <algorithm>
#include <chrono>

#include <QString>

#include "app/platform/logging.hpp"
#include "core/fetch/connectors/github_runs.hpp"

namespace quillmere {

std::string ConnectionProblems::noRunsAccess(const std::string& slug) {
    return "GitHub won't show runs for " + slug +
           " with this token. Give it read access to Actions on that repo. Status pages are still watched.";
}

std::string ConnectionProblems::keyNotStored(const std::string& appName) {
    return "The Stripe key you typed for " + appName + " isn't in the keyring. Type it again in Settings, under Connections.";
}

std::string ConnectionProblems::keyLocked(const std::string& appName) {
    return "The keyring is locked, so " + appName + "'s Stripe key wasn't read. The status page is still watched.";
}

std::string ConnectionProblems::stripeKeyRefused(const std::string& appName) {
    return "Stripe refused " + appName + "'s key. Make a restricted key with Balance: Read. The status page is still watched.";
}

std::string ConnectionProblems::stripeKeyUnconfirmed(const std::string& appName, int status) {
    return "Stripe answered HTTP " + std::to_string(status) + " instead of the balance, so " + appName +
           "'s key couldn't be confirmed. The status page is still watched.";
}

bool due(std::map<std::string, Date>& lastRead, const std::string& key, Date now) {
    const auto last = lastRead.find(key);
    // A last read after now was stamped by a clock since set back: it holds nothing off.
    if (last != lastRead.end() && last->second <= now && now - last->second < connectionReadEvery) return false;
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

// The account's secret for a read; nothing when none can be had. A keyring that stays locked sets `locked`.
std::optional<std::string> secretFor(const SecretStore& secrets, const std::string& account, bool& locked) {
    SecretRead read = secrets.read(account);
    switch (read.kind) {
        case SecretRead::Kind::found:
            return std::move(read.secret);
        case SecretRead::Kind::locked:
            locked = true;
            break;
        case SecretRead::Kind::failed:
            qCWarning(quillmerePlatform) << "The keyring could not be read for the connection"
                                         << QString::fromStdString(account);
            break;
        case SecretRead::Kind::none:
            break;
    }
    return std::nullopt;
}

std::optional<Result<RunsRead, RunsReadFailure>> readRuns(const std::string& repo, HTTPClient& client,
                                                          const SecretStore& secrets, const ConnectionEngine& engine,
                                                          Date now, bool& locked) {
    const auto token = secretFor(secrets, ConnectionAccounts::github, locked);
    if (!token) return std::nullopt;
    auto read = GitHubRuns::read(client, repo, *token, now);
    const std::int64_t bytes = read ? read->wireBytes : read.error().wireBytes;
    if (bytes > 0 && engine.addBytes) engine.addBytes(bytes, now);
    return read;
}

// The key check's outcome, with the status it was answered with.
struct KeyCheck {
    StripeCheck::Outcome outcome;
    std::optional<int> status;
};

std::optional<KeyCheck> checkStripe(const AppRead& app, HTTPClient& client, const SecretStore& secrets,
                                    const ConnectionEngine& engine, Date now, bool& locked) {
    const auto key = secretFor(secrets, ConnectionAccounts::stripe(app.app), locked);
    if (!key) return std::nullopt;
    const auto started = std::chrono::steady_clock::now();
    const HTTPResult answer = client.get(StripeCheck::url(), StripeCheck::headers(*key));
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    const auto outcome = StripeCheck::outcome(answer);
    // A redirect's own status: the answer it led to is not the API's.
    const std::optional<int> status = StripeCheck::apiStatus(answer);
    if ((outcome == StripeCheck::Outcome::ok || outcome == StripeCheck::Outcome::failed) && engine.recordServiceCheck) {
        engine.recordServiceCheck(app.name, ServiceRef::vendor("stripe"), outcome == StripeCheck::Outcome::ok, status,
                                  now, milliseconds);
    }
    return KeyCheck{outcome, status};
}

}  // namespace

std::vector<AppReadOutcome> runRead(const std::vector<AppRead>& plan, HTTPClient& client, const SecretStore& secrets,
                                    const ConnectionEngine& engine, Date now) {
    std::vector<AppReadOutcome> outcomes;
    for (const AppRead& app : plan) {
        AppReadOutcome outcome{app.app, app.name, app.runsOf, std::nullopt, std::nullopt, std::nullopt};
        if (app.runsOf) outcome.runs = readRuns(*app.runsOf, client, secrets, engine, now, outcome.tokenLocked);
        if (app.stripe) {
            if (const auto check = checkStripe(app, client, secrets, engine, now, outcome.keyLocked)) {
                outcome.stripe = check->outcome;
                outcome.stripeStatus = check->status;
            }
        }
        outcomes.push_back(std::move(outcome));
    }
    return outcomes;
}

void applyRead(ConnectionsState& state, const std::vector<AppReadOutcome>& outcomes, Date now) {
    // A connection whose secret could be read again no longer waits on the keyring.
    const auto dropLocked = [&](const std::string& key, const std::string& sentence) {
        const auto found = state.problems.find(key);
        if (found != state.problems.end() && found->second == sentence) state.problems.erase(found);
    };
    for (const AppReadOutcome& outcome : outcomes) {
        if (outcome.tokenLocked) {
            state.problems[ConnectionAccounts::github] = ConnectionProblems::tokenLocked;
        } else if (outcome.runs) {
            dropLocked(ConnectionAccounts::github, ConnectionProblems::tokenLocked);
        }
        if (outcome.keyLocked) {
            state.problems[ConnectionAccounts::stripe(outcome.app)] = ConnectionProblems::keyLocked(outcome.name);
        } else if (outcome.stripe) {
            dropLocked(ConnectionAccounts::stripe(outcome.app), ConnectionProblems::keyLocked(outcome.name));
        }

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
            case StripeCheck::Outcome::unconfirmed:
                state.problems[problem] =
                    ConnectionProblems::stripeKeyUnconfirmed(outcome.name, outcome.stripeStatus.value_or(0));
                break;
            case StripeCheck::Outcome::noAnswer:
                break;
        }
    }
}

}  // namespace quillmere
