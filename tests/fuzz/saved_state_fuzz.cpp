// The saved-state file as the store reads it, piece by piece in one pass, which must give what decoding the whole
// document gives (the record, or a refusal that says what is wrong), and what the engine then does with its stored values: a file that
// decodes is saved again the same way, piece by piece as a whole; a check is joined onto each stored history, the check signals are read
// from it, and the state is pruned, none of which may overflow or break on what the file held.

#include <chrono>

#include "core/fetch/editions/catalogue_readers.hpp"
#include "core/watch/ingest/prune.hpp"
#include "core/watch/overview/check_signals.hpp"
#include "core/watch/state/saved.hpp"
#include "core/watch/state/saved_text.hpp"
#include "core/watch/state/state_append.hpp"
#include "support/fuzz_checks.hpp"

using namespace quillmere;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    (void)builtInCatalogue();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto input = fuzz::text(data, size);
    auto saved = decodeSavedText(std::string(input));
    const auto whole = json::decodeText<Saved>(input);
    fuzz::check(saved.ok() == whole.ok(), "a piecewise read decodes exactly what a whole read decodes");
    if (!saved) {
        fuzz::check(!saved.error().message.empty(), "a refused read says what is wrong");
        return 0;
    }
    fuzz::check(encodeSavedText(*saved).value() == json::encodeText(*whole).value(),
                "a piecewise read gives the record a whole read gives, and writes it as a whole write does");
    fuzz::checkStableCoding(*saved, "a decoded saved state encodes and reads back the same");

    WatchState& state = saved->watch;
    const Date now = fuzz::fuzzNow();
    for (auto& [key, results] : state.checks) {
        // A check just after the stored last one, and one at the pass's own moment.
        const Date after = results.empty() ? now : movedBy(results.back().at, std::chrono::minutes(1));
        const bool ok = results.empty() || results.back().ok;
        stateAppend(state, key, CheckResult{after, ok, 200, 40, std::nullopt, std::nullopt});
        stateAppend(state, key, CheckResult{now, ok, std::nullopt, 0, std::nullopt, std::nullopt});
        for (const auto& result : state.checks[key]) {
            fuzz::check(!result.count || *result.count >= 2, "a joined run stands for at least two checks");
        }
    }
    for (const auto& signal : CheckSignals::signals(saved->apps, state.checks, builtInCatalogue())) {
        fuzz::check(!signal.detail.empty(), "a check signal says what happened");
    }
    pruneState(state, builtInCatalogue(), 90, now);
    for (const auto& id : state.notified) fuzz::check(id.size() <= notifiedIDLimit, "no over-long notified id stays");
    fuzz::checkStableCoding(*saved, "a pruned saved state encodes and reads back the same");
    return 0;
}
