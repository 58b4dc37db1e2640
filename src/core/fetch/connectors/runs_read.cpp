#include "core/fetch/connectors/runs_read.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "core/fetch/http/text_decoding.hpp"

namespace quillmere::GitHubRuns {
namespace {

RunsReadFailure::Reason reasonOf(int status) {
    if (status == 401) return RunsReadFailure::Reason::tokenRefused;
    if (status == 403 || status == 404) return RunsReadFailure::Reason::noAccess;
    if (status != 200) return RunsReadFailure::Reason::unexpectedStatus;
    return RunsReadFailure::Reason::notRuns;
}

}  // namespace

Result<RunsRead, RunsReadFailure> read(HTTPClient& client, std::string_view repo, std::string_view token, Date now,
                                       std::string_view apiBase) {
    RunsRead gathered{now - lookBack, {}, false, 0};
    if (!isRepositorySlug(repo)) {
        return Failure{RunsReadFailure{RunsReadFailure::Reason::notARepository, std::nullopt, std::nullopt, 0}};
    }
    std::int64_t reported = 0;
    for (int page = 1;; ++page) {
        const HTTPResult answer = client.get(url(repo, gathered.since, page, apiBase), headers(token));
        if (!answer) {
            return Failure{
                RunsReadFailure{RunsReadFailure::Reason::noAnswer, std::nullopt, answer.error(), gathered.wireBytes}};
        }
        const std::string body = answer->status == 200 ? TextDecoding::decode(answer->body) : std::string();
        auto runs = answer->status == 200 ? parse(body) : std::nullopt;
        if (!runs) {
            return Failure{RunsReadFailure{reasonOf(answer->status), answer->status, std::nullopt, gathered.wireBytes}};
        }

        gathered.wireBytes += answer->wireBytes;
        const bool emptyPage = runs->empty();
        gathered.runs.insert(gathered.runs.end(), std::make_move_iterator(runs->begin()),
                             std::make_move_iterator(runs->end()));
        const auto count = static_cast<std::int64_t>(gathered.runs.size());
        const auto total = GitHubRuns::total(body);
        reported = total.value_or(count);
        if (!total || count >= reported || emptyPage || page >= pagesAtMost) break;
    }
    std::ranges::stable_sort(gathered.runs, {}, &WorkflowRun::started);
    gathered.complete = static_cast<std::int64_t>(gathered.runs.size()) >= reported;
    return gathered;
}

}  // namespace quillmere::GitHubRuns
