#pragma once

#include <string>

#include "app/model/banner.hpp"

namespace quillmere {

// The banner that tells a web page could not be opened because no web browser could be started; it stays until
// the user dismisses it, so a pass does not take it away before it is read.
//   browserFailure("https://quillmere.app/help")
//     -> "Quillmere couldn't open https://quillmere.app/help: no web browser could be started."
Banner browserFailure(const std::string& address);

}  // namespace quillmere
