#include "core/watch/items/answer.hpp"

namespace quillmere {

// The one instantiation of Answer's coding; the header declares it extern.
template void decodeValue<Answer>(const json::Node&, Answer&);
template json::Json encodeValue<Answer>(const Answer&);

}  // namespace quillmere
