#pragma once

// How soon an attention item wants the user, in the words its row and the needs-you headings use.
//
//     actNow -> "Now"    thisWeek -> "This week"    fyi -> "When you can"

#include <string>

#include "core/watch/items/attention_item.hpp"

namespace quillmere {

std::string levelWord(Level level);

}  // namespace quillmere
