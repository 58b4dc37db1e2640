#pragma once

// Which outside addresses the screens show as links and hand to the browser: only web pages, never a local file,
// a script or another program's scheme, whatever a vendor's feed or a stored record says.
//
//     "https://example.com/notes"   -> true
//     "http://example.com"          -> true
//     "https:///notes", "file:///etc/passwd", "javascript:alert(1)", "mailto:a@b.c" -> false

class QUrl;

namespace quillmere {

// True for a valid http or https address with a host.
bool isOpenableWebAddress(const QUrl& address);

}  // namespace quillmere
