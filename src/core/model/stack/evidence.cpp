#include "core/model/stack/evidence.hpp"

namespace quillmere {

std::string Evidence::description() const {
    std::string text = detail + " in " + file;
    if (line) text += ":" + std::to_string(*line);
    return text;
}

}  // namespace quillmere
