#include "core/model/status/vendor_status.hpp"

namespace quillmere {

// The one instantiation of VendorStatus's coding; the header declares it extern.
template void decodeValue<VendorStatus>(const json::Node&, VendorStatus&);
template json::Json encodeValue<VendorStatus>(const VendorStatus&);

}  // namespace quillmere
