#pragma once

#include <optional>

#include <QObject>

namespace quillmere {

// Tells whether any of the application's windows is on screen (shown and not minimised). It looks again after
// every show, hide or change of state of a top-level window, once control is back in the event loop, and says
// so only when the answer changed. It also tells when a window was closed and none is left open, whichever
// window that was.
class WindowWatch : public QObject {
    Q_OBJECT

public:
    explicit WindowWatch(QObject* parent = nullptr);
    ~WindowWatch() override;

    // Whether a top-level window is shown and not minimised now.
    static bool anyWindowShown();
    // Whether a top-level window is open, minimised or not (popups and tooltips are not windows here).
    static bool anyWindowOpen();

Q_SIGNALS:
    void shownChanged(bool shown);
    // A window was closed and no window is open any more.
    void lastWindowClosed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void look();

    bool lookQueued_ = false;
    bool closeSeen_ = false;
    std::optional<bool> shown_;
};

}  // namespace quillmere
