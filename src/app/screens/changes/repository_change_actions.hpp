#pragma once

// The change detail's actions over the apps' repositories: lines are read through the code index on the engine
// executor (only regular files inside the repository, under the walk's size limit), and a file is opened only when
// `openableRepositoryFile` allows it, through the desktop opener it is given.

#include <functional>
#include <string>

#include <QObject>

#include "app/screens/changes/change_actions.hpp"

namespace quillmere {

class CodeIndex;
class EngineExecutor;

struct RepositoryChangeParts {
    // Both must outlive the actions and every job they start.
    CodeIndex* code = nullptr;
    EngineExecutor* executor = nullptr;
    // The id of the app with that name; empty when there is none.
    std::function<std::string(const std::string&)> appId;
    std::function<void(const ChangeGroup&)> summarise;
    // The desktop's opener of addresses and files (QDesktopServices in the application).
    std::function<void(const QUrl&)> openUrl;
};

class RepositoryChangeActions : public QObject, public ChangeActions {
public:
    explicit RepositoryChangeActions(RepositoryChangeParts parts, QObject* parent = nullptr);

    void summarise(const ChangeGroup& group) override;
    QFuture<void> readLines(const std::string& app, const CodeLocation& at, QObject* context, LinesDone done) override;
    QFuture<void> open(const std::string& app, const CodeLocation& at) override;
    void openPage(const QUrl& page) override;

private:
    RepositoryChangeParts parts_;
};

}  // namespace quillmere
