/*
 * Adapts the one ScreenModel to the welcome screen's and the add-app sheet's interfaces. Most
 * methods pass straight through to the model. `read` runs the reading as a job on the model's
 * executor, and `add` stores the typed secrets before handing the app to the model. The two
 * factories build a fresh adapter for each view and make it that view's Qt child, so it is deleted
 * with the view; the model, held by reference, must outlive both.
 */
#include "app/screens/manage/model_adding_apps.hpp"

#include <QDesktopServices>
#include <QDir>

#include "app/model/screen_model.hpp"
#include "app/platform/guarded_job.hpp"
#include "app/platform/logging.hpp"
#include "app/screens/manage/add_app_sheet.hpp"
#include "app/screens/manage/welcome_view.hpp"
#include "app/screens/pieces/outside_link.hpp"

namespace quillmere {

ModelAddingApps::ModelAddingApps(ScreenModel& model, QObject* parent, std::function<bool(const QUrl&)> openUrl)
    : QObject(parent), model_(model), openUrl_(std::move(openUrl)) {
    // An empty function means the caller gave none, so the desktop's handler is used; `openUrl_`
    // is therefore never empty once constructed.
    if (!openUrl_) openUrl_ = [](const QUrl& page) { return QDesktopServices::openUrl(page); };
}

bool ModelAddingApps::showWelcome() const { return model_.showWelcome(); }
void ModelAddingApps::setShowWelcome(bool show) { model_.setShowWelcome(show); }
bool ModelAddingApps::showAddApp() const { return model_.showAddApp(); }
void ModelAddingApps::setShowAddApp(bool show) { model_.setShowAddApp(show); }
void ModelAddingApps::startDemo() { model_.startDemo(); }
std::optional<std::string> ModelAddingApps::startNotice() const { return model_.startNotice(); }

std::shared_ptr<const Catalogue> ModelAddingApps::catalogue() const { return model_.sharedCatalogue(); }
bool ModelAddingApps::hasGitHub() const { return model_.connections().state().hasGitHub; }
std::string ModelAddingApps::uniqueName(const std::string& proposal) const { return model_.uniqueName(proposal); }
// While sample data is shown, the model gives the sample's moment, and dates on the sheet are
// reckoned from it; otherwise from the clock.
Date ModelAddingApps::now() const { return model_.demoNow().value_or(model_.now()); }
Calendar ModelAddingApps::calendar() const { return model_.calendar(); }

void ModelAddingApps::read(QObject* context, ReadingRequest request,
                           std::function<void(std::optional<AppReading>)> done) {
    // The request and the model's reading client and certificates are captured into the job when
    // `read` is called, so the job doesn't reach back into the model while it runs; `context` and
    // `done` go to the executor with the job.
    model_.executor().run(context,
                          guardedJob(
                              [request = std::move(request), client = model_.readingClient(),
                               certificates = model_.certificates()] { return readApp(request, client, certificates); },
                              quillmereScreens),
                          std::move(done));
}

std::optional<std::string> ModelAddingApps::addRefusal() const { return model_.addRefusal(); }

void ModelAddingApps::add(WatchedApp app, std::optional<FolderBookmark> bookmark, SecretsToStore secrets) {
    // The user's click asks for the keys to be kept, so they are stored now, while the user waits on the sheet
    // for an answer, not at some later save. Should the app never reach the disk, the key ledger proves its keys
    // stray at a later start.
    storeSecrets(model_.connections(), secrets, app);
    model_.add(std::move(app), std::move(bookmark));
}

void ModelAddingApps::openWebPage(const QUrl& page) {
    // Whatever banner the shared helper passes back, none included, is set on the model; `this` is
    // captured, so the callback is tied to the adapter's life.
    quillmere::openWebPage(openUrl_, page, [this](std::optional<Banner> banner) { model_.setBanner(std::move(banner)); });
}

std::function<QWidget*()> welcomePage(ScreenModel& model) {
    return [&model]() -> QWidget* {
        // Made without a parent because the view needs the adapter when it is constructed;
        // parenting it to the view afterwards lets Qt delete it with the view.
        auto* adapter = new ModelAddingApps(model);
        auto* view = new WelcomeView(*adapter);
        adapter->setParent(view);
        return view;
    };
}

std::function<QDialog*(Sheet)> addAppSheets(ScreenModel& model, FileChooser& chooser) {
    return [&model, &chooser](Sheet sheet) -> QDialog* {
        // Only the add-app sheet is built here; for any other sheet, nullptr says this factory has
        // none.
        if (sheet != Sheet::addApp) return nullptr;
        auto* adapter = new ModelAddingApps(model);
        // The home path is read each time a sheet opens and is handed over as a string, for
        // showing folders under it in short form.
        auto* dialog = new AddAppSheet(*adapter, chooser, QDir::homePath().toStdString());
        adapter->setParent(dialog);
        return dialog;
    };
}

}  // namespace quillmere
