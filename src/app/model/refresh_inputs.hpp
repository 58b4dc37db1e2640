#pragma once

#include <vector>

#include "app/platform/repos/code_index.hpp"
#include "core/model/date.hpp"
#include "core/model/stack/side_signal.hpp"
#include "core/watch/overview/overview_builder.hpp"
#include "core/watch/sample/demo_snapshot.hpp"
#include "core/watch/state/watch_state.hpp"
#include "core/watch/state/watched_app.hpp"

namespace quillmere {

// The code search the overview builder is given: the sample's code by app name while sample data is shown,
// otherwise the app's repository through the code index by app id. It runs on the engine's thread; `code`
// must outlive it.
CodeSearchCallback codeSearchFor(bool sample, CodeIndex& code);

// What the application shows of the sample data set: its moment (nine days later with the launch option
// "quiet", when its incidents are long over), its apps and watch state, and its side signals (none when quiet).
struct SampleShown {
    Date now{};
    std::vector<WatchedApp> apps;
    WatchState state;
    std::vector<SideSignal> observations;
};

inline constexpr std::chrono::seconds quietSampleLater{777600};
SampleShown sampleShown(DemoSnapshot snapshot, bool quiet);

}  // namespace quillmere
