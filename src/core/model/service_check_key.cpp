#include "core/model/service_check_key.hpp"

namespace quillmere {

std::string serviceCheckKey(std::string_view app, const ServiceRef& service) {
    std::string key(serviceCheckPrefix);
    key.append(app);
    key.push_back('|');
    key.append(service.description());
    return key;
}

}  // namespace quillmere
