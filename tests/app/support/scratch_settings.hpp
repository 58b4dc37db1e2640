#pragma once

#include <QSettings>
#include <QString>
#include <QTemporaryDir>

namespace quillmere::testing {

// A settings file in a fresh folder of its own, removed with the fixture. `raw()` writes values the way another
// program (or an older version) might, behind the typed facade's back.
class ScratchSettings {
public:
    QString path() const { return folder_.filePath(QStringLiteral("settings.conf")); }

    QSettings raw() const { return QSettings(path(), QSettings::IniFormat); }

private:
    QTemporaryDir folder_;
};

}  // namespace quillmere::testing
