#pragma once

#include <functional>

#include <QDialog>
#include <QString>

namespace quillmere {

class Defaults;

// What the question offers on this desktop: only what can be done. With a tray and a login item, both; with one
// of them, that one, and a note on the other; with neither, no way to keep watching, only the reasons.
struct BackgroundOffer {
    QString body;
    // The keep-watching answer's title; empty when nothing can keep watching.
    QString keepWatching;
    QString noTrayNote;
    QString notInstalledNote;
};
BackgroundOffer backgroundOffer(bool trayAvailable, bool loginPossible);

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
