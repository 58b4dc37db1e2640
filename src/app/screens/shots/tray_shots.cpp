/*
 * Builds the tray panel's content from a sample and overview through the same panelContent the
 * tray uses. It then lays the panel out off-screen in a chosen appearance and grabs it as an
 * image. samplePanel supplies what panelPicture draws.
 */
#include "app/screens/shots/tray_shots.hpp"

#include <QApplication>

#include "app/model/screen_reads.hpp"
#include "app/screens/shots/sample_shots.hpp"
#include "app/screens/theme/theme.hpp"
#include "app/screens/tray_panel/menu_bar_panel.hpp"
#include "core/model/catalogue/catalogue.hpp"

namespace quillmere {

PanelShot samplePanel(const DemoSnapshot& sample, const Overview& overview, const Calendar& calendar,
                      const std::optional<Banner>& banner) {
    PanelInput input;
    input.needs = ScreenReads::needs(overview);
    input.apps = sample.apps;
    input.overview = overview;
    input.catalogue = &Catalogue::bundled();
    input.banner = banner;
    input.demoNow = sample.now;
    input.servicesWatched = ScreenReads::servicesWatched(overview, sample.apps);
    PanelShot shot;
    shot.content = panelContent(input, sample.now, calendar, QuietHours{false});
    // Only when the content names a strip app is a panelShotDays strip read for it; otherwise the
    // strip stays empty.
    if (shot.content.stripApp)
        shot.strip = sampleStrip(sample, overview, calendar, *shot.content.stripApp, panelShotDays);
    return shot;
}

QImage panelPicture(const PanelShot& shot, Appearance appearance) {
    MenuBarPanel panel;
    panel.setPalette(Theme::palette(appearance));
    // Fills the background from the theme palette so the grabbed image carries the appearance's
    // window colour.
    panel.setAutoFillBackground(true);
    panel.setContent(shot.content, shot.strip);
    panel.show();
    // Twice: once for the layouts, once for what they moved.
    QApplication::processEvents();
    QApplication::processEvents();
    // Runs after the layouts have settled, so the grab is sized to the laid-out content.
    panel.adjustSize();
    return panel.grab().toImage();
}

}  // namespace quillmere
