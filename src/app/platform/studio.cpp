/*
 * Gives the version set by a build-time macro, else "0".
 */
#include "app/platform/studio.hpp"

namespace quillmere::Studio {

std::string version() {
#ifdef QUILLMERE_APP_VERSION
    return QUILLMERE_APP_VERSION;
#else
    return "0";
#endif
}

}  // namespace quillmere::Studio
