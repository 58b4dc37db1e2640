#include "app/shell/window/main_window.hpp"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

#include "app/platform/defaults.hpp"

namespace quillmere {

namespace {

QString geometryName() { return QStringLiteral("Quillmere main window"); }

}  // namespace

MainWindow::MainWindow(Defaults* remember, QWidget* parent) : QMainWindow(parent), remember_(remember) {
    setWindowTitle(QStringLiteral("Quillmere"));
    setMinimumSize(minimumWidth, minimumHeight);
    resize(firstWidth, firstHeight);
    if (remember_) {
        if (const auto saved = remember_->windowGeometry(geometryName())) restoreGeometry(*saved);
    }
    centre();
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
