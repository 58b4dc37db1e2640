#pragma once

// What `make shots` draws of the tray panel: the panel over a sample state at the sample's moment, as the tray
// shows it for the same model, quiet hours off.
//
//     "tray-panel-light.png", "tray-panel-status-failing-dark.png", ...

#include <optional>
#include <string>
#include <vector>

#include <QImage>

#include "app/model/banner.hpp"
#include "app/screens/theme/appearance.hpp"
#include "app/screens/tray_panel/panel_content.hpp"
#include "core/model/calendar.hpp"
#include "core/watch/overview/overview.hpp"
#include "core/watch/overview/strip_day.hpp"
#include "core/watch/sample/demo_snapshot.hpp"

namespace quillmere {

struct PanelShot {
    PanelContent content;
    // The days of the one app the panel shows a strip of; none when it shows no strip.
    std::vector<StripDay> strip;
};

// The days the panel's strip shows, as the tray has it.
inline constexpr int panelShotDays = 8;

// The panel's content for a sample state under `banner`, built from the same reads the tray makes of the model.
PanelShot samplePanel(const DemoSnapshot& sample, const Overview& overview, const Calendar& calendar,
                      const std::optional<Banner>& banner);

// The panel drawn in an appearance, as large as its content makes it.
QImage panelPicture(const PanelShot& shot, Appearance appearance);

}  // namespace quillmere
