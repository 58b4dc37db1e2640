/*
 * Watches the whole application's events through a filter on the application object and turns
 * top-level window shows, hides, state changes and closes into two signals. The filter queues at
 * most one call to `look` at a time. `look` runs once the event loop is back, after the windows'
 * state has settled, and compares against the last answer it gave.
 */
#include "app/shell/entry/window_watch.hpp"

#include <algorithm>
#include <utility>

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace quillmere {

WindowWatch::WindowWatch(QObject* parent) : QObject(parent) {
    // A watch made before the application exists installs no filter and never signals.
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

bool WindowWatch::anyWindowOpen() {
    const auto windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](const QWidget* window) {
        const Qt::WindowType type = window->windowType();
        return window->isVisible() && type != Qt::Popup && type != Qt::ToolTip;
    });
}

bool WindowWatch::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    // `isWidgetType` is checked before the cast to `QWidget`.
    const bool window = watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow();
    // A close may still be refused, or turned into a hide: what counts is what is open once it is handled.
    if (type == QEvent::Close && window) closeSeen_ = true;
    if ((type == QEvent::Show || type == QEvent::Hide || type == QEvent::WindowStateChange ||
         type == QEvent::Close) &&
        window && !lookQueued_) {
        // One look serves a burst of events; for example, a hide and a show in one pass give a
        // single check.
        lookQueued_ = true;
        QMetaObject::invokeMethod(this, [this] { look(); }, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void WindowWatch::look() {
    lookQueued_ = false;
    // The close mark is cleared whether or not windows remain, so a later plain hide of the last
    // window does not count as a close.
    if (std::exchange(closeSeen_, false) && !anyWindowOpen()) Q_EMIT lastWindowClosed();
    const bool shown = anyWindowShown();
    // `shown_` is empty until the first look, so the first look always signals.
    if (shown_ == shown) return;
    shown_ = shown;
    Q_EMIT shownChanged(shown);
}

}  // namespace quillmere
