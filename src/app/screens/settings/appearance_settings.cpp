/*
 * Builds the Appearance tab's single Accent row of two radio buttons and ties them to the
 * followMacAccent default. The constructor first shows the stored value with signals blocked, then
 * connects clicks, so only the user's choices are written back.
 */
#include "app/screens/settings/appearance_settings.hpp"

#include <QButtonGroup>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/platform/defaults.hpp"
#include "app/screens/settings/settings_content.hpp"
#include "app/screens/settings/settings_form.hpp"

namespace quillmere {

AppearanceSettings::AppearanceSettings(Defaults& defaults, QWidget* parent)
    : QWidget(parent), defaults_(defaults), indigo_(new QRadioButton(QStringLiteral("Quillmere indigo"))),
      desktop_(new QRadioButton(QStringLiteral("Follow the computer"))) {
    auto* column = formColumn(this);
    auto* section = new SettingsSection({}, SettingsText::appearanceFooter, this);
    auto* choices = new QWidget;
    choices->setAccessibleName(QStringLiteral("Accent"));
    auto* list = new QVBoxLayout(choices);
    list->setContentsMargins(0, 0, 0, 0);
    list->addWidget(indigo_);
    list->addWidget(desktop_);
    // The button group, owned by the choices widget, makes the two buttons exclusive.
    auto* group = new QButtonGroup(choices);
    group->addButton(indigo_);
    group->addButton(desktop_);
    section->addRow(QStringLiteral("Accent"), choices);
    column->addWidget(section);
    column->addStretch(1);

    {
        // The blockers silence toggled while the stored value is shown.
        const QSignalBlocker blockIndigo(indigo_);
        const QSignalBlocker blockDesktop(desktop_);
        (defaults_.followMacAccent() ? desktop_ : indigo_)->setChecked(true);
    }
    // clicked fires only on user action, so the setChecked call above writes nothing back.
    connect(indigo_, &QRadioButton::clicked, this, [this] { defaults_.setFollowMacAccent(false); });
    connect(desktop_, &QRadioButton::clicked, this, [this] { defaults_.setFollowMacAccent(true); });
}

}  // namespace quillmere
