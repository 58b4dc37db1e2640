#include "core/watch/overview/release_readings.hpp"

#include <functional>
#include <string_view>
#include <utility>

#include "core/stack/rules/breaking_lines.hpp"
#include "core/stack/rules/change_rules.hpp"

namespace quillmere {

const ReleaseReading& ReleaseReadings::of(const ChangeEntry& entry) {
    if (const auto seen = thisBuild_.find(&entry); seen != thisBuild_.end()) return *seen->second;
    const std::size_t hash = std::hash<std::string_view>{}(entry.html);
    auto [slot, fresh] = byID_.try_emplace(entry.id);
    Kept& kept = slot->second;
    if (fresh || kept.notesHash != hash || kept.notesSize != entry.html.size()) {
        ReleaseReading reading;
        reading.lines = BreakingLines::find(entry.html);
        reading.symbols = ChangeRules::symbols(entry, reading.lines, {});
        kept.reading = std::move(reading);
        kept.notesHash = hash;
        kept.notesSize = entry.html.size();
    }
    kept.used = true;
    thisBuild_.emplace(&entry, &kept.reading);
    return kept.reading;
}

void ReleaseReadings::startBuild() { thisBuild_.clear(); }

void ReleaseReadings::forgetUnused() {
    thisBuild_.clear();
    std::erase_if(byID_, [](const auto& entry) { return !entry.second.used; });
    for (auto& [id, kept] : byID_) kept.used = false;
}

void ReleaseReadings::add(ReleaseReadings other) {
    for (auto& [id, kept] : other.byID_) byID_.try_emplace(id, std::move(kept));
}

}  // namespace quillmere
