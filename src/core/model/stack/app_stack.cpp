#include "core/model/stack/app_stack.hpp"

#include <algorithm>
#include <iterator>

namespace quillmere {

std::vector<UsedService> AppStack::uses(std::string_view vendorID) const {
    std::vector<UsedService> chosen;
    std::copy_if(services.begin(), services.end(), std::back_inserter(chosen), [vendorID](const UsedService& used) {
        const auto vendor = used.service.vendorID();
        return vendor && *vendor == vendorID;
    });
    return chosen;
}

}  // namespace quillmere

namespace quillmere {

// The one instantiation of AppStack's coding; the header declares it extern.
template void decodeValue<AppStack>(const json::Node&, AppStack&);
template json::Json encodeValue<AppStack>(const AppStack&);

}  // namespace quillmere
