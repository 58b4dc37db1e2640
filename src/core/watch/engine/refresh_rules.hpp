#pragma once

#include <chrono>
#include <vector>

#include "core/model/date.hpp"
#include "core/model/domain/domain_report.hpp"
#include "core/watch/state/check_result.hpp"

namespace quillmere {

// How old a domain's reading may grow before a pass reads the domain again.
inline constexpr std::chrono::seconds domainReadEvery{86'400};
// How long after an endpoint's last check a pass checks it again.
inline constexpr std::chrono::seconds endpointCheckEvery{299};

// Whether a pass reads the domain again: when forced, when nothing is stored for it, or when the stored reading
// is more than a day old (exactly a day is not; a reading without a time counts as the distant past, one stamped
// after `now`, by a clock that ran ahead, as old enough).
bool domainNeedsReading(const DomainReport* stored, Date now, bool force);

// Whether a pass checks the endpoint again: when forced, when it has no results, or when its last result is
// 299 seconds old or older (or stamped after `now`, by a clock that ran ahead).
bool endpointNeedsCheck(const std::vector<CheckResult>* history, Date now, bool force);

}  // namespace quillmere
