#include "core/model/stack/package_use.hpp"

#include "core/model/sem_ver.hpp"

namespace quillmere {

std::optional<std::string> PackageUse::version() const {
    if (resolved) return resolved;
    if (declared) return SemVer::stripRange(*declared);
    return std::nullopt;
}

}  // namespace quillmere
