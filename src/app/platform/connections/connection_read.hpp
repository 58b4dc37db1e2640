#pragma once

// One read of the connected accounts, in three steps so that only the middle one leaves the main thread:
// `planRead` decides on the main thread which connections are due, `runRead` makes the requests one after
// another on a helper thread, and `applyRead` folds the answers into the state back on the main thread.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/platform/connections/connections_state.hpp"
#include "app/platform/keyring/secret_store.hpp"
#include "core/fetch/connectors/runs_read.hpp"
#include "core/fetch/connectors/stripe_check.hpp"
#include "core/fetch/http/http_client.hpp"
#include "core/model/date.hpp"
#include "core/model/result.hpp"
#include "core/model/service_ref.hpp"
#include "core/watch/state/watched_app.hpp"

namespace quillmere {

// The keyring accounts of the connections.
namespace ConnectionAccounts {
inline const std::string github = "github";
inline std::string stripe(const std::string& app) { return "stripe:" + app; }
inline std::string statuspage(const std::string& app) { return "statuspage:" + app; }
}  // namespace ConnectionAccounts

// The problem sentences, the only texts the connections produce. They never hold a token or key.
namespace ConnectionProblems {
inline const std::string tokenRefused =
    "GitHub refused the token. It may have expired. Status pages are still watched.";
std::string noRunsAccess(const std::string& slug);
std::string stripeKeyRefused(const std::string& appName);
// The key check got an answer that neither confirms nor refuses the key (only 2xx confirms it).
std::string stripeKeyUnconfirmed(const std::string& appName, int status);
// A secret a read needed while the keyring stayed locked (the user did not unlock it).
inline const std::string tokenLocked =
    "The keyring is locked, so the GitHub token wasn't read. Status pages are still watched.";
std::string keyLocked(const std::string& appName);
// A secret typed while adding an app that the keyring did not keep (it refused, or the program quit first): it is
// asked for again.
inline const std::string tokenNotStored =
    "The GitHub token you typed isn't in the keyring. Type it again in Settings, under Connections.";
std::string keyNotStored(const std::string& appName);
// A secret that still holds a line break, a space or another invisible character inside once the white space
// and format characters around it are trimmed (or is not text at all): nothing was changed.
inline const std::string tokenUnusable =
    "The GitHub token has a line break, a space or another invisible character inside it, so it wasn't saved. Copy "
    "it again as one line.";
inline const std::string keyUnusable =
    "The Stripe key has a line break, a space or another invisible character inside it, so it wasn't saved. Copy it "
    "again as one line.";
inline const std::string statuspageUnusable =
    "The page ID or API key has a line break, a space or another invisible character inside it, so neither was "
    "saved. Copy them again, each as one line.";
}  // namespace ConnectionProblems

// What a read hands to the watch engine: bytes read outside its fetcher, and the payment provider's checks.
struct ConnectionEngine {
    std::function<void(std::int64_t bytes, Date now)> addBytes;
    std::function<void(const std::string& app, const ServiceRef& service, bool ok, std::optional<int> status,
                       Date at, std::int64_t milliseconds)>
        recordServiceCheck;
};

// The connections of one app to read now.
struct AppRead {
    std::string app;
    std::string name;
    // Set when its workflow runs are due: the repository to read them from.
    std::optional<std::string> runsOf;
    // Its payment-provider key is due for a check.
    bool stripe = false;

    friend bool operator==(const AppRead&, const AppRead&) = default;
};

// What one app's read found. Absent parts were not read (not due, or no key in the keyring).
struct AppReadOutcome {
    std::string app;
    std::string name;
    std::optional<std::string> slug;
    std::optional<Result<RunsRead, RunsReadFailure>> runs;
    std::optional<StripeCheck::Outcome> stripe;
    // The status the key check was answered with, when it was answered.
    std::optional<int> stripeStatus;
    // The token, or the app's payment-provider key, is stored but the keyring stayed locked.
    bool tokenLocked = false;
    bool keyLocked = false;
};

// Whether the app uses the source-hosting service's workflow product.
bool usesWorkflowRuns(const WatchedApp& app);

// The apps, in order, with a connection due at `now`, stamping each due connection in `state.lastRead`. Runs are
// read only with a stored token, a known repository and an app that uses the workflow product.
std::vector<AppRead> planRead(ConnectionsState& state, const std::vector<WatchedApp>& apps, Date now);

// Reads the planned connections one request at a time, with the secrets loaded from `secrets` just before
// they are sent. Bytes of workflow-run pages and the payment provider's checks go to `engine`. What went wrong
// with a connection is in the outcomes; only a store or client that throws ends it early.
std::vector<AppReadOutcome> runRead(const std::vector<AppRead>& plan, HTTPClient& client, const SecretStore& secrets,
                                    const ConnectionEngine& engine, Date now);

// Folds what was read into the state: new workflow-run signals and cleared or new problem sentences, with the
// locked-keyring sentence for a secret the keyring kept locked. A key check answered with a status that does not
// confirm the key says so with that status. A read that got no answer, an unexpected status of the workflow runs
// or a page that is not a list of runs changes nothing.
void applyRead(ConnectionsState& state, const std::vector<AppReadOutcome>& outcomes, Date now);

}  // namespace quillmere
