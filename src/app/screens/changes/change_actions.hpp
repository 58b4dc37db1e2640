#pragma once

// What the change detail asks of the rest of the application: a summary of a group, the code lines around a
// location in an app's repository, and the two ways out (a repository file, a web page). Views take this
// interface; `RepositoryChangeActions` is the application's, and tests give their own.

#include <functional>
#include <string>
#include <vector>

#include <QFuture>
#include <QUrl>

#include "app/platform/repos/numbered_lines.hpp"
#include "core/model/stack/code_location.hpp"
#include "core/watch/overview/change_group.hpp"

class QObject;

namespace quillmere {

class ChangeActions {
public:
    using LinesDone = std::function<void(std::vector<NumberedLine>)>;

    virtual ~ChangeActions() = default;

    // Asks for an on-device summary of the group's lead release; does nothing when one is stored or none can be
    // written.
    virtual void summarise(const ChangeGroup& group) = 0;

    // Reads the lines from line - 1 to line + 1 around `at` in the repository of the app with that name, away from
    // the main thread. `done` gets them on the main thread, and only while `context` still exists; no lines when
    // the app, its folder or the file cannot be read. The future finishes once `done` ran or was dropped.
    virtual QFuture<void> readLines(const std::string& app, const CodeLocation& at, QObject* context,
                                    LinesDone done) = 0;

    // Hands the file at `at` in the repository of the app with that name to the desktop to open, when that is
    // safe; does nothing otherwise. The line is not passed on. The future finishes once it was handed over or not.
    virtual QFuture<void> open(const std::string& app, const CodeLocation& at) = 0;

    // Opens a web page in the browser.
    virtual void openPage(const QUrl& page) = 0;
};

}  // namespace quillmere
