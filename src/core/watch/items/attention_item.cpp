#include "core/watch/items/attention_item.hpp"

namespace quillmere {

// The one instantiation of AttentionItem's coding; the header declares it extern.
template void decodeValue<AttentionItem>(const json::Node&, AttentionItem&);
template json::Json encodeValue<AttentionItem>(const AttentionItem&);

}  // namespace quillmere
