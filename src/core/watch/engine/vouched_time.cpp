#include "core/watch/engine/vouched_time.hpp"

#include <algorithm>

#include "core/watch/state/source_reads.hpp"

namespace quillmere {

std::optional<Date> vouchedAfterPass(std::optional<Date> before, const std::vector<std::optional<Date>>& sent,
                                     Date now) {
    std::optional<Date> earliest;
    for (const auto& at : sent) {
        if (at) earliest = std::min(earliest.value_or(*at), *at);
    }
    std::optional<Date> vouched = before;
    if (earliest) vouched = std::max(vouched.value_or(*earliest), *earliest);
    if (vouched) vouched = std::min(*vouched, now);
    return vouched;
}

std::optional<Date> comeAfterPass(const std::vector<std::optional<Date>>& sent, Date now) {
    const auto latest = std::max_element(sent.begin(), sent.end());
    if (latest == sent.end() || !*latest) return std::nullopt;
    return std::max(now, movedBy(**latest, ReadStretches::latePass));
}

Date readAtAfterPass(const std::vector<std::optional<Date>>& sent, Date now) {
    std::optional<Date> earliest;
    for (const auto& at : sent) {
        if (at) earliest = std::min(earliest.value_or(*at), *at);
    }
    if (!earliest || *earliest <= movedBy(now, ReadStretches::latePass)) return now;
    return *earliest;
}

}  // namespace quillmere
