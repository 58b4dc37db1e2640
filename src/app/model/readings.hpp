#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QObject>

#include "app/model/model_changes.hpp"
#include "app/model/navigation.hpp"
#include "app/model/watch_session.hpp"
#include "core/model/date.hpp"
#include "core/model/stack/side_signal.hpp"
#include "core/stack/summaries/on_device_model.hpp"
#include "core/watch/overview/change_group.hpp"
#include "core/watch/overview/overview.hpp"
#include "core/watch/overview/overview_builder.hpp"
#include "core/watch/overview/strip_day.hpp"
#include "core/watch/state/watched_app.hpp"

namespace quillmere {

// What the screens read of the watching: the overview and the side signals built from the session's engine, the
// moment of the last pass, the on-device summaries, and the small reads made of them. It rebuilds them on the
// session's executor and tells what changed through `changed`.
class Readings : public QObject {
    Q_OBJECT

public:
    Readings(WatchSession& session, Navigation& navigation, std::shared_ptr<const OnDeviceModel> onDevice,
             std::function<void(ModelChanges)> changed, QObject* parent = nullptr);

    // The overview the screens show; none until the saved state is read. One built well before the present moment
    // (the computer slept and the sleep is not noticed yet, or no pass ran for a while) is read again as of the
    // present moment: what is known of the apps and all that follows from it, its judgements kept. The screens are
    // told when it is, and a wake banner comes down when something read as it was built is not read now. The clock
    // is looked at every second for it, so that a page left open follows too.
    const std::optional<Overview>& view() const;
    // The side signals the history screen lists.
    const std::vector<SideSignal>& observations() const { return observations_; }
    // When the last pass ended; the sample's moment while sample data is shown.
    std::optional<Date> lastTick() const;
    // On-device summaries by change-group id.
    const std::map<std::string, std::string>& summaries() const { return summaries_; }
    std::optional<std::string> summary(const ChangeGroup& group) const;
    bool canSummarise() const { return onDevice_->isAvailable(); }

    // Reads of the current overview (an absent overview reads as an empty one).
    std::optional<WatchedApp> app(const std::string& id) const;
    std::optional<WatchedApp> appNamed(const std::string& name) const;
    std::vector<AttentionItem> needs() const;
    std::vector<ChangeGroup> groups() const;
    int servicesWatched() const;
    // The app's day cells for `days` days, or for the overview's range.
    std::vector<StripDay> strip(const WatchedApp& app, std::optional<int> days = std::nullopt) const;
    std::vector<IncidentAssessment> incidentsFor(const WatchedApp& app) const;
    std::optional<IncidentAssessment> incident(const std::string& appName, const std::string& incidentId) const;
    // The line under an app's card.
    std::string note(const WatchedApp& app) const;

    // Rebuilds the overview and the side signals from the session's engine; `done` runs when they are set, or
    // when the build failed or its engine was replaced meanwhile. Opens the screen named at launch once there is
    // an overview to find it in, and counts kept promises for the rating moment.
    void refresh(std::function<void()> done = {});
    // The session's engine was just built from the saved state: builds at once, without reading any app's code,
    // the overview of what that state holds, which the screens show until a refresh of the engine sets its own
    // (the first refresh reads the apps' code, which may take long). Its releases that name code say that the code
    // was not read.
    void firstLook();
    // A pass ran to its end at `at`.
    void passRan(Date at);
    // An overview of the last 30 days for the monthly report, handed to `done` on the main thread (none when it
    // could not be built); `view()` stays as it is. `done` is not called when the readings are gone.
    void reportView(std::function<void(std::optional<Overview>)> done);
    // Asks the on-device model once for a summary of the group's lead release.
    void summarise(const ChangeGroup& group);

private:
    // The sample's and the connections' side signals, which the engine does not keep.
    std::vector<SideSignal> extraSignals() const;
    // Builds the overview and the side signals of the session's engine on its executor, its releases judged with
    // `search` (none: without reading any code), and shows them; `then` hears on the main thread whether they were
    // shown.
    void build(CodeSearchCallback search, std::function<void(bool shown)> then);
    void noteKeptPromises();

    WatchSession& session_;
    Navigation& navigation_;
    const std::shared_ptr<const OnDeviceModel> onDevice_;
    std::function<void(ModelChanges)> changed_;

    std::optional<Overview> view_;
    // The engine `view_` was built from and the moment it was built as of.
    std::weak_ptr<const Watcher> viewFrom_;
    Date viewAt_{};
    // `view_` was built with the apps' code searched (a refresh, not the first look).
    bool viewSearched_ = false;
    // How many builds were asked for, and the number of the one `view_` is.
    std::uint64_t builds_ = 0;
    std::uint64_t viewBuild_ = 0;
    // `view_` read again as of a later moment, while it is the one shown.
    mutable std::optional<Overview> viewNow_;
    mutable Date viewNowAt_{};
    std::vector<SideSignal> observations_;
    std::optional<Date> lastTick_;
    std::map<std::string, std::string> summaries_;
};

}  // namespace quillmere
