#pragma once

// The studio window opens product pages and the studio's site in the browser only when they are http or https
// addresses with a host, as every other link of the application; anything else that parses as a URL (a file,
// a script, another program's scheme) is not opened and leaves a line in the log.

#include <optional>
#include <string_view>

#include <QUrl>

namespace quillmere {

// The address as a URL to hand to the browser, or none when it is not an http or https address with a host.
std::optional<QUrl> browserAddress(std::string_view address);

// The host of an address ("ferncastle.example"), empty when it names none.
QString hostOf(std::string_view address);

}  // namespace quillmere
