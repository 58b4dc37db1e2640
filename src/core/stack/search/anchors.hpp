#pragma once

#include <string>
#include <vector>

#include "core/model/catalogue/catalogue.hpp"
#include "core/model/service_ref.hpp"

namespace quillmere {

// The texts by which a service shows up in an app's code: its package, host, model and SDK names.
// Code search only looks into files that mention one of them, so a symbol with a common name is only
// reported where the service is in use.
struct Anchors {
    // A vendor's terms, or a product's together with its vendor's: the `packages`, `hosts`, `models`,
    // `swift` and `pypi` detection lists and the names of the vendor's own SDKs (a product's SDKs are
    // not used). Terms of three characters or fewer are dropped as too unselective; the rest come
    // sorted by byte order, each once. A technology, or a vendor the catalogue lacks, has none.
    static std::vector<std::string> forService(const ServiceRef& service, const Catalogue& catalogue);
};

}  // namespace quillmere
