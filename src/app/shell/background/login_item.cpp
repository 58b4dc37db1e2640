/*
 * Manages a desktop-entry file in the user's autostart folder that starts the program at login
 * with --autostart. LoginItem holds the folder, the program path and the build folder. possible
 * refuses when the program lies inside the build folder; set writes or removes the entry, enabled
 * reads it back, and problem words a failure. The Exec line is built from the program path with
 * desktop-entry quoting and escaping. Each Background function makes a fresh LoginItem for the
 * running program and forwards one call.
 */
#include "app/shell/background/login_item.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "app/platform/application_id.hpp"

namespace quillmere {

namespace {

// Characters that make an Exec argument need quotes.
bool needsQuotes(const QString& argument) {
    // Whitespace, quotes, backslash, shell operators, '=' and '%' all force quoting.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`=%");
    for (const QChar c : argument) {
        if (reserved.contains(c)) return true;
    }
    // An empty argument also needs quotes, so it still shows up as "" on the Exec line.
    return argument.isEmpty();
}

// One Exec argument: inside double quotes '"', '`', '$' and '\' take a backslash; then, as the value of a
// desktop-entry key, each backslash is doubled, '%' (a field code otherwise) is doubled too, and line breaks and
// tabs are written as escapes.
QString execArgument(const QString& argument) {
    QString quoted = argument;
    if (needsQuotes(argument)) {
        quoted.clear();
        for (const QChar c : argument) {
            // Inside the quotes these four take a backslash: a$b becomes "a\$b", and the doubling
            // of backslashes below then writes it as "a\\$b" in the file.
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\')) {
                quoted += QLatin1Char('\\');
            }
            quoted += c;
        }
        quoted = QLatin1Char('"') + quoted + QLatin1Char('"');
    }
    // The escaping below applies to quoted and unquoted arguments alike.
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    quoted.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    quoted.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    return quoted;
}

// The entry counts as off when any trimmed line is exactly Hidden=true or
// X-GNOME-Autostart-enabled=false; spaces around '=' aren't matched.
bool switchedOff(const QByteArray& entry) {
    for (const QByteArray& raw : entry.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line == "Hidden=true" || line == "X-GNOME-Autostart-enabled=false") return true;
    }
    return false;
}

}  // namespace

// The icon is the application id; Exec is the escaped program path followed by --autostart, and
// the entry is written as enabled.
QByteArray autostartEntry(const QString& program) {
    return QByteArrayLiteral("[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=Quillmere\n"
                             "Comment=Keeps watching the services your apps use\n"
                             "Icon=") +
           applicationId().toUtf8() + QByteArrayLiteral("\nExec=") + execArgument(program).toUtf8() +
           QByteArrayLiteral(" --autostart\n"
                             "Terminal=false\n"
                             "X-GNOME-Autostart-enabled=true\n");
}

// True only for an absolute program path whose resolved form lies strictly below the resolved
// build folder; a build folder resolving to empty or "/" never counts. With build /srv/q/build,
// /srv/q/build/bin/q is inside, while /srv/q/builder/q isn't, thanks to the appended '/'.
bool insideFolder(const QString& program, const QString& buildTree) {
    // The path with its links resolved; for a file that is not there, its folder's.
    const auto resolved = [](const QString& path) {
        const QFileInfo info(path);
        QString canonical = info.canonicalFilePath();
        if (canonical.isEmpty()) {
            const QString folder = info.absoluteDir().canonicalPath();
            // For a path that doesn't exist, its folder is resolved instead and the file name
            // appended.
            if (!folder.isEmpty()) canonical = folder + QLatin1Char('/') + info.fileName();
        }
        return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
    };
    const QString folder = resolved(buildTree);
    return program.startsWith(QLatin1Char('/')) && !folder.isEmpty() && folder != QStringLiteral("/") &&
           resolved(program).startsWith(folder + QLatin1Char('/'));
}

LoginItem::LoginItem()
    : LoginItem(userAutostartFolder(), QCoreApplication::applicationFilePath(),
                QStringLiteral(QUILLMERE_BUILD_TREE)) {}

LoginItem::LoginItem(QString autostartFolder, QString program, QString buildTree)
    : folder_(std::move(autostartFolder)), program_(std::move(program)), buildTree_(std::move(buildTree)) {}

// With no build folder known, opening at login is always possible.
bool LoginItem::possible() const { return buildTree_.isEmpty() || !insideFolder(program_, buildTree_); }

QString LoginItem::userAutostartFolder() {
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    const QString base = QDir::isAbsolutePath(config) ? config : QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/autostart");
}

QString LoginItem::entryPath() const {
    return folder_ + QLatin1Char('/') + applicationId() + QStringLiteral(".desktop");
}

bool LoginItem::set(bool on) const {
    // Turning off succeeds when there is no file or it is removed; nothing else is checked.
    if (!on) return !QFileInfo::exists(entryPath()) || QFile::remove(entryPath());
    // Turning on fails straight away when the program runs from its build folder.
    if (!possible()) return false;
    if (!QDir().mkpath(folder_)) return false;
    // QSaveFile writes to a temporary file and replaces the entry only on commit, so a failed
    // write leaves an earlier entry untouched; a short write is cancelled.
    QSaveFile file(entryPath());
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QByteArray entry = autostartEntry(program_);
    if (file.write(entry) != entry.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// Words the failure of set(on): the build-folder case first, then a failed write or a failed
// removal naming the folder.
QString LoginItem::problem(bool on) const {
    if (on && !possible()) {
        return QStringLiteral("Only an installed copy of Quillmere can open at login; this one runs from the folder "
                              "it was built in.");
    }
    if (on) return QStringLiteral("Its autostart entry couldn't be written in %1.").arg(folder_);
    return QStringLiteral("Its autostart entry in %1 couldn't be removed.").arg(folder_);
}

// A missing or unreadable file reads as off, as does one that is switched off.
bool LoginItem::enabled() const {
    QFile file(entryPath());
    if (!file.open(QIODevice::ReadOnly)) return false;
    return !switchedOff(file.readAll());
}

namespace Background {

// A fresh LoginItem for the running program on each call; nothing is kept between calls.
bool setLogin(bool on) { return LoginItem().set(on); }

bool loginEnabled() { return LoginItem().enabled(); }

bool loginPossible() { return LoginItem().possible(); }

QString loginProblem(bool on) { return LoginItem().problem(on); }

}  // namespace Background

}  // namespace quillmere
