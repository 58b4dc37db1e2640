#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/model/service_ref.hpp"
#include "core/model/stack/finding.hpp"
#include "core/model/stack/model_use.hpp"
#include "core/model/stack/package_use.hpp"
#include "core/model/stack/runtime_use.hpp"
#include "core/model/stack/skipped_file.hpp"

namespace quillmere {

// What one detection run has gathered so far. Private to one run: created empty, filled while the
// repository is walked, then turned into a stack report.
struct DetectionState {
    // One finding per service, and the services in the order their first evidence arrived.
    std::unordered_map<ServiceRef, Finding> findings;
    std::vector<ServiceRef> serviceOrder;
    // Declared packages and runtimes, in the order the readers append them.
    std::vector<PackageUse> packages;
    std::vector<RuntimeUse> runtimes;
    // Versions pinned by lockfiles, keyed by ecosystem ":" package name ("npm:@scope/name",
    // "swift:" + identity). A later lockfile overwrites an earlier one's entry.
    std::unordered_map<std::string, std::string> resolvedVersions;
    // Model ids exactly as matched, with the places that name them.
    std::map<std::string, ModelUse> models;
    // Files read by name that were passed over, in the order met.
    std::vector<SkippedFile> skipped{};
    // Code files whose text was read, and the sum of their UTF-8 lengths.
    std::int64_t codeFilesRead = 0;
    std::int64_t bytesRead = 0;
};

}  // namespace quillmere
