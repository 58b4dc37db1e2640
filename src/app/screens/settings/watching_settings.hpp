#pragma once

#include <optional>
#include <string>

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;

namespace quillmere {

class SettingsModel;

// The line under "Open at login" after the user asked for `asked` and the desktop now says `now`: none when it
// took, else what did not happen and why (`problem`, or the desktop's own settings when there is none).
std::optional<std::string> loginLine(bool asked, bool now, const std::optional<std::string>& problem);

// The "Watching" tab: the tray item, opening at login, and how often status pages and release feeds may be read.
// Whether the application opens at login is read once, when the tab is made; "Keep watching from the tray"
// follows the setting wherever it is written.
class WatchingSettings : public QWidget {
public:
    WatchingSettings(SettingsModel& model, QWidget* parent = nullptr);

private:
    SettingsModel& model_;
    QCheckBox* menuBar_;
    QCheckBox* login_;
    // Why the last switch of "Open at login" did not take; hidden when it did.
    QLabel* loginProblem_;
    QComboBox* status_;
    QComboBox* releases_;
};

}  // namespace quillmere
