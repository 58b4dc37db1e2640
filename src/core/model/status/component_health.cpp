#include "core/model/status/component_health.hpp"

namespace quillmere {

bool isNormal(ComponentHealth health) { return health == ComponentHealth::operational; }

}  // namespace quillmere
