#pragma once

// The welcome screen and the add-app sheet over the one application model, as the main window places them.

#include <functional>

#include <QObject>

#include "app/screens/main/main_content.hpp"
#include "app/screens/manage/adding_apps.hpp"
#include "app/screens/manage/welcome_model.hpp"

class QDialog;
class QWidget;

namespace quillmere {

class ScreenModel;
class FileChooser;

// What the two views use of the model, answered by the model. A QObject so that it can belong to the view it
// serves.
class ModelAddingApps : public QObject, public WelcomeModel, public AddingApps {
    Q_OBJECT

public:
    // `openUrl` opens a web page and says whether a browser started; the desktop's by default.
    explicit ModelAddingApps(ScreenModel& model, QObject* parent = nullptr,
                             std::function<bool(const QUrl&)> openUrl = {});

    bool showWelcome() const override;
    void setShowWelcome(bool show) override;
    bool showAddApp() const override;
    void setShowAddApp(bool show) override;
    void startDemo() override;
    std::optional<std::string> startNotice() const override;

    std::shared_ptr<const Catalogue> catalogue() const override;
    bool hasGitHub() const override;
    std::string uniqueName(const std::string& proposal) const override;
    Date now() const override;
    Calendar calendar() const override;
    void read(QObject* context, ReadingRequest request, std::function<void(std::optional<AppReading>)> done) override;
    std::optional<std::string> addRefusal() const override;
    void add(WatchedApp app, std::optional<FolderBookmark> bookmark, SecretsToStore secrets) override;
    void openWebPage(const QUrl& page) override;

private:
    ScreenModel& model_;
    std::function<bool(const QUrl&)> openUrl_;
};

// The welcome view over the model; the model must outlive it.
std::function<QWidget*()> welcomePage(ScreenModel& model);

// The add-app sheet over the model, its folder picked through `chooser`; the background question is the shell's
// own window, not a sheet of the main view. The model and the chooser must outlive the sheets.
std::function<QDialog*(Sheet)> addAppSheets(ScreenModel& model, FileChooser& chooser);

}  // namespace quillmere
