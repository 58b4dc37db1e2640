#include "app/screens/settings/watching_settings.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/platform/defaults.hpp"
#include "app/platform/qt_text.hpp"
#include "app/screens/pieces/text_pieces.hpp"
#include "app/screens/settings/choice_picker.hpp"
#include "app/screens/settings/settings_content.hpp"
#include "app/screens/settings/settings_form.hpp"
#include "app/screens/settings/settings_model.hpp"

namespace quillmere {

std::optional<std::string> loginLine(bool asked, bool now, const std::optional<std::string>& problem) {
    if (asked == now) return std::nullopt;
    std::string line = asked ? "Quillmere couldn't be set to open at login." : "Quillmere still opens at login.";
    if (problem && !problem->empty()) return line + " " + *problem;
    return line + " The desktop's own autostart settings keep it " + (now ? "on." : "off.");
}

WatchingSettings::WatchingSettings(SettingsModel& model, QWidget* parent)
    : QWidget(parent), model_(model), menuBar_(new QCheckBox(QStringLiteral("Keep watching from the tray"))),
      login_(new QCheckBox(QStringLiteral("Open at login"))),
      loginProblem_(plainLabel(nullptr, Theme::font(Theme::Font::small), Theme::Colour::amberText)),
      status_(choicePicker(QStringLiteral("Status pages"), statusChoices())),
      releases_(choicePicker(QStringLiteral("Releases and changelogs"), releasesChoices())) {
    auto* column = formColumn(this);
    auto* running = new SettingsSection({}, {}, this);
    running->addWide(menuBar_, Qt::AlignLeft);
    running->addWide(login_, Qt::AlignLeft);
    loginProblem_->setWordWrap(true);
    loginProblem_->setObjectName(QStringLiteral("loginProblem"));
    running->addWide(loginProblem_);
    loginProblem_->hide();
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
    // The background question and the tray write the same setting while the window is open.
    connect(&model_.defaults(), &Defaults::changed, this, [this](const QString& key) {
        if (key != DefaultsKey::menuBar) return;
        const QSignalBlocker block(menuBar_);
        menuBar_->setChecked(model_.defaults().menuBar());
    });
    connect(login_, &QCheckBox::clicked, this, [this](bool on) {
        const auto problem = model_.setLogin(on);
        const bool now = model_.loginEnabled();
        {
            const QSignalBlocker block(login_);
            login_->setChecked(now);
        }
        const auto line = loginLine(on, now, problem);
        loginProblem_->setText(line ? qt(*line) : QString());
        loginProblem_->setVisible(line.has_value());
    });
    onChosen(*status_, this, [this](int seconds) { model_.defaults().setStatusEvery(seconds); });
    onChosen(*releases_, this, [this](int seconds) { model_.defaults().setReleasesEvery(seconds); });
}

}  // namespace quillmere
