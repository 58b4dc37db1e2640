#include "core/model/service_check_key.hpp"

namespace quillmere {

std::string serviceCheckKey(std::string_view app, const ServiceRef& service) {
    std::string key(serviceCheckPrefix);
    key.append(app);
    key.push_back('|');
    key.append(service.description());
    return key;
}

std::optional<ServiceCheckKey> readServiceCheckKey(std::string_view key) {
    if (!key.starts_with(serviceCheckPrefix)) return std::nullopt;
    const std::string_view rest = key.substr(serviceCheckPrefix.size());
    const auto split = rest.rfind('|');
    if (split == std::string_view::npos) return std::nullopt;
    auto service = ServiceRef::parse(rest.substr(split + 1));
    if (!service) return std::nullopt;
    return ServiceCheckKey{std::string(rest.substr(0, split)), std::move(*service)};
}

}  // namespace quillmere
