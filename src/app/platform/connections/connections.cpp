/*
 * Keeps what the screens show about the optional connections (a token for all apps, and per app a
 * payment-provider key and a status-page id and key) in step with the keyring, which holds the
 * secrets themselves. Blocking `set…` calls ask the keyring on the caller's thread, while
 * `change…`, `forget`, `storeTyped` and `reviewKeys` queue their keyring work on `writes_` and
 * apply the answer in a callback. Each account has a counter in `versions_`, raised whenever it is
 * set or removed; `load`, `read` and queued writes compare it with a copy taken when they started
 * and drop answers about a secret that changed since. The key ledger records typed and removed
 * keys before the keyring is asked, and is handed on through `keepLedger` only when it differs
 * from what was last handed. A read runs in three steps: `read` looks up repositories, `plan`
 * sends the requests, and `finish` applies the answers and clears `reading_`.
 */
#include "app/platform/connections/connections.hpp"

#include <filesystem>

#include "app/platform/guarded_job.hpp"
#include "app/platform/logging.hpp"
#include "core/fetch/connectors/github_runs.hpp"
#include "core/stack/walk/repository_file.hpp"

namespace quillmere {
namespace {

// An account never set counts as 0, so a copy taken before the first set compares equal to a map
// that lacks the account too.
int versionOf(const std::map<std::string, int>& versions, const std::string& key) {
    const auto found = versions.find(key);
    return found == versions.end() ? 0 : found->second;
}

// Apps for which `find` gives nothing are left out, so they stay out of `state.repos` and are
// looked up again on the next read.
std::map<std::string, std::string> findRepositories(const Connections::FindRepository& find,
                                                    const std::vector<std::string>& apps) {
    std::map<std::string, std::string> found;
    for (const std::string& app : apps) {
        if (auto slug = find(app)) found.emplace(app, std::move(*slug));
    }
    return found;
}

// The app is among those with a key of the kind while one is stored.
void holdsApp(std::set<std::string>& apps, const std::string& app, bool present) {
    if (present) {
        apps.insert(app);
    } else {
        apps.erase(app);
    }
}

}  // namespace

// Only `has` is asked, one token account plus two accounts per listed app; apps not listed appear
// in neither set.
StoredConnections storedConnections(const SecretStore& secrets, const std::vector<std::string>& apps) {
    StoredConnections stored;
    stored.github = secrets.has(ConnectionAccounts::github);
    for (const std::string& app : apps) {
        if (secrets.has(ConnectionAccounts::stripe(app))) stored.stripe.insert(app);
        if (secrets.has(ConnectionAccounts::statuspage(app))) stored.statuspage.insert(app);
    }
    return stored;
}

// `writes_` is built on the same executor, so queued keyring stores and removals run there one
// after another in the order asked for.
Connections::Connections(std::shared_ptr<SecretStore> secrets, std::shared_ptr<HTTPClient> client,
                         EngineExecutor& executor, QObject* parent)
    : QObject(parent), secrets_(std::move(secrets)), client_(std::move(client)), executor_(executor),
      writes_(executor) {}

// The change is made on a copy so that the old state is still there to compare with; the state is
// replaced even when `sameForScreens` finds no difference, and only the signal is skipped.
void Connections::update(const std::function<void(ConnectionsState&)>& change) {
    ConnectionsState next = state_;
    change(next);
    const bool seen = !next.sameForScreens(state_);
    state_ = std::move(next);
    if (seen) Q_EMIT changed();
}

// Any kind other than `value` means removal. The outcome is judged by `has` afterwards, not only
// by what `save` or `remove` returned: a save that reports success but leaves nothing readable is
// `failed` with `present` false, and so is a removal that reports failure even though the account
// is gone.
Connections::Kept Connections::keep(SecretStore& secrets, const std::string& account, const SecretText& secret) {
    const bool accepted =
        secret.kind == SecretText::Kind::value ? secrets.save(account, secret.text) : secrets.remove(account);
    const bool present = secrets.has(account);
    if (secret.kind == SecretText::Kind::value) {
        return {accepted && present ? ConnectionChange::stored : ConnectionChange::failed, present};
    }
    return {accepted && !present ? ConnectionChange::removed : ConnectionChange::failed, present};
}

// The token account ignores `app`; the empty string after the switch is reached only for a value
// outside the enum.
std::string Connections::accountOf(Slot slot, const std::string& app) {
    switch (slot) {
    case Slot::github: return ConnectionAccounts::github;
    case Slot::stripe: return ConnectionAccounts::stripe(app);
    case Slot::statuspage: return ConnectionAccounts::statuspage(app);
    }
    return {};
}

// For the status page both parts are cleaned separately. Either one refused refuses the whole,
// both given join as "id\nkey", and any other mix (for example an id with an empty key) becomes
// the default text, which removes the stored pair.
SecretText Connections::typedSecret(Slot slot, const std::optional<std::string>& first,
                                    const std::optional<std::string>& second) {
    if (slot != Slot::statuspage) return cleanSecret(first);
    const SecretText page = cleanSecret(first);
    const SecretText secret = cleanSecret(second);
    if (page.kind == SecretText::Kind::refused || secret.kind == SecretText::Kind::refused) {
        return {SecretText::Kind::refused, {}};
    }
    // Neither part holds a line break, so the one between them is where they part when read back.
    const bool both = page.kind == SecretText::Kind::value && secret.kind == SecretText::Kind::value;
    return both ? SecretText{SecretText::Kind::value, page.text + "\n" + secret.text} : SecretText{};
}

// The version is raised before showing, so a `load`, `read` or queued write started earlier finds
// its copy out of date and leaves this result alone.
void Connections::applySet(Slot slot, const std::string& app, bool present) {
    const std::string account = accountOf(slot, app);
    ++versions_[account];
    showSet(slot, app, present);
    userSet(account, present);
}

// A token change clears `lastRead` and the signals, so that every connection is due again. A
// payment key drops its own problem entry, while a status-page change leaves problems as they are.
void Connections::showSet(Slot slot, const std::string& app, bool present) {
    const std::string account = accountOf(slot, app);
    update([&](ConnectionsState& state) {
        switch (slot) {
        case Slot::github:
            state.hasGitHub = present;
            state.problems.erase(account);
            state.lastRead.clear();
            state.signals.clear();
            break;
        case Slot::stripe:
            holdsApp(state.stripeApps, app, present);
            state.problems.erase(account);
            break;
        case Slot::statuspage:
            holdsApp(state.statuspageApps, app, present);
            break;
        }
    });
}

// Blocks the calling thread while the keyring asks to be unlocked. Refused text returns before the
// keyring is asked and before any version is raised.
ConnectionChange Connections::setNow(Slot slot, const std::string& app, const std::optional<std::string>& first,
                                     const std::optional<std::string>& second) {
    const SecretText secret = typedSecret(slot, first, second);
    if (secret.kind == SecretText::Kind::refused) return ConnectionChange::refused;
    const Kept kept = keep(*secrets_, accountOf(slot, app), secret);
    applySet(slot, app, kept.present);
    return kept.change;
}

// The version is raised when the change is asked for, not when it is answered. For example, with
// two queued changes numbered 1 and 2, the answer to 1 arrives with the counter at 2 and is not
// shown, though its `done` still runs; the answer to 2 is shown, and `applySet` raises the counter
// to 3.
void Connections::setLater(Slot slot, const std::string& app, const std::optional<std::string>& first,
                           const std::optional<std::string>& second, ConnectionDone done) {
    const SecretText secret = typedSecret(slot, first, second);
    if (secret.kind == SecretText::Kind::refused) {
        if (done) done(ConnectionChange::refused);
        return;
    }
    const std::string account = accountOf(slot, app);
    // A read on the way with the secret before says nothing about this one.
    const int version = ++versions_[account];
    writes_.run(
        [secrets = secrets_, account, secret] { return keep(*secrets, account, secret); },
        [this, slot, app, account, version, done = std::move(done)](std::optional<Kept> kept) {
            if (!kept) {
                // Nothing is known of what the keyring holds now: what shows stays until it is loaded again.
                if (done) done(ConnectionChange::failed);
                return;
            }
            // Set again meanwhile: that setting says what is stored.
            if (versionOf(versions_, account) == version) applySet(slot, app, kept->present);
            if (done) done(kept->change);
        });
}

// The token account ignores the app, so an empty one is passed.
ConnectionChange Connections::setGitHub(const std::optional<std::string>& token) {
    return setNow(Slot::github, {}, token, std::nullopt);
}

ConnectionChange Connections::setStripe(const std::optional<std::string>& key, const std::string& app) {
    return setNow(Slot::stripe, app, key, std::nullopt);
}

// The id goes first and the key second: that order is how the pair is joined and how
// `storedStatuspage` splits it again.
ConnectionChange Connections::setStatuspage(const std::optional<std::string>& pageID,
                                            const std::optional<std::string>& key, const std::string& app) {
    return setNow(Slot::statuspage, app, pageID, key);
}

void Connections::changeGitHub(const std::optional<std::string>& token, ConnectionDone done) {
    setLater(Slot::github, {}, token, std::nullopt, std::move(done));
}

void Connections::changeStripe(const std::optional<std::string>& key, const std::string& app, ConnectionDone done) {
    setLater(Slot::stripe, app, key, std::nullopt, std::move(done));
}

void Connections::changeStatuspage(const std::optional<std::string>& pageID, const std::optional<std::string>& key,
                                   const std::string& app, ConnectionDone done) {
    setLater(Slot::statuspage, app, pageID, key, std::move(done));
}

// Replaces any sentence already noted for the same key.
void Connections::noteProblem(const std::string& key, const std::string& sentence) {
    update([&](ConnectionsState& state) { state.problems[key] = sentence; });
}

// `versions` is copied when the keyring is asked. An account whose counter moved by the time the
// answer arrives keeps what its setting showed. If the job failed, nothing changes but `done`
// still runs.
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

// The repository and the app's place in `kept_` go at once. Every ledger entry of the app, typed
// or removed, is replaced by removal entries for its two keys.
void Connections::forget(const std::string& app, std::function<void()> done) {
    const std::vector<std::pair<Slot, std::string>> removed{{Slot::stripe, ConnectionAccounts::stripe(app)},
                                                            {Slot::statuspage, ConnectionAccounts::statuspage(app)}};
    update([&](ConnectionsState& state) { state.repos.erase(app); });
    kept_.erase(app);
    // The token serves every app: nothing of it is this app's to settle.
    std::erase_if(ledger_, [&](const auto& entry) { return entry.second.app == app; });
    // Noted before the keyring is asked, so that a key the removal does not reach (the keyring refused, or the
    // program quit first) is removed at a later start once the state file shows the app gone.
    for (const auto& [slot, account] : removed) {
        ledger_[account] = noteNow(KeyLedgerEntry::Kind::removed, app);
        // A read or a store on the way says nothing of what is left.
        ++versions_[account];
    }
    keepLedger();
    // `versions` and `noted` are copied here, after the counters were raised and the ledger kept,
    // so the callback can tell whether anything touched these accounts later.
    writes_.run(
        [secrets = secrets_, removed] {
            std::map<std::string, Kept> kept;
            for (const auto& [slot, account] : removed) kept.emplace(account, keep(*secrets, account, SecretText{}));
            return kept;
        },
        [this, app, removed, versions = versions_, noted = ledger_,
         done = std::move(done)](std::optional<std::map<std::string, Kept>> kept) {
            for (const auto& [slot, account] : removed) {
                // Set again meanwhile: that setting says what is stored. Nothing known: the entry stays.
                if (!kept || versionOf(versions_, account) != versionOf(versions, account)) continue;
                const Kept& left = kept->at(account);
                // `showSet` rather than `applySet`: the counter was already raised above, and the
                // ledger is settled below.
                showSet(slot, app, left.present);
                const auto entry = ledger_.find(account);
                // If the entry was replaced after it was noted (for example a key typed again for
                // an app of that id), the replacement is left for its own step to settle.
                const bool unchanged =
                    entry != ledger_.end() && noted.contains(account) && entry->second == noted.at(account);
                // A key gone leaves nothing to note; one the keyring kept stays noted for a later start.
                if (left.change == ConnectionChange::removed && unchanged) {
                    ledger_.erase(entry);
                } else if (left.change != ConnectionChange::removed) {
                    qCInfo(quillmerePlatform) << "The keyring kept a key of an app that was removed";
                }
            }
            settleLedger();
            if (done) done();
        });
}

// `keptLedger_` starts equal to the ledger given, so `keepLedger` does not hand back a ledger that
// was just loaded.
void Connections::useLedger(KeyLedger ledger, std::function<void(const KeyLedger&)> keep, MarkNow markNow) {
    ledger_ = std::move(ledger);
    keptLedger_ = ledger_;
    keepLedger_ = std::move(keep);
    markNow_ = std::move(markNow);
}

// The mark stays empty when no `markNow` was given or it knows none yet; `markLedger` fills it in
// later.
KeyLedgerEntry Connections::noteNow(KeyLedgerEntry::Kind kind, const std::string& app) const {
    return KeyLedgerEntry{kind, app, markNow_ ? markNow_() : std::nullopt};
}

// Only entries without a mark get one, and they all get the same mark. When the mark is not known,
// nothing is changed or kept.
void Connections::markLedger() {
    const auto now = markNow_ ? markNow_() : std::nullopt;
    if (!now) return;
    for (auto& [account, entry] : ledger_) {
        if (!entry.noted) entry.noted = now;
    }
    keepLedger();
}

// Only accounts the ledger names are affected. Clearing drops the entry whatever its kind, while a
// secret now present is left to `settleLedger`, which drops only typed entries.
void Connections::userSet(const std::string& account, bool present) {
    const auto entry = ledger_.find(account);
    if (entry == ledger_.end()) return;
    // Cleared by the user: nothing is typed any more, and nothing asks for it.
    if (!present) ledger_.erase(entry);
    settleLedger();
}

// Removal entries are never dropped here. A typed entry stays while its store is still running, or
// until its secret shows as present and, for a payment key, its app is in `kept_` too.
// `keepLedger` writes only when something differs.
void Connections::settleLedger() {
    std::erase_if(ledger_, [&](const auto& entry) {
        const auto& [account, noted] = entry;
        if (noted.kind != KeyLedgerEntry::Kind::typed || storing_.contains(account)) return false;
        if (account == ConnectionAccounts::github) return state_.hasGitHub;
        return kept_.contains(noted.app) && state_.stripeApps.contains(noted.app) &&
               account == ConnectionAccounts::stripe(noted.app);
    });
    keepLedger();
}

// `keptLedger_` is updated before the callback is called, so a ledger that has not changed since
// is not handed on again.
void Connections::keepLedger() {
    if (!keepLedger_ || ledger_ == keptLedger_) return;
    keptLedger_ = ledger_;
    keepLedger_(ledger_);
}

void Connections::appKept(const std::string& app) {
    kept_.insert(app);
    settleLedger();
}

// Text that is refused becomes the connection's problem and is not stored; empty or absent text
// asks nothing of the keyring and notes nothing.
void Connections::storeTyped(const std::string& app, const std::string& name, const std::optional<std::string>& token,
                             const std::optional<std::string>& stripeKey, std::function<void()> done) {
    struct Typed {
        std::string account;
        std::string secret;
    };
    std::vector<Typed> typed;
    for (const auto& [account, given] : {std::pair{ConnectionAccounts::github, token},
                                         std::pair{ConnectionAccounts::stripe(app), stripeKey}}) {
        const SecretText cleaned = cleanSecret(given);
        if (cleaned.kind == SecretText::Kind::value) {
            typed.push_back({account, cleaned.text});
        } else if (cleaned.kind == SecretText::Kind::refused) {
            const std::string sentence = account == ConnectionAccounts::github ? ConnectionProblems::tokenUnusable
                                                                               : ConnectionProblems::keyUnusable;
            update([&](ConnectionsState& state) { state.problems[account] = sentence; });
        }
    }
    if (typed.empty()) {
        if (done) done();
        return;
    }
    std::vector<std::string> accounts;
    for (const Typed& each : typed) {
        accounts.push_back(each.account);
        // Noted before it is stored, so that a quit before the keyring answered leaves it asked for again.
        ledger_[each.account] = noteNow(KeyLedgerEntry::Kind::typed, app);
        // `storing_` keeps `settleLedger` from dropping the new entry because an older token or
        // key still shows as present while the new one waits in the queue.
        storing_.insert(each.account);
        // A read on the way with the secret before says nothing about this one.
        ++versions_[each.account];
    }
    keepLedger();
    writes_.run(
        [secrets = secrets_, typed = std::move(typed)] {
            std::map<std::string, bool> stored;
            for (const Typed& each : typed) {
                const bool accepted = secrets->save(each.account, each.secret);
                // A store counts only if it was accepted and can be read back.
                stored[each.account] = accepted && secrets->has(each.account);
            }
            return stored;
        },
        [this, app, name, accounts, versions = versions_,
         done = std::move(done)](std::optional<std::map<std::string, bool>> stored) {
            for (const std::string& account : accounts) {
                // Cleared whatever happened, so that later settling may drop the entry.
                storing_.erase(account);
                // Set again by the user meanwhile: that setting says what is stored.
                if (versionOf(versions_, account) != versionOf(versions, account)) continue;
                // A failed job means there is no map, and every account counts as not stored.
                const bool present = stored && stored->contains(account) && stored->at(account);
                const bool isToken = account == ConnectionAccounts::github;
                update([&](ConnectionsState& state) {
                    if (isToken) {
                        // A token that failed to store does not clear `hasGitHub`, since an
                        // earlier token may still be in the keyring; a failed payment key does
                        // remove the app from `stripeApps`.
                        if (present) state.hasGitHub = true;
                    } else if (present) {
                        state.stripeApps.insert(app);
                    } else {
                        state.stripeApps.erase(app);
                    }
                    if (present) {
                        state.problems.erase(account);
                    } else {
                        state.problems[account] =
                            isToken ? ConnectionProblems::tokenNotStored : ConnectionProblems::keyNotStored(name);
                    }
                });
                if (!present) qCInfo(quillmerePlatform) << "The keyring did not store a secret typed for a new app";
            }
            settleLedger();
            if (done) done();
        });
}

void Connections::reviewKeys(const std::vector<WatchedApp>& held, const std::optional<StateMark>& file,
                             std::function<void()> done) {
    std::set<std::string> ids;
    std::map<std::string, std::string> names;
    for (const WatchedApp& app : held) {
        ids.insert(app.id);
        names[app.id] = app.name;
    }
    // Every held app counts as on disk from now on, which lets `settleLedger` drop payment-key
    // entries for those apps.
    kept_.insert(ids.begin(), ids.end());
    const LedgerReview review = reviewLedger(ledger_, ids, file);
    // Entries that `reviewLedger` marks to drop leave at once, without the keyring being asked.
    for (const std::string& account : review.drop) ledger_.erase(account);
    settleLedger();
    if (review.remove.empty() && review.confirm.empty()) {
        if (done) done();
        return;
    }
    struct Found {
        // Accounts no longer in the keyring, of those to remove.
        std::set<std::string> removed;
        // Accounts in the keyring, of those to confirm.
        std::set<std::string> present;
    };
    // Removal is judged by reading back, as in `keep`; confirmation only asks `has`.
    writes_.run(
        [secrets = secrets_, review] {
            Found found;
            for (const std::string& account : review.remove) {
                if (secrets->remove(account) && !secrets->has(account)) found.removed.insert(account);
            }
            for (const std::string& account : review.confirm) {
                if (secrets->has(account)) found.present.insert(account);
            }
            return found;
        },
        [this, review, names = std::move(names), before = ledger_,
         done = std::move(done)](std::optional<Found> found) {
            // An entry changed meanwhile (set again, or its app removed) is the change's to settle.
            const auto unchanged = [&](const std::string& account) {
                const auto now = ledger_.find(account);
                const auto then = before.find(account);
                return now != ledger_.end() && then != before.end() && now->second == then->second;
            };
            // If the job failed, no entry is touched; the entries are reviewed again at a later
            // start.
            if (found) {
                for (const std::string& account : review.remove) {
                    if (!unchanged(account)) continue;
                    if (found->removed.contains(account)) {
                        ledger_.erase(account);
                    } else {
                        // The entry stays, so removal is tried again at a later start.
                        qCInfo(quillmerePlatform) << "The keyring kept a key this profile no longer needs";
                    }
                }
                for (const std::string& account : review.confirm) {
                    if (!unchanged(account)) continue;
                    if (found->present.contains(account)) {
                        ledger_.erase(account);
                        continue;
                    }
                    // A typed secret the keyring lacks stays in the ledger and becomes its
                    // connection's problem, which asks the user for it again.
                    const std::string& app = ledger_.at(account).app;
                    const std::string sentence = account == ConnectionAccounts::github
                                                     ? ConnectionProblems::tokenNotStored
                                                     : ConnectionProblems::keyNotStored(names.at(app));
                    update([&](ConnectionsState& state) { state.problems[account] = sentence; });
                }
            }
            settleLedger();
            if (done) done();
        });
}

// Asks the keyring on the calling thread.
std::optional<std::pair<std::string, std::string>> Connections::statuspage(const std::string& app) const {
    return storedStatuspage(*secrets_, app);
}

// Splits at the first line break. For example, "id\nkey" gives ("id", "key"); "id\nk\ney" fails
// because the second part holds a break, and text with no break at all gives nothing.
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

// `code` is held by pointer. An app gives nothing when the index has no folder for it, the folder
// has no readable git config, or `GitHubRuns::repo` finds no repository in it.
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

// A read already running only calls `done`. Only apps without a known repository are looked up,
// and a failed lookup goes straight to `finish`, which clears `reading_`, with nothing to apply.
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

// `std::map::merge` keeps an entry already in `repos` when `found` has the same app. The copy of
// `versions_` is taken here, when the requests are planned, so it is what `finish` compares
// against.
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

// Parts read with a secret set again since planning are removed before `applyRead` sees them. For
// example, the token set once during the read leaves `versions_["github"]` at 1 against 0 in the
// copy, so every outcome loses its runs and its `tokenLocked`.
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
    // `reading_` is cleared before `done`, so `done` may start the next read.
    reading_ = false;
    if (done) done();
}

}  // namespace quillmere
