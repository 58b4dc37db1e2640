#pragma once

// The keys that close a window of its own on the desktop: Escape, and the desktop's close key (Ctrl+W), as they
// close dialogs everywhere. For the windows that are not the main window and hold nothing to lose by closing.

class QWidget;

namespace quillmere {

// Escape and the close key, pressed anywhere in `window`, close it.
void closeOnDesktopKeys(QWidget& window);

}  // namespace quillmere
