// The connectors' answers, the first byte picking which: the origin remote of a git configuration (for the public
// code host or one with a port), a page of workflow runs with its total and side signals, or the status of the
// payment provider's key check (two bytes, big-endian, and whether the machine was offline).

#include <algorithm>
#include <array>
#include <chrono>

#include "core/fetch/connectors/github_runs.hpp"
#include "core/fetch/connectors/stripe_check.hpp"
#include "support/fuzz_checks.hpp"

using namespace quillmere;

namespace {

void gitConfig(std::string_view body, std::string_view host) {
    const auto slug = GitHubRuns::repo(body, host);
    if (!slug) return;
    fuzz::check(GitHubRuns::isRepositorySlug(*slug), "a repository read from git config is a valid slug");
    // The host the address names is the code host itself, so the address holds it right before the slug.
    fuzz::check(body.find(*slug) != std::string_view::npos, "the slug is read from the configuration");
}

void runsPage(std::string_view body) {
    (void)GitHubRuns::total(body);
    const auto runs = GitHubRuns::parse(body);
    if (!runs) return;
    fuzz::check(std::is_sorted(runs->begin(), runs->end(),
                               [](const WorkflowRun& a, const WorkflowRun& b) { return a.started < b.started; }),
                "runs come earliest start first");
    for (const auto& run : *runs) {
        fuzz::check(run.ended >= run.started, "a run never ends before it starts");
        fuzz::check(!text::trimWhitespace(run.name).empty(), "every run has a name to show");
        fuzz::checkStableCoding(run, "a workflow run encodes and reads back the same");
    }
    const Date to = fuzz::fuzzNow();
    const Date from = movedBy(to, -std::chrono::hours(24 * 9));
    for (const bool complete : {false, true}) {
        for (const auto& signal : GitHubRuns::signals(*runs, "Storefront", from, to, complete)) {
            fuzz::check(signal.from <= signal.to, "a side signal's span never ends before it starts");
            fuzz::check(signal.detail.find("\u201c\u201d") == std::string::npos, "a failed run is named");
        }
    }
}

void keyCheck(std::string_view body) {
    if (body.size() < 3) return;
    const int status = (static_cast<unsigned char>(body[0]) << 8) | static_cast<unsigned char>(body[1]);
    const bool offline = (body[2] & 1) != 0;
    const auto outcome = StripeCheck::outcome(status, offline);
    fuzz::check(outcome != StripeCheck::Outcome::noAnswer, "an answer with a status is never no answer");
    fuzz::check((status >= 200 && status <= 299) == (outcome == StripeCheck::Outcome::ok),
                "an answer confirms the key exactly when it is 2xx");
    (void)StripeCheck::outcome(std::nullopt, offline);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::text(data, size);
    if (input.empty()) return 0;
    const std::string_view body = input.substr(1);
    switch (static_cast<unsigned char>(input[0]) % 4) {
        case 0: gitConfig(body, defaultCodeHost); break;
        case 1: gitConfig(body, "example.com:8443"); break;
        case 2: runsPage(body); break;
        default: keyCheck(body); break;
    }
    return 0;
}
