/*
 * Wraps a QComboBox whose items carry an int as their data. It shows a choice by that value and
 * reports the value of each item the user picks.
 */
#include "app/screens/settings/choice_picker.hpp"

#include <QSignalBlocker>

namespace quillmere {

QComboBox* choicePicker(const QString& name, const std::vector<SettingChoice>& choices) {
    auto* picker = new QComboBox;
    picker->setAccessibleName(name);
    for (const SettingChoice& choice : choices) picker->addItem(choice.label, choice.value);
    return picker;
}

void showChoice(QComboBox& picker, int value) {
    const QSignalBlocker block(&picker);
    // findData gives -1 for a value no item holds, and index -1 leaves nothing chosen; the blocker
    // keeps currentIndexChanged quiet.
    picker.setCurrentIndex(picker.findData(value));
}

void onChosen(QComboBox& picker, QObject* context, std::function<void(int)> chosen) {
    // activated fires only when the user picks an item. The picker is captured by reference, and
    // the connection ends when the picker or `context` is destroyed.
    QObject::connect(&picker, &QComboBox::activated, context,
                     [&picker, chosen = std::move(chosen)](int index) { chosen(picker.itemData(index).toInt()); });
}

}  // namespace quillmere
