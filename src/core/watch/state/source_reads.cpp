#include "core/watch/state/source_reads.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace quillmere {

void decodeValue(const json::Node& node, SourceReads& out) {
    json::decodeFields(node, out);
    for (std::size_t i = 0; i < out.stretches.size(); ++i) {
        const ReadStretch& stretch = out.stretches[i];
        const bool backward = stretch.to < stretch.from;
        const bool unordered = i > 0 && stretch.from <= out.stretches[i - 1].to;
        if (backward || unordered) {
            node.object().at("stretches").fail("Read stretches run oldest first, apart, each ending after it begins.");
        }
    }
}

namespace ReadStretches {

Date dueAfter(Date answered, double intervalSeconds) {
    const double seconds = std::isfinite(intervalSeconds) ? std::clamp(intervalSeconds, 0.0, 366.0 * 86'400) : 0.0;
    const auto interval = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::duration<double>(seconds));
    return movedBy(movedBy(answered, interval), latePass);
}

std::vector<ReadStretch> joined(std::vector<ReadStretch> stretches) {
    std::sort(stretches.begin(), stretches.end(),
              [](const ReadStretch& a, const ReadStretch& b) { return a.from < b.from; });
    std::vector<ReadStretch> merged;
    for (const ReadStretch& stretch : stretches) {
        if (!merged.empty() && stretch.from <= merged.back().to) {
            merged.back().to = std::max(merged.back().to, stretch.to);
            continue;
        }
        merged.push_back(stretch);
    }
    return merged;
}

namespace {

// The stretches with what kept answers stamped after `now` added taken back. Answers are stamped in the order they
// came, so the earliest of them ends the stretch it carried on where it found it, or takes back the one it began,
// and every later answer goes with it.
std::vector<ReadStretch> takenBack(std::vector<ReadStretch> stretches,
                                   const std::optional<std::vector<FilledGap>>& filled, Date now) {
    if (!filled) return stretches;
    const auto first =
        std::find_if(filled->begin(), filled->end(), [now](const FilledGap& gap) { return gap.by > now; });
    if (first == filled->end()) return stretches;
    const auto holding = std::find_if(stretches.begin(), stretches.end(), [&](const ReadStretch& stretch) {
        return stretch.from <= first->by && first->by <= stretch.to;
    });
    if (holding == stretches.end()) return stretches;
    if (first->after && holding->from <= *first->after) {
        holding->to = std::min(holding->to, *first->after);
    } else if (first->from && holding->from < *first->from) {
        // A later answer's list joined it to what was read before it: that stays.
        holding->to = *first->from;
    } else {
        stretches.erase(holding, stretches.end());
        return stretches;
    }
    stretches.erase(holding + 1, stretches.end());
    return stretches;
}

// Whether an answer kept is stamped after `now`: the latest, as they are oldest first.
bool keptAhead(const SourceReads& reads, Date now) {
    return reads.filled && !reads.filled->empty() && reads.filled->back().by > now;
}

// Drops what a clock that ran ahead recorded after `now`; says whether there was any.
bool dropFuture(SourceReads& reads, Date now) {
    bool dropped = false;
    if (keptAhead(reads, now)) {
        reads.stretches = takenBack(std::move(reads.stretches), reads.filled, now);
        std::erase_if(*reads.filled, [now](const FilledGap& gap) { return gap.by > now; });
        dropped = true;
        if (reads.filled->empty()) reads.filled.reset();
    }
    std::erase_if(reads.stretches, [&](const ReadStretch& stretch) {
        dropped = dropped || stretch.from > now;
        return stretch.from > now;
    });
    for (ReadStretch& stretch : reads.stretches) {
        dropped = dropped || stretch.to > now;
        stretch.to = std::min(stretch.to, now);
    }
    if (reads.listsFrom && *reads.listsFrom > now) reads.listsFrom.reset();
    return dropped;
}

// Whether the stretch the program's stop left waiting goes on at `now`: its next answer is not yet overdue, and it
// was read up to a time that has come.
bool resumes(const SourceReads& reads, Date now) {
    return !reads.stretches.empty() && reads.resumesUntil && now <= *reads.resumesUntil &&
           reads.stretches.back().to <= now;
}

// Keeps an answer that spoke back over a gap.
void keepFilled(SourceReads& reads, FilledGap gap) {
    if (!reads.filled) reads.filled.emplace();
    reads.filled->push_back(gap);
}

}  // namespace

void noteAnswer(SourceReads& reads, Date back, Date now, Date goesOnUntil) {
    back = std::min(back, now);
    // A stretch that still goes on when this answer's reach begins is met by it, as is one the program's stop left
    // waiting whose next answer this is; one a wrong clock recorded is not.
    const bool clockWasAhead = dropFuture(reads, now);
    const bool wentOn = !clockWasAhead && (goesOn(reads, now) || resumes(reads, now));
    const std::optional<Date> metBy = reads.goesOnUntil ? reads.goesOnUntil : reads.resumesUntil;
    if (!clockWasAhead && !reads.stretches.empty() && metBy && back <= *metBy) {
        back = std::min(back, reads.stretches.back().to);
    }
    // Over a gap, only this answer speaks for the time back to where it reaches.
    if (!wentOn && back < now) {
        const bool carriesOn = !reads.stretches.empty() && reads.stretches.back().to >= back;
        keepFilled(reads, carriesOn ? FilledGap{reads.stretches.back().to, std::nullopt, now}
                                    : FilledGap{std::nullopt, back, now});
    }
    reads.stretches.push_back({back, now});
    reads.stretches = joined(std::move(reads.stretches));
    reads.goesOnUntil = goesOnUntil;
    reads.resumesUntil.reset();
}

bool slept(SourceReads& reads, Date start) {
    std::vector<ReadStretch>& stretches = reads.stretches;
    const auto across = std::find_if(stretches.begin(), stretches.end(), [start](const ReadStretch& stretch) {
        return stretch.from <= start && start < stretch.to;
    });
    if (across != stretches.end()) {
        // Read again since the wake and joined to what went on before the sleep: only a list of past incidents
        // answered since speaks for the time asleep, as far back as it reaches.
        const bool last = across + 1 == stretches.end();
        const Date reach = last && reads.listsFrom ? std::min(*reads.listsFrom, across->to) : across->to;
        if (reach <= start) return false;
        const ReadStretch since{reach, across->to};
        across->to = start;
        stretches.insert(across + 1, since);
        return true;
    }
    // A stretch begun since the wake goes on.
    if (!stretches.empty() && stretches.back().from > start) return false;
    bool changed = false;
    if (goesOn(reads, start) && stretches.back().to < start) {
        stretches.back().to = start;
        changed = true;
    }
    return end(reads) || changed;
}

bool end(SourceReads& reads) {
    const bool wentOn = reads.goesOnUntil.has_value() || reads.resumesUntil.has_value();
    reads.goesOnUntil.reset();
    reads.resumesUntil.reset();
    return wentOn;
}

bool stopped(SourceReads& reads) {
    if (!reads.goesOnUntil) return false;
    reads.resumesUntil = reads.goesOnUntil;
    reads.goesOnUntil.reset();
    return true;
}

bool resumed(SourceReads& reads, Date now) {
    if (!reads.resumesUntil) return false;
    if (resumes(reads, now)) reads.goesOnUntil = reads.resumesUntil;
    reads.resumesUntil.reset();
    return true;
}

bool settle(SourceReads& reads, Date vouched, bool pastRead) {
    bool changed = false;
    if (reads.filled) {
        changed = std::erase_if(*reads.filled, [vouched](const FilledGap& gap) { return gap.by <= vouched; }) > 0;
        if (reads.filled->empty()) reads.filled.reset();
    }
    if (pastRead) return changed;
    std::vector<ReadStretch>& stretches = reads.stretches;
    const auto firstAfter = std::find_if(stretches.begin(), stretches.end(),
                                         [vouched](const ReadStretch& stretch) { return stretch.from > vouched; });
    if (firstAfter - stretches.begin() > 1) {
        stretches.erase(stretches.begin(), firstAfter - 1);
        changed = true;
    }
    return changed;
}

bool takeBackAfter(SourceReads& reads, Date moment) {
    if (!dropFuture(reads, moment)) return false;
    end(reads);
    return true;
}

bool prune(SourceReads& reads, Date horizon) {
    const std::size_t before = reads.stretches.size();
    std::erase_if(reads.stretches, [horizon](const ReadStretch& stretch) { return stretch.to < horizon; });
    bool changed = reads.stretches.size() != before;
    if (!reads.stretches.empty() && reads.stretches.front().from < horizon) {
        reads.stretches.front().from = horizon;
        changed = true;
    }
    if (reads.listsFrom && *reads.listsFrom < horizon) {
        reads.listsFrom = horizon;
        changed = true;
    }
    if (reads.filled) {
        changed = std::erase_if(*reads.filled, [horizon](const FilledGap& gap) { return gap.by < horizon; }) > 0 ||
                  changed;
        if (reads.filled->empty()) reads.filled.reset();
    }
    return changed;
}

bool goesOn(const SourceReads& reads, Date now) {
    // Only a stretch read up to a time that has come goes on; one read "after now" was read by a clock that ran
    // ahead, and says nothing of the time since.
    return !reads.stretches.empty() && reads.goesOnUntil && now <= *reads.goesOnUntil &&
           reads.stretches.back().to <= now;
}

std::vector<ReadStretch> asOf(const SourceReads& reads, Date now) {
    const bool aheadKept = keptAhead(reads, now);
    const std::vector<ReadStretch> cut = aheadKept ? takenBack(reads.stretches, reads.filled, now)
                                                   : std::vector<ReadStretch>{};
    std::vector<ReadStretch> known;
    for (const ReadStretch& stretch : aheadKept ? cut : reads.stretches) {
        if (stretch.from > now) break;
        known.push_back({stretch.from, std::min(stretch.to, now)});
    }
    if (goesOn(reads, now)) known.back().to = now;
    return known;
}

bool cover(const std::vector<ReadStretch>& stretches, Date from, Date to) {
    if (to <= from) return false;
    return std::any_of(stretches.begin(), stretches.end(),
                       [&](const ReadStretch& stretch) { return stretch.from <= from && stretch.to >= to; });
}

bool touch(const std::vector<ReadStretch>& stretches, Date from, Date to) {
    if (to <= from) return false;
    return std::any_of(stretches.begin(), stretches.end(),
                       [&](const ReadStretch& stretch) { return stretch.from < to && stretch.to >= from; });
}

std::optional<Date> since(const std::vector<ReadStretch>& stretches, Date at) {
    for (const ReadStretch& stretch : stretches) {
        if (stretch.from <= at && at <= stretch.to) return stretch.from;
    }
    return std::nullopt;
}

}  // namespace ReadStretches
}  // namespace quillmere
