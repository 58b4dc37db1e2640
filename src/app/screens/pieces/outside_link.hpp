#pragma once

// Which outside addresses the screens show as links and hand to the browser: only web pages, never a local file,
// a script or another program's scheme, whatever a vendor's feed or a stored record says.
//
//     "https://example.com/notes"   -> true
//     "http://example.com"          -> true
//     "https:///notes", "file:///etc/passwd", "javascript:alert(1)", "mailto:a@b.c" -> false

#include <functional>
#include <optional>

#include "app/model/banner.hpp"

class QUrl;

namespace quillmere {

// True for a valid http or https address with a host.
bool isOpenableWebAddress(const QUrl& address);

// Hands an openable web address to `open`, which says whether a browser started; when none did, hands `say` the
// banner that tells so (browserFailure). Every link of the screens and windows opens through here.
void openWebPage(const std::function<bool(const QUrl&)>& open, const QUrl& page,
                 const std::function<void(std::optional<Banner>)>& say);

}  // namespace quillmere
