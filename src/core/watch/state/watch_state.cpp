#include "core/watch/state/watch_state.hpp"

namespace quillmere {

// The one instantiation of WatchState's coding; the header declares it extern.
template void decodeValue<WatchState>(const json::Node&, WatchState&);
template json::Json encodeValue<WatchState>(const WatchState&);

}  // namespace quillmere
