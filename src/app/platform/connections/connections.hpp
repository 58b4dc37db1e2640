#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QObject>

#include "app/platform/connections/connection_read.hpp"
#include "app/platform/connections/connections_state.hpp"
#include "app/platform/connections/secret_text.hpp"
#include "app/platform/engine_executor.hpp"
#include "app/platform/keyring/key_ledger.hpp"
#include "app/platform/keyring/keyring_queue.hpp"
#include "app/platform/keyring/secret_store.hpp"
#include "app/platform/repos/code_index.hpp"
#include "core/fetch/http/http_client.hpp"
#include "core/model/date.hpp"
#include "core/watch/state/watched_app.hpp"

namespace quillmere {

// What became of setting or clearing a connection's secret.
enum class ConnectionChange {
    // The secret is in the keyring: it was read back after storing.
    stored,
    // No secret is stored for the connection now.
    removed,
    // The text holds a line break, a space or another invisible character; nothing was changed.
    refused,
    // The keyring did not take the change (there is none, it stayed locked, or it failed). A secret stored
    // before is kept; the connection shows as connected only if one is still there.
    failed,
};

// What setting or clearing a secret became, handed back on the main thread.
using ConnectionDone = std::function<void(ConnectionChange)>;

// The optional read-only accounts the user may connect: one source-hosting token for all apps, and per app a
// payment-provider key and a hosted status page's id and key. The secrets live only in the keyring; this
// object keeps what the screens show (see ConnectionsState) and reads the accounts when the model ticks.
// It lives on the main thread; `changed` is emitted whenever something the screens show changed.
class Connections : public QObject {
    Q_OBJECT

public:
    // `client` sends the connections' own requests (the application's has a 25-second timeout); requests run on
    // `executor`'s threads, as do key look-ups during a read, so `secrets` must allow calls from there. Nothing
    // is asked of the keyring here: `load` finds out what is stored.
    Connections(std::shared_ptr<SecretStore> secrets, std::shared_ptr<HTTPClient> client, EngineExecutor& executor,
                QObject* parent = nullptr);

    const ConnectionsState& state() const { return state_; }

    // Stores the token (white space trimmed), or removes it when none or only white space is given. Either way
    // the token's problem and all workflow-run signals are dropped and every connection is due again.
    ConnectionChange setGitHub(const std::optional<std::string>& token);
    // The same for an app's payment-provider key; its problem is dropped.
    ConnectionChange setStripe(const std::optional<std::string>& key, const std::string& app);
    // Stores an app's status-page id and key when both are given, else removes them.
    ConnectionChange setStatuspage(const std::optional<std::string>& pageID, const std::optional<std::string>& key,
                                   const std::string& app);

    // The same three, with the keyring asked on the executor, in turn with every other store and removal (see
    // `forget`): an unlock prompt answers the user's click while the window goes on. What was stored shows, and
    // `done` runs here, once the keyring answered; a read on the way meanwhile applies nothing of the account. Text
    // that cannot be a secret is answered `refused` at once, before the call returns, and nothing is asked of the
    // keyring.
    void changeGitHub(const std::optional<std::string>& token, ConnectionDone done);
    void changeStripe(const std::optional<std::string>& key, const std::string& app, ConnectionDone done);
    void changeStatuspage(const std::optional<std::string>& pageID, const std::optional<std::string>& key,
                          const std::string& app, ConnectionDone done);

    // Shows `sentence` as the problem of a connection ("github", "stripe:" + app) until that connection is set
    // again or read without one: for a secret that could not be stored.
    void noteProblem(const std::string& key, const std::string& sentence);

    // Finds out whether a token is stored and which of the apps have a payment-provider key and a status page,
    // on the executor and without unlocking the keyring, then shows it and calls `done`. Until then nothing
    // shows as connected; a connection set meanwhile keeps what setting it found.
    void load(const std::vector<WatchedApp>& apps, std::function<void()> done = {});
    // Removes an app's keys and its repository; its side signals stay until the token changes. The keyring is
    // asked on the executor, after every store and removal asked before (a key typed for the app and still being
    // stored is removed once it is), and `done` runs here once it answered. The keys are noted in the ledger
    // first: one the keyring did not let go of (or the program quit first) is removed at a later start if the app
    // stays gone.
    void forget(const std::string& app, std::function<void()> done = {});

    // The profile's key ledger (key_ledger.hpp), how to keep it whenever it changes, and where the state file's
    // line of saves stands now (the mark each entry is noted with; none while it is not known). Without a ledger,
    // no key is ever taken for stray.
    using MarkNow = std::function<std::optional<StateMark>()>;
    void useLedger(KeyLedger ledger, std::function<void(const KeyLedger&)> keep, MarkNow markNow = {});
    // The state file's line of saves is known now: entries noted while it was not (before the file was read, or
    // by a version that knew no lines) are taken as noted at where it stands.
    void markLedger();
    const KeyLedger& ledger() const { return ledger_; }
    // Stores the token and key typed while adding an app, at once and on the executor: the user's click asked
    // for them, so an unlock prompt answers that click and the window goes on meanwhile. Each is noted in the
    // ledger before it is stored. One the keyring does not keep becomes its connection's problem, which asks
    // for it again, and so does the ledger after a restart (see `reviewKeys`). `done` runs here afterwards.
    void storeTyped(const std::string& app, const std::string& name, const std::optional<std::string>& token,
                    const std::optional<std::string>& stripeKey, std::function<void()> done = {});
    // A save that holds the app reached the disk: its typed secrets, once stored, leave the ledger.
    void appKept(const std::string& app);
    // Settles the ledger against a state file read whole, whose apps are `held` and whose mark is `file`
    // (reviewLedger): keys proved stray are removed, and a secret typed for a held app that the keyring does not
    // have is asked for again; entries the file does not speak of stay as they are. The keyring is asked on the
    // executor without being unlocked; `done` runs here afterwards. Keys the ledger does not name, another
    // profile's among them, are never touched.
    void reviewKeys(const std::vector<WatchedApp>& held, const std::optional<StateMark>& file,
                    std::function<void()> done = {});
    // The app's status-page id and key; nothing when none are stored or what is stored is not such a pair.
    std::optional<std::pair<std::string, std::string>> statuspage(const std::string& app) const;

    // Reads every connection that is due at `now`: finds the apps' repositories through `code`, then sends the
    // requests one after another on the executor, hands bytes and checks to `engine` there, and applies the
    // answers here before calling `done`. A read asked for while one runs does nothing but call `done`. A lookup
    // or request that throws ends the read with a line in the platform's log, applies nothing and calls `done`.
    // `code` must outlive the read.
    void read(std::vector<WatchedApp> apps, CodeIndex& code, ConnectionEngine engine, Date now,
              std::function<void()> done);
    // The same with the apps' repositories found by `findRepository`, which runs on the executor.
    using FindRepository = std::function<std::optional<std::string>(const std::string& app)>;
    void read(std::vector<WatchedApp> apps, FindRepository findRepository, ConnectionEngine engine, Date now,
              std::function<void()> done);
    // The "owner/name" of the app's repository on the source-hosting service, read from the git configuration of
    // its folder in `code`, which must outlive the returned function.
    static FindRepository repositoryIn(CodeIndex& code);
    bool reading() const { return reading_; }

Q_SIGNALS:
    void changed();

private:
    // Runs `change` on the state and emits `changed` when the screens would see a difference.
    void update(const std::function<void(ConnectionsState&)>& change);
    // Stores or removes one account's secret; what happened is judged by reading it back. Blocks while the
    // keyring asks the user to unlock it.
    struct Kept {
        ConnectionChange change;
        bool present;
    };
    static Kept keep(SecretStore& secrets, const std::string& account, const SecretText& secret);
    // The connections a user sets, and the keyring account of each.
    enum class Slot { github, stripe, statuspage };
    static std::string accountOf(Slot slot, const std::string& app);
    // The secret the typed text of `slot` asks to keep (`none`: to remove); `refused` when it cannot be one.
    static SecretText typedSecret(Slot slot, const std::optional<std::string>& first,
                                  const std::optional<std::string>& second);
    // Shows what setting `slot` left in the keyring (`present`) and settles the ledger.
    void applySet(Slot slot, const std::string& app, bool present);
    // Shows it, and nothing more.
    void showSet(Slot slot, const std::string& app, bool present);
    ConnectionChange setNow(Slot slot, const std::string& app, const std::optional<std::string>& first,
                            const std::optional<std::string>& second);
    void setLater(Slot slot, const std::string& app, const std::optional<std::string>& first,
                  const std::optional<std::string>& second, ConnectionDone done);
    void plan(std::vector<WatchedApp> apps, std::map<std::string, std::string> found, ConnectionEngine engine,
              Date now, std::function<void()> done);
    void finish(std::vector<AppReadOutcome> outcomes, const std::map<std::string, int>& versionsAtPlan, Date now,
                const std::function<void()>& done);
    // The user set or cleared `account` (`present`: a secret is there now): a typed entry of it is settled or
    // dropped.
    void userSet(const std::string& account, bool present);
    // Drops the typed entries whose secret is stored and whose app is on disk, and keeps the ledger.
    void settleLedger();
    // Hands the ledger to be kept when it differs from what was last handed.
    void keepLedger();
    // An entry of `kind` for `app`, noted now.
    KeyLedgerEntry noteNow(KeyLedgerEntry::Kind kind, const std::string& app) const;

    std::shared_ptr<SecretStore> secrets_;
    std::shared_ptr<HTTPClient> client_;
    EngineExecutor& executor_;
    // Every store and removal of a secret, in the order asked for.
    KeyringQueue writes_;
    ConnectionsState state_;
    // How often each secret ("github", "stripe:" + app) was set: answers read with an older secret are dropped.
    std::map<std::string, int> versions_;
    bool reading_ = false;
    KeyLedger ledger_;
    KeyLedger keptLedger_;
    std::function<void(const KeyLedger&)> keepLedger_;
    MarkNow markNow_;
    // Apps a save or the state file read at start shows on disk.
    std::set<std::string> kept_;
    // Accounts whose typed secret is being stored now.
    std::set<std::string> storing_;
};

// Which connections have a secret stored, as the keyring says without being unlocked.
struct StoredConnections {
    bool github = false;
    std::set<std::string> stripe;
    std::set<std::string> statuspage;
};
StoredConnections storedConnections(const SecretStore& secrets, const std::vector<std::string>& apps);

// The app's status-page id and key as `Connections::statuspage` reads them, straight from `secrets`: for a caller
// on another thread, which holds the store but not the connections.
std::optional<std::pair<std::string, std::string>> storedStatuspage(const SecretStore& secrets, const std::string& app);

}  // namespace quillmere
