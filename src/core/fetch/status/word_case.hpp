#pragma once

#include <string>
#include <string_view>

namespace quillmere::StatusParser {

// Each word (a run of characters between spaces, tabs and line ends) with its first character in
// upper case and the rest in lower case; the separators stay as they were:
//   "in progress" -> "In Progress",  "RESOLVED" -> "Resolved",  "SERVICE_OUTAGE" -> "Service_outage"
std::string capitalizedWords(std::string_view text);

}  // namespace quillmere::StatusParser
