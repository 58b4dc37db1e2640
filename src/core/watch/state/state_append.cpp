#include "core/watch/state/state_append.hpp"

#include <vector>

#include "core/model/saturating.hpp"

namespace quillmere {
namespace {

bool joins(const CheckResult& last, const CheckResult& next) {
    return last.ok == next.ok && timeBetween(last.at, next.at) < checkJoinWindow;
}

}  // namespace

void stateAppend(WatchState& state, const std::string& key, const CheckResult& result) {
    std::vector<CheckResult>& list = state.checks[key];
    if (!list.empty() && joins(list.back(), result)) {
        CheckResult joined = result;
        joined.from = list.back().start();
        joined.count = saturatingAdd(list.back().count.value_or(1), 1);
        list.back() = joined;
    } else {
        list.push_back(result);
    }
    if (list.size() > checksKeptPerKey) {
        list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(list.size() - checksKeptPerKey));
    }
}

}  // namespace quillmere
