// A page of workflow runs from the source-hosting service, and the side signals its runs give.

#include <algorithm>

#include "core/fetch/connectors/github_runs.hpp"
#include "support/fuzz_checks.hpp"

using namespace quillmere;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto body = fuzz::text(data, size);
    (void)GitHubRuns::total(body);
    const auto runs = GitHubRuns::parse(body);
    if (!runs) return 0;
    fuzz::check(std::is_sorted(runs->begin(), runs->end(),
                               [](const WorkflowRun& a, const WorkflowRun& b) { return a.started < b.started; }),
                "runs come earliest start first");
    for (const auto& run : *runs) {
        fuzz::check(run.ended >= run.started, "a run never ends before it starts");
        fuzz::check(!run.name.empty(), "every run has a name");
        fuzz::checkStableCoding(run, "a workflow run encodes and reads back the same");
    }
    const Date to = fuzz::fuzzNow();
    const Date from = movedBy(to, -std::chrono::hours(24 * 9));
    for (const bool complete : {false, true}) {
        for (const auto& signal : GitHubRuns::signals(*runs, "Storefront", from, to, complete)) {
            fuzz::check(signal.app == "Storefront", "a side signal names its app");
            fuzz::check(signal.from <= signal.to, "a side signal's span never ends before it starts");
            if (signal.outcome == SideSignal::Outcome::noActivity) {
                fuzz::check(signal.to - signal.from >= GitHubRuns::quietGap, "a quiet stretch is at least the quiet gap");
                fuzz::check(signal.window && signal.window->holds(signal.from, signal.to),
                            "a quiet stretch lies in the window its read covers");
            }
        }
    }
    return 0;
}
