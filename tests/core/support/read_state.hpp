#pragma once

// States whose sources have been read: every source of the apps' plan first answered at `since` and read all
// through to `now`, its stretch going on, as the watch pass leaves a source it reads every few minutes.

#include <string>
#include <vector>

#include "core/model/catalogue/catalogue.hpp"
#include "core/watch/items/knowledge.hpp"
#include "core/watch/plan/watch_plan.hpp"
#include "core/watch/state/watch_state.hpp"

namespace quillmere::test_support {

// The one source, read from `since` to `now`.
inline void readThrough(WatchState& state, const std::string& url, Date since, Date now) {
    Knowledge::noteAnswer(state, url, since);
    Knowledge::noteRead(state, url, now);
    if (!state.reads) state.reads.emplace();
    (*state.reads)[url] = SourceReads{{{since, now}}, ReadStretches::dueAfter(now, 300)};
}

// Every source of the apps.
inline void readAllThrough(WatchState& state, const std::vector<WatchedApp>& apps, const Catalogue& catalogue,
                           Date since, Date now) {
    for (const WatchedSource& source : WatchPlan::sources(apps, catalogue)) readThrough(state, source.url, since, now);
}

}  // namespace quillmere::test_support
