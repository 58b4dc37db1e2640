/*
 * Sets up the settings window for shots. SampleSettings answers the window's model calls from the
 * sample, keeping its settings in a temporary folder. saveSampleToken then drives the Connections
 * tab through its widgets, as a user would. The rest names the settings files and renders the
 * monthly report's first page.
 */
#include "app/screens/shots/settings_shots.hpp"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "app/model/screen_reads.hpp"
#include "app/screens/export/printable.hpp"
#include "app/screens/settings/settings_view.hpp"
#include "app/screens/shots/sample_shots.hpp"
#include "core/watch/reports/reports.hpp"

namespace quillmere {

// folder_ is declared before defaults_, so the temporary folder exists when the settings file path
// inside it is taken.
SampleSettings::SampleSettings(const DemoSnapshot& sample, const Overview& overview)
    : defaults_(std::make_unique<Defaults>(folder_.filePath(QStringLiteral("settings.conf")))), apps_(sample.apps),
      servicesWatched_(ScreenReads::servicesWatched(overview, sample.apps)) {
    // No token yet, so that one can be typed and saved; the repository its first app's folder names is known.
    connections_.hasGitHub = false;
    if (!apps_.empty()) connections_.repos[apps_.front().id] = "mossgrove/shop";
}

bool saveSampleToken(SettingsView& view) {
    QTabWidget* tabs = view.tabs();
    for (int index = 0; index < tabs->count(); ++index)
        if (tabs->tabText(index) == QStringLiteral("Connections")) tabs->setCurrentIndex(index);
    // Lets the tab switch take effect before currentWidget is read.
    QApplication::processEvents();
    QWidget* connections = tabs->currentWidget();
    QLineEdit* token = nullptr;
    // If several fields share that accessible name, the last one found is used.
    for (QLineEdit* field : connections->findChildren<QLineEdit*>())
        if (field->accessibleName() == QStringLiteral("GitHub token")) token = field;
    if (token == nullptr) return false;
    token->setText(QStringLiteral("github_pat_sample"));
    // The Save of the section the token was typed in: the one enabled by the typing.
    for (QPushButton* save : connections->findChildren<QPushButton*>()) {
        if (save->text() != QStringLiteral("Save") || !save->isEnabled()) continue;
        save->click();
        // Two passes, so events posted while the first one runs are handled before the function
        // returns.
        QApplication::processEvents();
        QApplication::processEvents();
        return true;
    }
    return false;
}

std::string settingsShotFile(const QString& tabTitle, bool dark) {
    return settingsShotFile(tabTitle, dark ? Appearance::dark : Appearance::light);
}

std::string settingsShotFile(const QString& tabTitle, Appearance appearance) {
    return "settings-" + tabTitle.toLower().toStdString() + "-" + appearanceName(appearance) + ".png";
}

QImage sampleReportPage(const DemoSnapshot& sample, const Calendar& calendar) {
    // A fresh 30-day overview, not the eight-day one the screens use; printedPage is given page 0
    // at scale 2.
    const Overview month = sampleOverview(sample, 30, calendar);
    return printedPage(Reports::monthly(month, sample.apps, Catalogue::bundled(), sample.now, calendar), 0, 2);
}

}  // namespace quillmere
