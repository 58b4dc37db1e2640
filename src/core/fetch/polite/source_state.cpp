#include "core/fetch/polite/source_state.hpp"

namespace quillmere {

// The one instantiation of SourceState's coding; the header declares it extern.
template void decodeValue<SourceState>(const json::Node&, SourceState&);
template json::Json encodeValue<SourceState>(const SourceState&);

}  // namespace quillmere
