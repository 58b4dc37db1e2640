#pragma once

#include <string_view>

namespace quillmere {

// Ends the process at once with "Fatal error: <message>" on standard error. Only for the few failures
// the program cannot run without: a missing or undecodable built-in catalogue, a built-in signing key
// that does not decode.
[[noreturn]] void stopProgram(std::string_view message);

}  // namespace quillmere
