#pragma once

#include <map>
#include <string>

#include <QWidget>

class QLabel;

namespace quillmere {

class SettingsModel;
class SettingsSection;

// The "General" tab: how many apps and services are watched, the service list in use, and a "Stop Watching"
// button for each app, which asks first.
class GeneralSettings : public QWidget {
public:
    GeneralSettings(SettingsModel& model, QWidget* parent = nullptr);

    // Reads the model again.
    void refresh();

private:
    // Asks before the app stops being watched; nothing changes unless the user confirms.
    void askToStop(const std::string& id);

    SettingsModel& model_;
    QLabel* apps_;
    QLabel* services_;
    QLabel* serviceList_;
    SettingsSection* watched_;
    // The "Stop Watching" row of each app by id, kept from one refresh to the next so focus stays where it is.
    std::map<std::string, QWidget*> rows_;
};

}  // namespace quillmere
