#pragma once

// What the add-app sheet uses of the application model, as a small interface: the program's is the model itself
// (model_adding_apps.hpp), tests give a fake.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QUrl>

#include "app/screens/manage/app_reading.hpp"
#include "app/screens/manage/secrets_to_store.hpp"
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

    // The catalogue in use, held: a newer edition that replaces it meanwhile leaves this one as it is.
    virtual std::shared_ptr<const Catalogue> catalogue() const = 0;
    // A source-hosting token is held.
    virtual bool hasGitHub() const = 0;
    virtual std::string uniqueName(const std::string& proposal) const = 0;
    // The present moment and the calendar the certificate line's day is written in.
    virtual Date now() const = 0;
    virtual Calendar calendar() const = 0;

    // Runs the reading off the main thread; `done` runs on the main thread afterwards, only while `context`
    // still exists, with none when the reading failed.
    virtual void read(QObject* context, ReadingRequest request, std::function<void(std::optional<AppReading>)> done) = 0;

    // Why no app can be added now (nothing is saved this run); none when one can.
    virtual std::optional<std::string> addRefusal() const = 0;
    // Watches the app, with its repository folder when one was picked, and stores `secrets` at once, off the main
    // thread (storeSecrets); a key whose app never reaches the disk is removed at a later start.
    virtual void add(WatchedApp app, std::optional<FolderBookmark> bookmark, SecretsToStore secrets) = 0;
    // Opens a web page in the browser.
    virtual void openWebPage(const QUrl& page) = 0;
};

}  // namespace quillmere
