#include "app/shell/entry/window_watch.hpp"

#include <algorithm>

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace quillmere {

WindowWatch::WindowWatch(QObject* parent) : QObject(parent) {
    if (qApp != nullptr) qApp->installEventFilter(this);
}

WindowWatch::~WindowWatch() {
    if (qApp != nullptr) qApp->removeEventFilter(this);
}

bool WindowWatch::anyWindowShown() {
    const auto windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(),
                       [](const QWidget* window) { return window->isVisible() && !window->isMinimized(); });
}

bool WindowWatch::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if ((type == QEvent::Show || type == QEvent::Hide || type == QEvent::WindowStateChange) &&
        watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow() && !lookQueued_) {
        lookQueued_ = true;
        QMetaObject::invokeMethod(this, [this] { look(); }, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void WindowWatch::look() {
    lookQueued_ = false;
    const bool shown = anyWindowShown();
    if (shown_ == shown) return;
    shown_ = shown;
    Q_EMIT shownChanged(shown);
}

}  // namespace quillmere
