#include "core/fetch/pages/reader_entry.hpp"

namespace quillmere {

// The one instantiation of ReaderEntry's coding; the header declares it extern.
template void decodeValue<ReaderEntry>(const json::Node&, ReaderEntry&);
template json::Json encodeValue<ReaderEntry>(const ReaderEntry&);

}  // namespace quillmere
