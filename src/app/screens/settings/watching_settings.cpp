#include "app/screens/settings/watching_settings.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/platform/defaults.hpp"
#include "app/screens/pieces/text_pieces.hpp"
#include "app/screens/settings/choice_picker.hpp"
#include "app/screens/settings/settings_content.hpp"
#include "app/screens/settings/settings_form.hpp"
#include "app/screens/settings/settings_model.hpp"

namespace quillmere {

WatchingSettings::WatchingSettings(SettingsModel& model, QWidget* parent)
    : QWidget(parent), model_(model), menuBar_(new QCheckBox(QStringLiteral("Keep watching from the menu bar"))),
      login_(new QCheckBox(QStringLiteral("Open at login"))),
      status_(choicePicker(QStringLiteral("Status pages"), statusChoices())),
      releases_(choicePicker(QStringLiteral("Releases and changelogs"), releasesChoices())) {
    auto* column = formColumn(this);
    auto* running = new SettingsSection({}, {}, this);
    running->addWide(menuBar_, Qt::AlignLeft);
    running->addWide(login_, Qt::AlignLeft);
    column->addWidget(running);

    auto* often = new SettingsSection({}, SettingsText::watchingFooter, this);
    often->addRow(QStringLiteral("Status pages"), status_);
    often->addRow(QStringLiteral("Releases and changelogs"), releases_);
    auto* daily = plainLabel(nullptr, Theme::font(Theme::Font::body), Theme::Colour::secondary);
    daily->setText(QStringLiteral("Once a day"));
    often->addRow(QStringLiteral("Domains and certificates"), daily);
    column->addWidget(often);
    column->addStretch(1);

    {
        const QSignalBlocker blockMenuBar(menuBar_);
        const QSignalBlocker blockLogin(login_);
        menuBar_->setChecked(model_.defaults().menuBar());
        login_->setChecked(model_.loginEnabled());
    }
    showChoice(*status_, model_.defaults().statusEvery());
    showChoice(*releases_, model_.defaults().releasesEvery());

    connect(menuBar_, &QCheckBox::clicked, this, [this](bool on) { model_.defaults().setMenuBar(on); });
    connect(login_, &QCheckBox::clicked, this, [this](bool on) {
        model_.setLogin(on);
        const QSignalBlocker block(login_);
        login_->setChecked(model_.loginEnabled());
    });
    onChosen(*status_, this, [this](int seconds) { model_.defaults().setStatusEvery(seconds); });
    onChosen(*releases_, this, [this](int seconds) { model_.defaults().setReleasesEvery(seconds); });
}

}  // namespace quillmere
