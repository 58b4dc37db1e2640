#pragma once

// Reading the recent workflow runs of one repository page by page through the HTTP seam, for the
// connection that holds the source-hosting token. Its caller turns a read into side signals with
// `GitHubRuns::signals(read.runs, app, read.since, now, read.complete)`, counts `wireBytes` for the day,
// and on a failure keeps the signals it had (choosing its sentence by the reason).

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/fetch/connectors/github_runs.hpp"
#include "core/fetch/connectors/workflow_run.hpp"
#include "core/fetch/http/http_client.hpp"
#include "core/model/date.hpp"
#include "core/model/result.hpp"

namespace quillmere {

// The runs of one repository over the look-back window, as far as the pages read reach.
struct RunsRead {
    // The start of the window: the moment the read looked back to.
    Date since{};
    // Earliest start first; runs that start at the same moment keep the service's order.
    std::vector<WorkflowRun> runs;
    // Whether the runs reach the total the service reported, or it reported none.
    bool complete = false;
    // The wire bytes of the pages read.
    std::int64_t wireBytes = 0;

    friend bool operator==(const RunsRead&, const RunsRead&) = default;
};

// Why a read gave no runs. Whatever was read before is dropped, so a failed read never stands for a quiet
// window.
struct RunsReadFailure {
    enum class Reason {
        // The slug is not one `GitHubRuns::isRepositorySlug` accepts; nothing was sent.
        notARepository,
        // A request got no answer; `error` says why.
        noAnswer,
        // 401: the service refused the token.
        tokenRefused,
        // 403 or 404: the token may not see this repository's runs.
        noAccess,
        // Any other status than 200.
        unexpectedStatus,
        // A 200 whose body is not a page of runs, such as a network sign-in page or a JSON error object.
        notRuns,
    };

    Reason reason = Reason::noAnswer;
    // The answer's status; absent without an answer.
    std::optional<int> status;
    // Why there was no answer.
    std::optional<TransportError> error;
    // The wire bytes of the pages read before the failure; they were transferred all the same.
    std::int64_t wireBytes = 0;

    friend bool operator==(const RunsReadFailure&, const RunsReadFailure&) = default;
};

namespace GitHubRuns {

// How far back a read looks: nine days.
inline constexpr std::chrono::seconds lookBack{777'600};
// A read takes at most this many pages of 100 runs.
inline constexpr int pagesAtMost = 3;

// Reads the runs of `repo` created since the UTC day of `now` minus `lookBack`, one page after another
// with the token's headers: it stops when the runs gathered reach the reported total, when a page brings no
// runs, when a page reports no total (the runs then count as complete), or after `pagesAtMost` pages.
// Any answer but a 200 with a page of runs ends the read as a failure.
Result<RunsRead, RunsReadFailure> read(HTTPClient& client, std::string_view repo, std::string_view token, Date now,
                                       std::string_view apiBase = defaultAPIBase);

}  // namespace GitHubRuns
}  // namespace quillmere
