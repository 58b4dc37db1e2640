/*
 * Binds the quiet-hours box and the from and until hour pickers to the stored defaults. The
 * constructor builds the form, shows the stored values, and only then connects the handlers, so
 * showing them writes nothing back.
 */
#include "app/screens/settings/notification_settings.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/platform/defaults.hpp"
#include "app/screens/settings/choice_picker.hpp"
#include "app/screens/settings/settings_content.hpp"
#include "app/screens/settings/settings_form.hpp"

namespace quillmere {

NotificationSettings::NotificationSettings(Defaults& defaults, QWidget* parent)
    : QWidget(parent), defaults_(defaults), quiet_(new QCheckBox(QStringLiteral("Quiet hours"))),
      from_(choicePicker(QStringLiteral("From"), hourChoices())),
      to_(choicePicker(QStringLiteral("Until"), hourChoices())) {
    auto* column = formColumn(this);
    auto* section = new SettingsSection({}, SettingsText::notificationsFooter, this);
    section->addWide(quiet_, Qt::AlignLeft);
    fromRow_ = section->addRow(QStringLiteral("From"), from_);
    toRow_ = section->addRow(QStringLiteral("Until"), to_);
    column->addWidget(section);
    column->addStretch(1);

    // With nothing stored, quiet hours count as on.
    const bool quiet = defaults_.quietHours().value_or(true);
    {
        // The box's signals are blocked while the stored state is put in, so nothing reacts to it
        // as a change.
        const QSignalBlocker block(quiet_);
        quiet_->setChecked(quiet);
    }
    showChoice(*from_, defaults_.quietFrom());
    showChoice(*to_, defaults_.quietTo());
    // The hour rows show only while quiet hours are on.
    showHours(quiet);

    // clicked is emitted only for the user's own clicks, not for setChecked.
    connect(quiet_, &QCheckBox::clicked, this, [this](bool on) {
        defaults_.setQuietHours(on);
        showHours(on);
    });
    onChosen(*from_, this, [this](int hour) { defaults_.setQuietFrom(hour); });
    onChosen(*to_, this, [this](int hour) { defaults_.setQuietTo(hour); });
}

void NotificationSettings::showHours(bool shown) {
    fromRow_->setVisible(shown);
    toRow_->setVisible(shown);
}

}  // namespace quillmere
