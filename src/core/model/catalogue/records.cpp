#include "core/model/catalogue/records.hpp"

namespace quillmere {

std::string SDK::releasesFeed(std::string_view host) const {
    return "https://" + std::string(host) + "/" + repo + "/releases.atom";
}

}  // namespace quillmere
