#include "core/model/stack/code_location.hpp"

namespace quillmere {

std::string CodeLocation::description() const { return file + ":" + std::to_string(line); }

}  // namespace quillmere
