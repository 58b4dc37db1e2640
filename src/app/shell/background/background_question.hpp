#pragma once

#include <functional>

#include <QDialog>

namespace quillmere {

class Defaults;

// The one-time question that offers to keep watching from the tray and to open at login. Either answer records
// that it was asked, sets "menuBar" and switches the login item, then closes the sheet. A login item that cannot
// be switched is not shown as an error: the answer stands.
class BackgroundQuestion : public QDialog {
    Q_OBJECT

public:
    // `setLogin` switches the login item (on or off) and says whether that worked. On a desktop without a tray
    // the question also says what keeping watch means there: the login item and notifications, but closing the
    // window quits. Where this program cannot open at login (it runs from its build folder) the question says
    // so, and keeping watch leaves the login item alone.
    BackgroundQuestion(Defaults& defaults, std::function<bool(bool)> setLogin, bool trayAvailable, bool loginPossible,
                       QWidget* parent = nullptr);

    // The two answers, as the buttons give them.
    void watchOnlyWhileOpen();
    void menuBarAndOpenAtLogin();

private:
    void answer(bool keepWatching);

    Defaults& defaults_;
    std::function<bool(bool)> setLogin_;
    bool loginPossible_;
};

}  // namespace quillmere
