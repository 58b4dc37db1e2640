#pragma once

// The studio window's one owner for the process: it makes the window on the first show(), with the studio's fonts
// registered first, and keeps it. Closing the window only hides it; a later show() raises and activates the same
// window, whose pieces have long arrived. The window is titled "More from ferncastle", has the size of its
// content and cannot be resized or minimised, and opens centred on the screen. The desktop's title bar stays (it
// shows the title); the window can also be moved by dragging its background.

#include <functional>
#include <memory>

#include "app/screens/studio/studio_window.hpp"

namespace quillmere {

class StudioWindowController {
public:
    struct Setup {
        // Registers the studio's fonts for the process.
        std::function<void()> registerFonts;
        // The window's list, clock, browser and icons, for the desktop's reduce-motion setting.
        std::function<StudioWindow::Setup(bool reduceMotion)> window;
        // Whether the desktop asks for less motion; read when the window is made.
        std::function<bool()> reduceMotion;

        // The application's resources, the desktop's browser and its animation setting.
        static Setup system();
    };

    explicit StudioWindowController(Setup setup = Setup::system());
    ~StudioWindowController();

    void show();

    // The window once made; none before the first show().
    StudioWindow* window() const { return window_.get(); }

private:
    Setup setup_;
    std::unique_ptr<StudioWindow> window_;
};

inline const QString studioWindowTitle = QStringLiteral("More from ferncastle");

}  // namespace quillmere
