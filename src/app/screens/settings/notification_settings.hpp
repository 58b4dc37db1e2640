#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;

namespace quillmere {

class Defaults;

// The "Notifications" tab: quiet hours, and while they are on the hours they run from and until. Turning them off
// hides the hours and keeps what is stored.
class NotificationSettings : public QWidget {
public:
    explicit NotificationSettings(Defaults& defaults, QWidget* parent = nullptr);

private:
    void showHours(bool shown);

    Defaults& defaults_;
    QCheckBox* quiet_;
    QComboBox* from_;
    QComboBox* to_;
    QWidget* fromRow_;
    QWidget* toRow_;
};

}  // namespace quillmere
