#include "core/model/domain/domain_report.hpp"

namespace quillmere {

// The one instantiation of DomainReport's coding; the header declares it extern.
template void decodeValue<DomainReport>(const json::Node&, DomainReport&);
template json::Json encodeValue<DomainReport>(const DomainReport&);

}  // namespace quillmere
