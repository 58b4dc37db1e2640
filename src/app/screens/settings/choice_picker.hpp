#pragma once

// A drop-down of fixed choices, each carrying the number it stands for. Only the user's own choice is reported,
// so showing a stored value writes nothing back.

#include <functional>
#include <vector>

#include <QComboBox>

#include "app/screens/settings/settings_content.hpp"

namespace quillmere {

QComboBox* choicePicker(const QString& name, const std::vector<SettingChoice>& choices);

// Shows the choice holding `value`; a value no choice holds shows nothing chosen.
void showChoice(QComboBox& picker, int value);

// Calls `chosen` with the number of each choice the user makes.
void onChosen(QComboBox& picker, QObject* context, std::function<void(int)> chosen);

}  // namespace quillmere
