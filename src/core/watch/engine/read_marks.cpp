/*
 * Keeps WatchState.reads, the per-source record of answers and of the time stretches each source's
 * reading covers. Each function passes over that map and delegates to ReadStretches, and readsAt
 * creates the map and any missing entry on demand. The functions that return bool report whether
 * the state changed. takeBackAfter also winds back lastAnswers, firstAnswers and lastGood. prune
 * trims the stretches and drops records left empty.
 */
#include "core/watch/engine/read_marks.hpp"

#include <set>
#include <variant>

#include "core/watch/items/knowledge.hpp"
#include "core/watch/plan/source_role.hpp"

namespace quillmere::ReadMarks {
namespace {

// Only status and history sources list past incidents.
bool keepsPast(const WatchedSource& source) {
    return std::holds_alternative<SourceRole::Status>(source.role.value) ||
           std::holds_alternative<SourceRole::History>(source.role.value);
}

// The source's record, started from what a state saved before read stretches were kept vouches for.
SourceReads& readsAt(WatchState& state, const std::string& url) {
    if (!state.reads) state.reads.emplace();
    const auto found = state.reads->find(url);
    if (found != state.reads->end()) return found->second;
    // A missing record starts from Knowledge::readsOf for this address and state.
    return state.reads->emplace(url, Knowledge::readsOf(url, state)).first->second;
}

}  // namespace

void answered(WatchState& state, const WatchedSource& source, bool changed, std::optional<Date> listed, Date now,
              double intervalSeconds) {
    SourceReads& reads = readsAt(state, source.url);
    // A changed body that lists past incidents says how far back it reaches; an unchanged one still reaches there.
    if (changed) reads.listsFrom = listed;
    // Without a listed date, the stretch starts at now.
    const Date back = reads.listsFrom.value_or(now);
    ReadStretches::noteAnswer(reads, back, now, ReadStretches::dueAfter(now, intervalSeconds));
}

bool ended(WatchState& state, const std::string& url) {
    if (!state.reads) return false;
    const auto found = state.reads->find(url);
    // An address without a record counts as not ended.
    return found != state.reads->end() && ReadStretches::end(found->second);
}

bool endAll(WatchState& state) {
    if (!state.reads) return false;
    bool any = false;
    // Calling end before `|| any` makes it run for every record, not only until the first change.
    for (auto& [url, reads] : *state.reads) any = ReadStretches::end(reads) || any;
    return any;
}

void stopped(WatchState& state) {
    if (!state.reads) return;
    for (auto& [url, reads] : *state.reads) ReadStretches::stopped(reads);
}

bool resumed(WatchState& state, Date now) {
    if (!state.reads) return false;
    bool changed = false;
    // The call comes first so that every record is resumed.
    for (auto& [url, reads] : *state.reads) changed = ReadStretches::resumed(reads, now) || changed;
    return changed;
}

bool slept(WatchState& state, Date start) {
    if (!state.reads) return false;
    bool changed = false;
    // The call comes first so that every record is told of the sleep.
    for (auto& [url, reads] : *state.reads) changed = ReadStretches::slept(reads, start) || changed;
    return changed;
}

bool takeBackAfter(WatchState& state, Date moment) {
    bool changed = false;
    if (state.reads) {
        for (auto& [url, reads] : *state.reads) changed = ReadStretches::takeBackAfter(reads, moment) || changed;
    }
    // The latest a source's stretches still reach, once taken back.
    const auto latestLeft = [&state](const std::string& url) -> std::optional<Date> {
        if (!state.reads) return std::nullopt;
        const auto found = state.reads->find(url);
        if (found == state.reads->end() || found->second.stretches.empty()) return std::nullopt;
        return found->second.stretches.back().to;
    };
    if (state.lastAnswers) {
        for (auto last = state.lastAnswers->begin(); last != state.lastAnswers->end();) {
            // Answers at or before the moment stay as they are.
            if (last->second <= moment) {
                ++last;
                continue;
            }
            changed = true;
            if (const auto left = latestLeft(last->first)) {
                // A later answer is pulled back to where the source's stretches now end. With no
                // stretch left, its entry is erased, and erase returns the next iterator.
                last->second = *left;
                ++last;
            } else {
                last = state.lastAnswers->erase(last);
            }
        }
    }
    if (state.firstAnswers) {
        for (auto& [url, first] : *state.firstAnswers) {
            if (first <= moment) continue;
            // First answers after the moment are clamped to the moment, not removed.
            first = moment;
            changed = true;
        }
    }
    if (state.lastGood && *state.lastGood > moment) {
        // The reset means Knowledge::lastRead is called on a state without the value being
        // discarded.
        state.lastGood.reset();
        state.lastGood = Knowledge::lastRead(state, moment);
        changed = true;
    }
    return changed;
}

bool prune(WatchState& state, const std::vector<WatchedSource>& plan, Date horizon, Date vouched) {
    if (!state.reads) return false;
    std::set<std::string> pastUnread;
    for (const WatchedSource& source : plan) {
        // The address of a source absent from the plan is not in this set, so it is settled as
        // keeping its past.
        if (!keepsPast(source)) pastUnread.insert(source.url);
    }
    bool changed = false;
    for (auto& [url, reads] : *state.reads) {
        changed = ReadStretches::prune(reads, horizon) || changed;
        changed = ReadStretches::settle(reads, vouched, !pastUnread.contains(url)) || changed;
    }
    // Records with no stretches left are removed, and removing any counts as a change.
    changed = std::erase_if(*state.reads, [](const auto& entry) { return entry.second.stretches.empty(); }) > 0 ||
              changed;
    return changed;
}

}  // namespace quillmere::ReadMarks
