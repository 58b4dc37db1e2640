#include "app/shell/window/main_window.hpp"

#include <algorithm>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

#include "app/platform/defaults.hpp"

namespace quillmere {

namespace {

QString geometryName() { return QStringLiteral("Quillmere main window"); }

// Whether any part of the frame lies on one of the screens there are now.
bool onAScreen(const QRect& frame) {
    const auto screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(),
                       [&frame](const QScreen* screen) { return screen->availableGeometry().intersects(frame); });
}

}  // namespace

MainWindow::MainWindow(Defaults* remember, QWidget* parent) : QMainWindow(parent), remember_(remember) {
    setWindowTitle(QStringLiteral("Quillmere"));
    setMinimumSize(minimumWidth, minimumHeight);
    resize(firstWidth, firstHeight);
    bool placed = false;
    if (remember_) {
        if (const auto saved = remember_->windowGeometry(geometryName())) placed = restoreGeometry(*saved);
    }
    // The remembered place is kept; a window with none, or with one on a screen no longer there, is centred.
    if (!placed || !onAScreen(frameGeometry())) centre();
}

void MainWindow::centre() {
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void MainWindow::bringToFront() {
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (remember_) {
        remember_->setWindowGeometry(geometryName(), saveGeometry());
        remember_->sync();
    }
    QMainWindow::closeEvent(event);
    if (event->isAccepted()) Q_EMIT closed();
}

}  // namespace quillmere
