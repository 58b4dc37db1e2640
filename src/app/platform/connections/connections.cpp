#include "app/platform/connections/connections.hpp"

#include <filesystem>

#include "app/platform/guarded_job.hpp"
#include "app/platform/logging.hpp"
#include "core/fetch/connectors/github_runs.hpp"
#include "core/stack/walk/repository_file.hpp"

namespace quillmere {
namespace {

int versionOf(const std::map<std::string, int>& versions, const std::string& key) {
    const auto found = versions.find(key);
    return found == versions.end() ? 0 : found->second;
}

std::map<std::string, std::string> findRepositories(const Connections::FindRepository& find,
                                                    const std::vector<std::string>& apps) {
    std::map<std::string, std::string> found;
    for (const std::string& app : apps) {
        if (auto slug = find(app)) found.emplace(app, std::move(*slug));
    }
    return found;
}

}  // namespace

StoredConnections storedConnections(const SecretStore& secrets, const std::vector<std::string>& apps) {
    StoredConnections stored;
    stored.github = secrets.has(ConnectionAccounts::github);
    for (const std::string& app : apps) {
        if (secrets.has(ConnectionAccounts::stripe(app))) stored.stripe.insert(app);
        if (secrets.has(ConnectionAccounts::statuspage(app))) stored.statuspage.insert(app);
    }
    return stored;
}

std::vector<std::string> strayAccounts(const std::vector<std::string>& accounts, const std::set<std::string>& held) {
    // The app's id is all that follows the kind's prefix; an empty one names no app.
    const auto appOf = [](const std::string& account) -> std::optional<std::string> {
        for (const std::string& prefix : {ConnectionAccounts::stripe({}), ConnectionAccounts::statuspage({})}) {
            if (account.size() > prefix.size() && account.starts_with(prefix)) return account.substr(prefix.size());
        }
        return std::nullopt;
    };
    std::vector<std::string> stray;
    for (const std::string& account : accounts) {
        const auto app = appOf(account);
        if (app && !held.contains(*app)) stray.push_back(account);
    }
    return stray;
}

Connections::Connections(std::shared_ptr<SecretStore> secrets, std::shared_ptr<HTTPClient> client,
                         EngineExecutor& executor, QObject* parent)
    : QObject(parent), secrets_(std::move(secrets)), client_(std::move(client)), executor_(executor) {}

void Connections::update(const std::function<void(ConnectionsState&)>& change) {
    ConnectionsState next = state_;
    change(next);
    const bool seen = !next.sameForScreens(state_);
    state_ = std::move(next);
    if (seen) Q_EMIT changed();
}

Connections::Kept Connections::keep(const std::string& account, const SecretText& secret) {
    const bool accepted =
        secret.kind == SecretText::Kind::value ? secrets_->save(account, secret.text) : secrets_->remove(account);
    const bool present = secrets_->has(account);
    if (secret.kind == SecretText::Kind::value) {
        return {accepted && present ? ConnectionChange::stored : ConnectionChange::failed, present};
    }
    return {accepted && !present ? ConnectionChange::removed : ConnectionChange::failed, present};
}

ConnectionChange Connections::setGitHub(const std::optional<std::string>& token) {
    const SecretText cleaned = cleanSecret(token);
    if (cleaned.kind == SecretText::Kind::refused) return ConnectionChange::refused;
    const Kept kept = keep(ConnectionAccounts::github, cleaned);
    ++versions_[ConnectionAccounts::github];
    update([&](ConnectionsState& state) {
        state.hasGitHub = kept.present;
        state.problems.erase(ConnectionAccounts::github);
        state.lastRead.clear();
        state.signals.clear();
    });
    return kept.change;
}

ConnectionChange Connections::setStripe(const std::optional<std::string>& key, const std::string& app) {
    const SecretText cleaned = cleanSecret(key);
    if (cleaned.kind == SecretText::Kind::refused) return ConnectionChange::refused;
    const std::string account = ConnectionAccounts::stripe(app);
    const Kept kept = keep(account, cleaned);
    ++versions_[account];
    update([&](ConnectionsState& state) {
        if (kept.present) {
            state.stripeApps.insert(app);
        } else {
            state.stripeApps.erase(app);
        }
        state.problems.erase(account);
    });
    return kept.change;
}

ConnectionChange Connections::setStatuspage(const std::optional<std::string>& pageID,
                                            const std::optional<std::string>& key, const std::string& app) {
    const SecretText page = cleanSecret(pageID);
    const SecretText secret = cleanSecret(key);
    if (page.kind == SecretText::Kind::refused || secret.kind == SecretText::Kind::refused) {
        return ConnectionChange::refused;
    }
    // Neither part holds a line break, so the one between them is where they part when read back.
    const bool both = page.kind == SecretText::Kind::value && secret.kind == SecretText::Kind::value;
    const SecretText pair = both ? SecretText{SecretText::Kind::value, page.text + "\n" + secret.text} : SecretText{};
    const std::string account = ConnectionAccounts::statuspage(app);
    const Kept kept = keep(account, pair);
    ++versions_[account];
    update([&](ConnectionsState& state) {
        if (kept.present) {
            state.statuspageApps.insert(app);
        } else {
            state.statuspageApps.erase(app);
        }
    });
    return kept.change;
}

void Connections::noteProblem(const std::string& key, const std::string& sentence) {
    update([&](ConnectionsState& state) { state.problems[key] = sentence; });
}

void Connections::load(const std::vector<WatchedApp>& apps, std::function<void()> done) {
    std::vector<std::string> ids;
    for (const WatchedApp& app : apps) ids.push_back(app.id);
    executor_.run(
        this, guardedJob([secrets = secrets_, ids] { return storedConnections(*secrets, ids); }, quillmerePlatform),
        [this, ids, versions = versions_, done = std::move(done)](std::optional<StoredConnections> stored) {
            if (stored) {
                // An account set while the keyring was asked keeps what setting it found.
                const auto untouched = [&](const std::string& account) {
                    return versionOf(versions_, account) == versionOf(versions, account);
                };
                update([&](ConnectionsState& state) {
                    if (untouched(ConnectionAccounts::github)) state.hasGitHub = stored->github;
                    for (const std::string& id : ids) {
                        if (untouched(ConnectionAccounts::stripe(id))) {
                            if (stored->stripe.contains(id)) {
                                state.stripeApps.insert(id);
                            } else {
                                state.stripeApps.erase(id);
                            }
                        }
                        if (untouched(ConnectionAccounts::statuspage(id))) {
                            if (stored->statuspage.contains(id)) {
                                state.statuspageApps.insert(id);
                            } else {
                                state.statuspageApps.erase(id);
                            }
                        }
                    }
                });
            }
            if (done) done();
        });
}

void Connections::forget(const std::string& app) {
    setStripe(std::nullopt, app);
    setStatuspage(std::nullopt, std::nullopt, app);
    update([&](ConnectionsState& state) { state.repos.erase(app); });
}

void Connections::forgetStray(std::function<std::set<std::string>()> held, std::function<void()> done) {
    executor_.run(
        this, guardedJob([secrets = secrets_] { return secrets->accounts(); }, quillmerePlatform),
        [this, held = std::move(held), done = std::move(done)](std::optional<std::optional<std::vector<std::string>>> listed) {
            if (!listed || !*listed) {
                qCInfo(quillmerePlatform) << "The keyring could not be listed, so no key of a removed app was removed";
                if (done) done();
                return;
            }
            std::vector<std::string> stray = strayAccounts(**listed, held());
            if (stray.empty()) {
                if (done) done();
                return;
            }
            executor_.run(
                this,
                guardedJob(
                    [secrets = secrets_, stray = std::move(stray)] {
                        int left = 0;
                        for (const std::string& account : stray) {
                            if (!secrets->remove(account)) ++left;
                        }
                        return left;
                    },
                    quillmerePlatform),
                [done](std::optional<int> left) {
                    // A job that threw left its own line.
                    if (left && *left > 0) {
                        qCInfo(quillmerePlatform) << "The keyring kept" << *left << "keys of apps no longer watched";
                    }
                    if (done) done();
                });
        });
}

std::optional<std::pair<std::string, std::string>> Connections::statuspage(const std::string& app) const {
    return storedStatuspage(*secrets_, app);
}

std::optional<std::pair<std::string, std::string>> storedStatuspage(const SecretStore& secrets, const std::string& app) {
    const auto stored = secrets.load(ConnectionAccounts::statuspage(app));
    if (!stored) return std::nullopt;
    const auto cut = stored->find('\n');
    if (cut == std::string::npos) return std::nullopt;
    std::pair<std::string, std::string> parts{stored->substr(0, cut), stored->substr(cut + 1)};
    // Only a pair as it is stored here: each part clean, so no line break can be taken into the key.
    for (const std::string& part : {parts.first, parts.second}) {
        if (cleanSecret(part) != SecretText{SecretText::Kind::value, part}) return std::nullopt;
    }
    return parts;
}

Connections::FindRepository Connections::repositoryIn(CodeIndex& code) {
    return [index = &code](const std::string& app) -> std::optional<std::string> {
        auto slug = index->withRepo(app, [](const std::filesystem::path& root) -> std::optional<std::string> {
            const auto config = readRepositoryText(root, ".git/config");
            return config ? GitHubRuns::repo(*config) : std::nullopt;
        });
        return slug ? std::move(*slug) : std::nullopt;
    };
}

void Connections::read(std::vector<WatchedApp> apps, CodeIndex& code, ConnectionEngine engine, Date now,
                       std::function<void()> done) {
    read(std::move(apps), repositoryIn(code), std::move(engine), now, std::move(done));
}

void Connections::read(std::vector<WatchedApp> apps, FindRepository findRepository, ConnectionEngine engine, Date now,
                       std::function<void()> done) {
    if (reading_) {
        if (done) done();
        return;
    }
    reading_ = true;
    std::vector<std::string> unknown;
    for (const WatchedApp& app : apps) {
        if (!state_.repos.contains(app.id)) unknown.push_back(app.id);
    }
    executor_.run(
        this,
        guardedJob([find = std::move(findRepository), unknown] { return findRepositories(find, unknown); },
                   quillmerePlatform),
        [this, apps = std::move(apps), engine = std::move(engine), now,
         done = std::move(done)](std::optional<std::map<std::string, std::string>> found) mutable {
            // A lookup that failed ends this read; the next one starts over.
            if (!found) return finish({}, versions_, now, done);
            plan(std::move(apps), std::move(*found), std::move(engine), now, std::move(done));
        });
}

void Connections::plan(std::vector<WatchedApp> apps, std::map<std::string, std::string> found,
                       ConnectionEngine engine, Date now, std::function<void()> done) {
    update([&](ConnectionsState& state) { state.repos.merge(found); });
    std::vector<AppRead> planned = planRead(state_, apps, now);
    if (planned.empty()) {
        finish({}, versions_, now, done);
        return;
    }
    executor_.run(
        this,
        guardedJob(
            [planned = std::move(planned), client = client_, secrets = secrets_, engine = std::move(engine), now] {
                return runRead(planned, *client, *secrets, engine, now);
            },
            quillmerePlatform),
        [this, versions = versions_, now, done = std::move(done)](std::optional<std::vector<AppReadOutcome>> outcomes) {
            // A read that failed part way applies nothing; its connections are tried again when next due.
            finish(outcomes ? std::move(*outcomes) : std::vector<AppReadOutcome>{}, versions, now, done);
        });
}

void Connections::finish(std::vector<AppReadOutcome> outcomes, const std::map<std::string, int>& versionsAtPlan,
                         Date now, const std::function<void()>& done) {
    // What was read with a secret that has been set again since says nothing about the new one.
    const auto stillCurrent = [&](const std::string& account) {
        return versionOf(versions_, account) == versionOf(versionsAtPlan, account);
    };
    for (AppReadOutcome& outcome : outcomes) {
        if (!stillCurrent(ConnectionAccounts::github)) {
            outcome.runs.reset();
            outcome.tokenLocked = false;
        }
        if (!stillCurrent(ConnectionAccounts::stripe(outcome.app))) {
            outcome.stripe.reset();
            outcome.keyLocked = false;
        }
    }
    update([&](ConnectionsState& state) { applyRead(state, outcomes, now); });
    reading_ = false;
    if (done) done();
}

}  // namespace quillmere
