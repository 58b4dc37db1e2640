#include "core/watch/state/saved.hpp"

namespace quillmere {

// The one instantiation of Saved's coding; the header declares it extern.
template void decodeValue<Saved>(const json::Node&, Saved&);
template json::Json encodeValue<Saved>(const Saved&);

}  // namespace quillmere
