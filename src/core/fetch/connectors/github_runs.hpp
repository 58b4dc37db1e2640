#pragma once

// The pure half of the workflow-runs connector: which repository an app's git configuration names on the
// source-hosting service, the address and headers of one page of its runs, reading a page into runs, and
// turning the runs of a time window into side signals for the app. The connection that holds the token
// reads the pages through `GitHubRuns::read` (runs_read.hpp).
//
// The service's host name and its REST API base address are settings: each operation that uses one takes it,
// with the public service as the default.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fetch/connectors/workflow_run.hpp"
#include "core/fetch/http/http_response.hpp"
#include "core/model/catalogue/records.hpp"
#include "core/model/date.hpp"
#include "core/model/service_ref.hpp"
#include "core/model/stack/side_signal.hpp"

namespace quillmere::GitHubRuns {

// The service's REST API base address.
inline constexpr std::string_view defaultAPIBase = "https://api.github.com";

inline constexpr std::string_view noRunsDetail = "No workflow runs then";
inline constexpr std::string_view passedDetail = "Your workflow runs passed then";

// Stretches without a run at least this long become "no activity" signals.
inline constexpr std::chrono::seconds quietGap{900};

// The service every side signal of this connector concerns: the product "github/github-actions".
ServiceRef service();

// Whether a slug is "owner/repository" with each part one or more of A to Z, a to z, 0 to 9, ".", "_"
// and "-", and neither part "." or "..": only such a slug is put into a request path.
bool isRepositorySlug(std::string_view slug);

// The owner and repository, joined by "/", of the origin remote's url in a git configuration text, when
// that url points at `host`:
//   git@github.com:owner/repo.git, https://github.com/owner/repo, ssh://git@github.com/owner/repo.git -> "owner/repo"
// Lines are split at line feeds, with a carriage return before it dropped and spaces and tabs trimmed. Only
// the first url line of the section that is exactly `[remote "origin"]` is looked at; its url is read as a URL
// or in the scp form (GitRemote), its host must be `host` exactly (any port when `host` names none) and the
// slug is its whole path without a final ".git". Nothing when there is no such section or line, when its url is
// on another host, or when the path is not a slug that passes `isRepositorySlug` (a trailing "/" included).
std::optional<std::string> repo(std::string_view gitConfig, std::string_view host = defaultCodeHost);

// The address of one page (from 1) of up to 100 runs of `repo` created on or after the UTC day of `since`:
//   <apiBase>/repos/owner/repo/actions/runs?per_page=100&page=2&created=%3E%3D2025-03-01
// `repo` is put in as it stands; callers pass only slugs that pass `isRepositorySlug`.
std::string url(std::string_view repo, Date since, int page, std::string_view apiBase = defaultAPIBase);

// Exactly the three request headers: "Authorization" "Bearer <token>", "Accept" "application/vnd.github+json"
// and "X-GitHub-Api-Version" "2022-11-28".
HTTPHeaders headers(std::string_view token);

// The "total_count" whole number of an answer whose top level is an object; nothing otherwise.
std::optional<std::int64_t> total(std::string_view body);

// The runs of an answer whose top level is an object with a "workflow_runs" list of objects, earliest
// start first (runs starting at the same moment keep the answer's order); nothing for any other body.
// Each run starts at "run_started_at", else "created_at" (a run with neither date is skipped) and ends at
// the later of its start and "updated_at"; "conclusion" and "html_url" are taken when they are texts. Its name
// is "name" when that is a text with more than white space, else the file name of its workflow's "path", else
// "Workflow": never empty.
std::optional<std::vector<WorkflowRun>> parse(std::string_view body);

// The side signals of runs sorted by start over the window from `from` to `to`, for the app named `app`:
// each failed run a `failed` signal over the run, each run that concluded "success" a `passed` one, and each
// stretch of at least `quietGap` without a run (before, between and after the runs) a `noActivity` one.
// When the runs are not `complete` for the window, nothing is said about the time before the earliest run.
// Every signal carries the window the runs cover (from `from`, or from the earliest run when they are not
// complete, to `to`): the time they speak for, and the only time where they can tell that no run happened.
std::vector<SideSignal> signals(const std::vector<WorkflowRun>& runs, std::string_view app, Date from, Date to,
                                bool complete);

}  // namespace quillmere::GitHubRuns
