#include "core/model/verdicts/change_entry.hpp"

#include "core/model/sem_ver.hpp"
#include "core/model/text/html.hpp"

namespace quillmere {

std::string ChangeEntry::text() const { return HTML::readable(html); }

bool ChangeEntry::isPrerelease() const {
    if (!version) return false;
    const auto parsed = SemVer::parse(*version);
    return parsed && parsed->isPrerelease();
}

}  // namespace quillmere

namespace quillmere {

// The one instantiation of ChangeEntry's coding; the header declares it extern.
template void decodeValue<ChangeEntry>(const json::Node&, ChangeEntry&);
template json::Json encodeValue<ChangeEntry>(const ChangeEntry&);

}  // namespace quillmere
