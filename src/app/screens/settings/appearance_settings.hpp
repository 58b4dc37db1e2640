#pragma once

#include <QWidget>

class QRadioButton;

namespace quillmere {

class Defaults;

// The "Appearance" tab: the accent, Quillmere's indigo or the desktop's own accent colour.
class AppearanceSettings : public QWidget {
public:
    explicit AppearanceSettings(Defaults& defaults, QWidget* parent = nullptr);

private:
    Defaults& defaults_;
    QRadioButton* indigo_;
    QRadioButton* desktop_;
};

}  // namespace quillmere
