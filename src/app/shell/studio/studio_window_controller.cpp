/*
 * Makes the studio window lazily and keeps it for the process. The default setup registers the
 * studio's fonts, builds the window's setup for the reduce-motion answer and reads that answer
 * from the desktop.
 */
#include "app/shell/studio/studio_window_controller.hpp"

#include <QGuiApplication>
#include <QScreen>

#include "app/screens/studio/studio_look.hpp"
#include "app/screens/theme/theme.hpp"
#include "app/shell/studio/desktop_motion.hpp"
#include "app/shell/window/closing_keys.hpp"

namespace quillmere {

StudioWindowController::Setup StudioWindowController::Setup::system() {
    Setup setup;
    setup.registerFonts = [] { StudioLook::registerFonts(); };
    setup.window = [](bool reduceMotion) { return StudioWindow::applicationSetup(reduceMotion); };
    setup.reduceMotion = [] { return desktopReducesMotion(); };
    return setup;
}

StudioWindowController::StudioWindowController(Setup setup) : setup_(std::move(setup)) {}

StudioWindowController::~StudioWindowController() = default;

void StudioWindowController::show() {
    // Only the first show builds the window; later shows reuse it as it was left.
    if (!window_) {
        if (setup_.registerFonts) setup_.registerFonts();
        // Without a reduce-motion callback the answer is false; without a window callback the
        // default window setup is used.
        const bool reduceMotion = setup_.reduceMotion && setup_.reduceMotion();
        window_ = std::make_unique<StudioWindow>(setup_.window ? setup_.window(reduceMotion) : StudioWindow::Setup{});
        window_->setWindowTitle(studioWindowTitle);
        // Titled and closable only: no resizing (the size is fixed), no minimising, no maximising.
        window_->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowCloseButtonHint);
        // Always the dark palette, whatever the desktop's appearance.
        window_->setPalette(Theme::palette(Appearance::dark));
        closeOnDesktopKeys(*window_);
        // With no primary screen, the window stays where the window system places it.
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            // The window's size is its content's at this point, so centring uses that size.
            QRect placed(QPoint(), window_->size());
            placed.moveCenter(screen->availableGeometry().center());
            window_->move(placed.topLeft());
        }
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

}  // namespace quillmere
