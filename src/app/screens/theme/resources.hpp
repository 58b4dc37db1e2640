#pragma once

namespace quillmere {

// Registers the symbols and fonts among the application's resources, once; later calls do nothing. The library
// is linked statically, so its resources are only there once this has run.
void loadScreenResources();

}  // namespace quillmere
