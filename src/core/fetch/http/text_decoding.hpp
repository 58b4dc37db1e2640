#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace quillmere::TextDecoding {

// Fetched bytes to UTF-8 text; never fails. A UTF-16 byte-order mark (FF FE or FE FF) selects UTF-16 (empty
// text when the rest is not valid UTF-16); otherwise UTF-8 with a leading EF BB BF dropped; otherwise Latin-1.
// A declared character set is never consulted.
std::string decode(std::span<const std::uint8_t> bytes);

}  // namespace quillmere::TextDecoding
