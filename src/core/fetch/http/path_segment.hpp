#pragma once

#include <string>
#include <string_view>

namespace quillmere {

// A text written as exactly one segment of an address's path: every byte except ASCII letters, digits, "-", ".",
// "_" and "~" becomes "%" and two upper-case hex digits, so "/", "?", "#", "%" and spaces cannot end the segment
// or the path.
//     "inc/1 2?x" -> "inc%2F1%202%3Fx"     "café" -> "caf%C3%A9"
// The segments "." and ".." are left as they are: callers that take a segment from outside refuse them.
std::string percentEncodedSegment(std::string_view text);

}  // namespace quillmere
