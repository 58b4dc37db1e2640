/*
 * Implements the change detail's actions by forwarding to `parts_`. `appId` maps an app's name to
 * its id, the code index reads or locates files, and the executor runs that work and hands its
 * result to a callback. `readLines` and `open` both stop with a ready future when no id is found.
 * `summarise` and `openPage` do nothing when their parts are not given.
 */
#include "app/screens/changes/repository_change_actions.hpp"

#include <filesystem>
#include <optional>

#include <QFile>
#include <QLoggingCategory>

#include "app/screens/pieces/outside_link.hpp"
#include "app/platform/engine_executor.hpp"
#include "app/platform/repos/code_index.hpp"
#include "app/platform/repos/openable_file.hpp"

namespace quillmere {

namespace {

Q_LOGGING_CATEGORY(changesLog, "quillmere.changes")

QFuture<void> finished() { return QtFuture::makeReadyFuture(); }

}  // namespace

RepositoryChangeActions::RepositoryChangeActions(RepositoryChangeParts parts, QObject* parent)
    : QObject(parent), parts_(std::move(parts)) {}

void RepositoryChangeActions::summarise(const ChangeGroup& group) {
    if (parts_.summarise) parts_.summarise(group);
}

QFuture<void> RepositoryChangeActions::readLines(const std::string& app, const CodeLocation& at, QObject* context,
                                                 LinesDone done) {
    // A missing `appId` function is treated the same as an unknown app.
    const std::string id = parts_.appId ? parts_.appId(app) : std::string();
    if (id.empty()) {
        // `done` runs synchronously with no lines, so the caller still gets its answer and shows
        // the fallback.
        done({});
        return finished();
    }
    return parts_.executor->run(
        context, [code = parts_.code, id, at] { return code->lines(id, at, 1); }, std::move(done));
}

QFuture<void> RepositoryChangeActions::open(const std::string& app, const CodeLocation& at) {
    const std::string id = parts_.appId ? parts_.appId(app) : std::string();
    if (id.empty()) return finished();
    const auto find = [code = parts_.code, id, file = at.file] {
        auto path = code->withRepo(id, [&file](const std::filesystem::path& root) {
            return openableRepositoryFile(root, file);
        });
        // This flattens two failures into one: no repository and a file `openableRepositoryFile`
        // refuses both become no path.
        return path ? *path : std::nullopt;
    };
    return parts_.executor->run(this, find, [this, file = at.file](std::optional<std::filesystem::path> path) {
        if (!path) {
            qCInfo(changesLog) << "Not opening" << QString::fromStdString(file)
                               << ": out of reach, not a plain file, executable or a launcher";
            return;
        }
        // `QFile::decodeName` turns the native path bytes into a `QString` for the file URL.
        // Nothing opens when no opener was given.
        if (parts_.openUrl) parts_.openUrl(QUrl::fromLocalFile(QFile::decodeName(path->c_str())));
    });
}

void RepositoryChangeActions::openPage(const QUrl& page) {
    // Only addresses `isOpenableWebAddress` accepts are passed to the opener.
    if (isOpenableWebAddress(page) && parts_.openUrl) parts_.openUrl(page);
}

}  // namespace quillmere
