#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QObject>

#include "app/model/banner.hpp"
#include "app/model/screen.hpp"
#include "app/platform/connections/connections.hpp"
#include "app/platform/defaults.hpp"
#include "app/platform/engine_executor.hpp"
#include "app/platform/options.hpp"
#include "app/platform/repos/code_index.hpp"
#include "app/platform/repos/folder_bookmark.hpp"
#include "core/fetch/domain/certificate_reading.hpp"
#include "core/fetch/http/http_client.hpp"
#include "core/model/calendar.hpp"
#include "core/model/catalogue/catalogue.hpp"
#include "core/model/date.hpp"
#include "core/model/stack/side_signal.hpp"
#include "core/watch/items/attention_item.hpp"
#include "core/watch/overview/change_group.hpp"
#include "core/watch/overview/overview.hpp"
#include "core/watch/overview/strip_day.hpp"
#include "core/watch/state/watched_app.hpp"

namespace quillmere {

class NoticePoster;

// What the screens read of the application model and ask of it. Whatever they show changes only through the
// three change signals (navigation, apps, overview), each told at most once per turn of the event loop, on
// the turn after the change, so a view never redraws inside the call that changed the model.
class ScreenModel : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // --- What the screens read.

    virtual const Options& options() const = 0;
    virtual const Catalogue& catalogue() const = 0;
    // The catalogue in use, for a reader that keeps it: a newer edition replaces the model's, never this value.
    virtual std::shared_ptr<const Catalogue> sharedCatalogue() const {
        return std::make_shared<const Catalogue>(catalogue());
    }
    // The watched apps in the user's order (the sample's apps while sample data is shown).
    virtual const std::vector<WatchedApp>& apps() const = 0;
    // The overview the screens show; none until the first refresh.
    virtual const std::optional<Overview>& view() const = 0;
    // What the connections saw on the apps' own side, for all apps (the sample's while sample data is shown).
    virtual const std::vector<SideSignal>& observations() const = 0;
    // When the last pass ended; the sample's moment while sample data is shown.
    virtual std::optional<Date> lastTick() const = 0;
    virtual bool isDemo() const = 0;
    // The sample's present moment while sample data is shown: the screens use it instead of the clock.
    virtual std::optional<Date> demoNow() const = 0;
    // The model's clock: the present moment for screens that show one outside sample data.
    virtual Date now() const = 0;
    virtual const Calendar& calendar() const = 0;

    virtual const Screen& screen() const = 0;
    virtual bool showAddApp() const = 0;
    virtual bool showWelcome() const = 0;
    // Whether the saved state has been read; until then the main window shows neither the welcome screen nor the
    // overview.
    virtual bool stateRead() const { return true; }
    virtual const std::optional<Banner>& banner() const = 0;
    // Why the saved state was not taken up at start (moved aside, or not saved over this run); none when it was.
    virtual std::optional<std::string> startNotice() const { return std::nullopt; }
    // Days the overview covers: 8, 30 or 90.
    virtual int range() const = 0;
    // A kept promise was counted for the rating moment; the overview screen clears it.
    virtual bool ratingPending() const = 0;
    // On-device summaries by change-group id, and whether an on-device model can write them here.
    virtual const std::map<std::string, std::string>& summaries() const = 0;
    virtual bool canSummarise() const = 0;

    // Reads of the current overview (an absent overview reads as an empty one).
    virtual std::optional<WatchedApp> app(const std::string& id) const = 0;
    virtual std::optional<WatchedApp> appNamed(const std::string& name) const = 0;
    virtual std::vector<AttentionItem> needs() const = 0;
    virtual std::vector<ChangeGroup> groups() const = 0;
    virtual int servicesWatched() const = 0;
    // The app's day cells for `days` days, or for `range()` days.
    virtual std::vector<StripDay> strip(const WatchedApp& app, std::optional<int> days) const = 0;
    std::vector<StripDay> strip(const WatchedApp& app) const { return strip(app, std::nullopt); }
    virtual std::vector<IncidentAssessment> incidentsFor(const WatchedApp& app) const = 0;
    // The line under an app's card.
    virtual std::string note(const WatchedApp& app) const = 0;
    // A unique name for a new app.
    virtual std::string uniqueName(const std::string& proposal) const = 0;

    // The parts the screens use directly.
    virtual Defaults& defaults() = 0;
    virtual CodeIndex& code() = 0;
    virtual Connections& connections() = 0;
    // Posts customer notices and keeps their records, whatever screen is shown.
    virtual NoticePoster& noticePoster() = 0;
    // Where the screens hand their blocking work (repository files, the add-app sheet's reading).
    virtual EngineExecutor& executor() = 0;
    // A client for a reading of the screens and the certificate reader.
    virtual std::shared_ptr<HTTPClient> readingClient() const = 0;
    virtual std::shared_ptr<CertificateReading> certificates() const = 0;

    // --- What the screens set and ask.

    virtual void setScreen(Screen screen) = 0;
    virtual void setShowAddApp(bool show) = 0;
    virtual void setAskBackground(bool ask) = 0;
    virtual void setShowWelcome(bool show) = 0;
    // Sets the days the overview covers; the caller refreshes afterwards.
    virtual void setRange(int days) = 0;
    virtual void setRatingPending(bool pending) = 0;
    // Sets or clears the one-line status; the banner's "Done" clears it.
    virtual void setBanner(std::optional<Banner> banner) = 0;
    virtual void startAddingApp() = 0;
    // Rebuilds the overview from the engine's state; `done` runs when it is set.
    virtual void refresh(std::function<void()> done) = 0;
    void refresh() { refresh({}); }
    // Why a new app would not be added now (nothing is saved this run); none when it would.
    virtual std::optional<std::string> addRefusal() const { return std::nullopt; }
    // Watches a new app (leaving sample data first), with its repository folder when one was picked. `saved`
    // runs with the app once a save that holds it has reached the disk; never when the app is refused, is
    // removed first, or no such save succeeds this run.
    virtual void add(WatchedApp app, std::optional<FolderBookmark> bookmark,
                     std::function<void(const WatchedApp&)> saved) = 0;
    void add(WatchedApp app, std::optional<FolderBookmark> bookmark) { add(std::move(app), std::move(bookmark), {}); }
    virtual void remove(const std::string& id) = 0;
    virtual void startDemo() = 0;
    virtual void leaveDemo() = 0;
    // Asks the on-device model once for a summary of the group's lead release.
    virtual void summarise(const ChangeGroup& group) = 0;

Q_SIGNALS:
    // The screen, the sheets, the welcome screen, the banner, the range or the rating moment changed.
    void navigationChanged();
    // The watched apps changed, or whether they are the sample's.
    void appsChanged();
    // The overview, the side signals, the last pass, the summaries or the catalogue changed.
    void overviewChanged();
};

}  // namespace quillmere
