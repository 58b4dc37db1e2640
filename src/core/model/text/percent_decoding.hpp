#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillmere::text {

// The text with every percent escape ("%40", "%2f") replaced by its byte. No value when a "%" is not followed by two
// hexadecimal digits or the bytes decoded are not valid UTF-8.
//   percentDecoded("sdk%401.2.0") == "sdk@1.2.0"      percentDecoded("100%") == nullopt
std::optional<std::string> percentDecoded(std::string_view text);

}  // namespace quillmere::text
