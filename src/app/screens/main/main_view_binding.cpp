#include "app/screens/main/main_view_binding.hpp"

#include <QDesktopServices>

#include "app/model/browser_failure.hpp"

#include "app/model/screen_model.hpp"
#include "app/platform/defaults.hpp"
#include "app/model/screen_reads.hpp"
#include "app/screens/app_page/app_page_view.hpp"
#include "app/screens/calendar/calendar_view.hpp"
#include "app/screens/changes/changes_view.hpp"
#include "app/screens/changes/repository_change_actions.hpp"
#include "app/screens/history/history_view.hpp"
#include "app/screens/incident/incident_view.hpp"
#include "app/screens/main/main_content.hpp"
#include "app/screens/main/main_view.hpp"
#include "app/screens/needs/needs_you_view.hpp"
#include "app/screens/overview/overview_view.hpp"
#include "app/screens/overview/quiet_content.hpp"
#include "app/screens/pieces/outside_link.hpp"
#include "app/screens/pieces/stop_watching.hpp"

namespace quillmere {

MainInputs mainInputs(ScreenModel& model) {
    MainInputs inputs;
    inputs.showWelcome = model.showWelcome();
    inputs.stateRead = model.stateRead();
    inputs.sidebar.screen = model.screen();
    for (const WatchedApp& app : model.apps()) inputs.sidebar.apps.push_back({app, model.strip(app, sidebarStripDays)});
    inputs.sidebar.needs = static_cast<int>(model.needs().size());
    inputs.sidebar.groups = model.groups();
    inputs.sidebar.banner = model.banner();
    inputs.sidebar.isDemo = model.isDemo();
    inputs.sidebar.servicesWatched = model.servicesWatched();
    inputs.overview = model.view();
    inputs.sidebar.servicesUnchecked = inputs.overview ? inputs.overview->servicesUnchecked : 0;
    inputs.sidebar.lastRead = inputs.overview ? inputs.overview->lastRead : std::nullopt;
    inputs.sidebar.now = model.demoNow().value_or(model.now());
    inputs.catalogue = &model.catalogue();
    inputs.shot = model.options().shot;
    inputs.range = model.range();
    inputs.showAddApp = model.showAddApp();
    // The background question is the shell's own window over the main window, not one of this view's sheets.
    inputs.askBackground = false;
    inputs.repoGranted = [&code = model.code()](const std::string& id) { return code.hasRepo(id); };
    return inputs;
}

NeedsInputs needsInputs(ScreenModel& model) {
    NeedsInputs inputs;
    inputs.needs = model.needs();
    if (model.view()) {
        inputs.items = model.view()->items;
        inputs.incidents = model.view()->incidents;
    }
    inputs.nothingChecked = ScreenReads::nothingChecked(model.view(), model.apps(), model.calendar());
    inputs.now = model.demoNow().value_or(model.now());
    return inputs;
}

OverviewInputs overviewInputs(ScreenModel& model) {
    OverviewInputs inputs;
    inputs.apps = model.apps();
    inputs.overview = model.view();
    inputs.needs = model.needs();
    inputs.now = model.demoNow().value_or(model.now());
    inputs.calendar = model.calendar();
    inputs.ratingPending = model.ratingPending();
    for (const WatchedApp& app : inputs.apps) {
        inputs.cards.push_back(appCardContent(app, model.strip(app), model.range(), model.banner(), model.note(app)));
        inputs.weeks.push_back(model.strip(app, quietStripDays));
    }
    inputs.servicesWatched = model.servicesWatched();
    inputs.groups = model.groups();
    inputs.isDemo = model.isDemo();
    inputs.catalogue = &model.catalogue();
    inputs.repoGranted = [&code = model.code()](const std::string& id) { return code.hasRepo(id); };
    return inputs;
}

ChangesInputs changesInputs(ScreenModel& model) {
    ChangesInputs inputs;
    inputs.groups = model.groups();
    inputs.catalogue = &model.catalogue();
    inputs.now = model.demoNow().value_or(model.now());
    inputs.calendar = model.calendar();
    inputs.isDemo = model.isDemo();
    inputs.summaries = model.summaries();
    inputs.summariesAvailable = model.canSummarise();
    inputs.releases = ScreenReads::releaseSources(model.view(), model.apps());
    return inputs;
}

CalendarInputs calendarInputs(ScreenModel& model) {
    CalendarInputs inputs;
    if (model.view()) inputs.deadlines = model.view()->deadlines;
    inputs.shipsToAppStore = anyShipsToAppStore(model.apps());
    inputs.now = model.demoNow().value_or(model.now());
    inputs.calendar = model.calendar();
    inputs.datesRead = ScreenReads::datesRead(model.view(), model.apps());
    return inputs;
}

HistoryInputs historyInputs(ScreenModel& model) {
    HistoryInputs inputs;
    if (model.view()) {
        inputs.incidents = model.view()->incidents;
        inputs.changes = model.view()->changes;
        inputs.knowledge = model.view()->knowledge;
    }
    inputs.apps = model.apps();
    inputs.observations = model.observations();
    inputs.catalogue = &model.catalogue();
    inputs.now = model.demoNow().value_or(model.now());
    inputs.calendar = model.calendar();
    return inputs;
}

std::shared_ptr<ChangeActions> changeActions(ScreenModel& model, std::function<bool(const QUrl&)> openUrl) {
    RepositoryChangeParts parts;
    parts.code = &model.code();
    parts.executor = &model.executor();
    parts.appId = [&model](const std::string& name) {
        const auto app = model.appNamed(name);
        return app ? app->id : std::string();
    };
    parts.summarise = [&model](const ChangeGroup& group) { model.summarise(group); };
    parts.openUrl = [&model, openUrl = std::move(openUrl)](const QUrl& address) {
        if (!openUrl) return;
        if (!address.isLocalFile()) {
            openWebPage(openUrl, address, [&model](std::optional<Banner> banner) { model.setBanner(std::move(banner)); });
            return;
        }
        // A file of the app's repository, handed to the desktop's own program for it.
        if (!openUrl(address))
            model.setBanner(Banner{Banner::Kind::info,
                                   "Quillmere couldn't open " + address.toLocalFile().toStdString() +
                                       ": no program could be started to show it.",
                                   true});
    };
    return std::make_shared<RepositoryChangeActions>(std::move(parts));
}

AppPageInputs appPageInputs(ScreenModel& model, const std::string& appId) {
    AppPageInputs inputs;
    inputs.app = model.app(appId);
    inputs.needs = model.needs();
    inputs.groups = model.groups();
    if (inputs.app) {
        inputs.incidents = model.incidentsFor(*inputs.app);
        inputs.knowledge = ScreenReads::knowledge(model.view(), *inputs.app);
        inputs.strip = model.strip(*inputs.app);
    }
    inputs.range = model.range();
    inputs.banner = model.banner();
    inputs.catalogue = &model.catalogue();
    inputs.now = model.demoNow().value_or(model.now());
    inputs.calendar = model.calendar();
    return inputs;
}

IncidentInputs incidentInputs(ScreenModel& model, const std::string& appName, const std::string& incidentId) {
    IncidentInputs inputs;
    inputs.assessment = ScreenReads::incident(model.view(), appName, incidentId);
    inputs.app = model.appNamed(appName);
    if (inputs.app) {
        inputs.knowledge = ScreenReads::knowledge(model.view(), *inputs.app);
        inputs.incidents = ScreenReads::incidentsFor(model.view(), *inputs.app);
    }
    inputs.catalogue = &model.catalogue();
    inputs.now = model.demoNow().value_or(model.now());
    inputs.calendar = model.calendar();
    inputs.isDemo = model.isDemo();
    inputs.statuspageConnected = inputs.app && model.connections().state().statuspageApps.contains(inputs.app->id);
    return inputs;
}

namespace {

// Opens a web page a screen asked for; when no browser could be started, the banner says so.
void openFor(ScreenModel& model, const std::function<bool(const QUrl&)>& open, const QUrl& address) {
    openWebPage(open, address, [&model](std::optional<Banner> banner) { model.setBanner(std::move(banner)); });
}

}  // namespace

std::function<ScreenPage*(const Detail&)> screenPages(ScreenModel& model, FileChooser* chooser,
                                                      std::function<bool(const QUrl&)> openUrl) {
    if (!openUrl) openUrl = [](const QUrl& address) { return QDesktopServices::openUrl(address); };
    return [&model, chooser, openUrl](const Detail& detail) -> ScreenPage* {
        switch (detail.kind) {
        case DetailKind::overview: {
            auto* page = new OverviewView([&model] { return overviewInputs(model); });
            QObject::connect(page, &OverviewView::ratingSeen, &model, [&model] { model.setRatingPending(false); });
            return page;
        }
        case DetailKind::needs: return new NeedsYouView([&model] { return needsInputs(model); });
        case DetailKind::changes:
            return new ChangesView([&model] { return changesInputs(model); },
                                   changeActions(model, openUrl));
        case DetailKind::calendar: return new CalendarView([&model] { return calendarInputs(model); });
        case DetailKind::history: {
            auto* page = new HistoryView([&model] { return historyInputs(model); });
            QObject::connect(page, &HistoryView::openAsked, page,
                             [&model, openUrl](const QUrl& address) { openFor(model, openUrl, address); });
            return page;
        }
        case DetailKind::appPage: {
            auto* page = new AppPageView([&model, id = detail.identity] { return appPageInputs(model, id); });
            QObject::connect(page, &AppPageView::openAsked, page,
                             [&model, openUrl](const QUrl& address) { openFor(model, openUrl, address); });
            return page;
        }
        case DetailKind::incident: {
            auto* page = new IncidentView(
                [&model, app = detail.identity, id = detail.incident] { return incidentInputs(model, app, id); },
                &model.noticePoster(), chooser);
            QObject::connect(page, &IncidentView::openAsked, page,
                             [&model, openUrl](const QUrl& address) { openFor(model, openUrl, address); });
            return page;
        }
        default: return nullptr;
        }
    };
}

void bindToModel(MainView& view, ScreenModel& model) {
    ScreenModel* shown = &model;
    const auto redraw = [&view, shown] { view.setState(mainState(mainInputs(*shown))); };
    for (auto change : {&ScreenModel::navigationChanged, &ScreenModel::appsChanged, &ScreenModel::overviewChanged}) {
        QObject::connect(shown, change, &view, redraw);
    }
    QObject::connect(&view, &MainView::screenChosen, shown, [shown](const Screen& screen) { shown->setScreen(screen); });
    // Stopping watching asks first: the app goes with its history and its stored keys.
    QObject::connect(&view, &MainView::removeAsked, shown, [&view, shown](const std::string& id) {
        const auto app = shown->app(id);
        if (!app) return;
        const ConnectionsState& connections = shown->connections().state();
        askToStopWatching(&view,
                          stopWatchingQuestion(app->name, connections.stripeApps.contains(id),
                                               connections.statuspageApps.contains(id)),
                          [shown, id] { shown->remove(id); });
    });
    QObject::connect(&view, &MainView::addAsked, shown, [shown] { shown->startAddingApp(); });
    QObject::connect(&view, &MainView::leaveSampleAsked, shown, [shown] { shown->leaveDemo(); });
    QObject::connect(&view, &MainView::rangeChanged, shown, [shown](int days) { shown->setRange(days); });
    QObject::connect(&view, &MainView::refreshAsked, shown, [shown] { shown->refresh(); });
    QObject::connect(&view, &MainView::bannerDismissed, shown, [shown] { shown->setBanner(std::nullopt); });
    QObject::connect(&view, &MainView::sheetClosed, shown, [shown](Sheet sheet) {
        if (sheet == Sheet::addApp)
            shown->setShowAddApp(false);
        else
            shown->setAskBackground(false);
    });
    view.setFollowAccent(model.defaults().followMacAccent());
    QObject::connect(&model.defaults(), &Defaults::changed, &view, [&view, shown](const QString& key) {
        if (key == DefaultsKey::followMacAccent) view.setFollowAccent(shown->defaults().followMacAccent());
    });
    redraw();
}

}  // namespace quillmere
