#include "app/screens/shots/settings_shots.hpp"

#include "app/model/screen_reads.hpp"
#include "app/screens/export/printable.hpp"
#include "app/screens/shots/sample_shots.hpp"
#include "core/watch/reports/reports.hpp"

namespace quillmere {

SampleSettings::SampleSettings(const DemoSnapshot& sample, const Overview& overview)
    : defaults_(std::make_unique<Defaults>(folder_.filePath(QStringLiteral("settings.conf")))), apps_(sample.apps),
      servicesWatched_(ScreenReads::servicesWatched(overview, sample.apps)) {
    // A token is stored and one repository was found, to show the connected look beside the fields.
    connections_.hasGitHub = true;
    if (!apps_.empty()) connections_.repos[apps_.front().id] = "mossgrove/shop";
}

std::string settingsShotFile(const QString& tabTitle, bool dark) {
    return settingsShotFile(tabTitle, dark ? Appearance::dark : Appearance::light);
}

std::string settingsShotFile(const QString& tabTitle, Appearance appearance) {
    return "settings-" + tabTitle.toLower().toStdString() + "-" + appearanceName(appearance) + ".png";
}

QImage sampleReportPage(const DemoSnapshot& sample, const Calendar& calendar) {
    const Overview month = sampleOverview(sample, 30, calendar);
    return printedPage(Reports::monthly(month, sample.apps, Catalogue::bundled(), sample.now, calendar), 0, 2);
}

}  // namespace quillmere
