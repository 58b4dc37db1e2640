#pragma once

// Ties the main window's content to the one application model: every change of the model redraws the view, and
// what the user asks for in the view is written back to the model.

#include <functional>
#include <memory>
#include <string>

class QUrl;

namespace quillmere {

class ScreenModel;
class ChangeActions;
class FileChooser;
struct ChangesInputs;
class MainView;
class ScreenPage;
struct AppPageInputs;
struct CalendarInputs;
struct Detail;
struct HistoryInputs;
struct IncidentInputs;
struct MainInputs;
struct NeedsInputs;
struct OverviewInputs;

// The model's values the main window shows.
MainInputs mainInputs(ScreenModel& model);

// The model's values the overview screen shows.
OverviewInputs overviewInputs(ScreenModel& model);

// The model's values the needs-you screen shows.
NeedsInputs needsInputs(ScreenModel& model);

// The model's values the changes screen shows.
ChangesInputs changesInputs(ScreenModel& model);

// The model's values the calendar screen shows.
CalendarInputs calendarInputs(ScreenModel& model);

// The model's values the history screen shows.
HistoryInputs historyInputs(ScreenModel& model);

// What the change detail asks of the model: its summaries, its apps' repositories on its executor, and `openUrl`
// for the files and pages it opens, which says whether something started to show them; when nothing did, the
// model's banner says so.
std::shared_ptr<ChangeActions> changeActions(ScreenModel& model, std::function<bool(const QUrl&)> openUrl);

// The model's values the page of the app with that id shows.
AppPageInputs appPageInputs(ScreenModel& model, const std::string& appId);

// The model's values the incident screen of that app name and incident id shows.
IncidentInputs incidentInputs(ScreenModel& model, const std::string& appName, const std::string& incidentId);

// The screen views of the detail area, each reading the model whenever it refreshes; none for a screen without
// a view of its own. `chooser` asks where the incident screen saves a banner file (none: it saves nothing). The
// views must not outlive the model or the chooser. `openUrl` opens the web pages they link to and says whether a
// browser started (by default the desktop's); when none did, the model's banner says so.
std::function<ScreenPage*(const Detail&)> screenPages(ScreenModel& model, FileChooser* chooser = nullptr,
                                                      std::function<bool(const QUrl&)> openUrl = {});

// Draws the model now and after each of its changes; the view must not outlive the model.
void bindToModel(MainView& view, ScreenModel& model);

}  // namespace quillmere
