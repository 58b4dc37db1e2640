#pragma once

#include <QByteArray>
#include <QString>

namespace quillmere {

// Opening the application at login: an autostart entry in the desktop's autostart folder
// ($XDG_CONFIG_HOME/autostart, else ~/.config/autostart) named after the application id, whose command starts
// the program with "--autostart" so that it knows it was opened at login.
class LoginItem {
public:
    // The user's autostart folder and this program, which may not be opened at login from the build tree it was
    // built in.
    LoginItem();
    // A folder and a program of the caller's choosing; tests use a scratch folder. A program inside `buildTree`
    // (when given) is refused, since a rebuild or a clean would leave the entry pointing at nothing.
    LoginItem(QString autostartFolder, QString program, QString buildTree = {});

    // "$XDG_CONFIG_HOME/autostart" when that variable holds an absolute path, else "$HOME/.config/autostart".
    static QString userAutostartFolder();

    QString entryPath() const;

    // Whether an entry may be written: the program is not the one in its build tree.
    bool possible() const;

    // Writes (on) or removes (off) the entry; true when the folder now says what was asked. Failures are
    // values: nothing is thrown and nothing half-written is left behind. Turning it on where it is not
    // `possible()` writes nothing and is false.
    bool set(bool on) const;

    // Why `set(on)` did not take, as a sentence for the settings window: the program runs from its build tree, or
    // the autostart folder could not be written.
    QString problem(bool on) const;

    // Whether the entry is there and not switched off by the desktop's own autostart settings
    // ("Hidden=true" or "X-GNOME-Autostart-enabled=false").
    bool enabled() const;

private:
    QString folder_;
    QString program_;
    QString buildTree_;
};

// Whether `program` lies inside the folder `buildTree` (both absolute; links and "." or ".." resolved as far as
// the files exist).
bool insideFolder(const QString& program, const QString& buildTree);

// The autostart entry that starts `program` with "--autostart". The program's path is quoted and escaped as
// desktop entries require, so any path starts exactly that program.
QByteArray autostartEntry(const QString& program);

// Registers (on) or unregisters (off) this program as opened at login; true when that succeeded.
namespace Background {
bool setLogin(bool on);
bool loginEnabled();
// False while this program runs from the folder it was built in: only an installed copy opens at login.
bool loginPossible();
// Why switching this program's login item on (or off) did not take (see LoginItem::problem).
QString loginProblem(bool on);
}  // namespace Background

}  // namespace quillmere
