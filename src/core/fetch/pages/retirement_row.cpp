#include "core/fetch/pages/retirement_row.hpp"

namespace quillmere {

// The one instantiation of RetirementRow's coding; the header declares it extern.
template void decodeValue<RetirementRow>(const json::Node&, RetirementRow&);
template json::Json encodeValue<RetirementRow>(const RetirementRow&);

}  // namespace quillmere
