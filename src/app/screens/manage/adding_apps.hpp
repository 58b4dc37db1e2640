#pragma once

// What the add-app sheet uses of the application model, as a small interface: the program's is the model itself
// (model_adding_apps.hpp), tests give a fake.

#include <functional>
#include <optional>
#include <string>

#include <QUrl>

#include "app/screens/manage/app_reading.hpp"
#include "app/platform/connections/connections.hpp"
#include "app/platform/repos/folder_bookmark.hpp"
#include "core/model/calendar.hpp"
#include "core/model/catalogue/catalogue.hpp"
#include "core/model/date.hpp"
#include "core/watch/state/watched_app.hpp"

class QObject;

namespace quillmere {

// The add-app sheet's reads and writes.
class AddingApps {
public:
    virtual ~AddingApps() = default;

    virtual const Catalogue& catalogue() const = 0;
    // A source-hosting token is held.
    virtual bool hasGitHub() const = 0;
    virtual std::string uniqueName(const std::string& proposal) const = 0;
    // The present moment and the calendar the certificate line's day is written in.
    virtual Date now() const = 0;
    virtual Calendar calendar() const = 0;

    // Runs the reading off the main thread; `done` runs on the main thread afterwards, only while `context`
    // still exists.
    virtual void read(QObject* context, ReadingRequest request, std::function<void(AppReading)> done) = 0;

    virtual ConnectionChange setGitHub(const std::string& token) = 0;
    virtual ConnectionChange setStripe(const std::string& key, const std::string& app) = 0;
    // Shows `sentence` as the problem of the connection `key` ("github", "stripe:" + app id).
    virtual void noteConnectionProblem(const std::string& key, const std::string& sentence) = 0;
    // Watches the app, with its repository folder when one was picked.
    virtual void add(WatchedApp app, std::optional<FolderBookmark> bookmark) = 0;
    // Opens a web page in the browser.
    virtual void openWebPage(const QUrl& page) = 0;
};

}  // namespace quillmere
