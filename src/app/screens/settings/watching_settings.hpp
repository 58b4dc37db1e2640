#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;

namespace quillmere {

class SettingsModel;

// The "Watching" tab: the tray item, opening at login, and how often status pages and release feeds may be read.
// Whether the application opens at login is read once, when the tab is made.
class WatchingSettings : public QWidget {
public:
    WatchingSettings(SettingsModel& model, QWidget* parent = nullptr);

private:
    SettingsModel& model_;
    QCheckBox* menuBar_;
    QCheckBox* login_;
    QComboBox* status_;
    QComboBox* releases_;
};

}  // namespace quillmere
