#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <QByteArray>
#include <QString>

#include "app/platform/repos/folder_bookmark.hpp"
#include "app/platform/repos/numbered_lines.hpp"
#include "core/model/date.hpp"
#include "core/model/stack/code_location.hpp"
#include "core/stack/search/code_search.hpp"

namespace quillmere {

// The apps' repository folders and the code questions asked of them. One index lives as long as the model. It
// keeps each app's folder bookmark (mirrored in the "repoBookmarks" setting) and an hour-long cache of code
// searches, both guarded by one lock that is held only while they are read or written: never while a folder
// is resolved, a file read or a search runs. The main thread and the engine's threads call it at once.
//
// Every failure to reach a folder or a file is quiet: no bookmark, a folder that is gone, a path that would
// lead out of the repository or an unreadable file give nothing or an empty answer.
class CodeIndex {
public:
    // A code search: symbols, folder, anchors and limit in, where each symbol was found out; nothing when the
    // folder could not be searched.
    using Search = std::function<std::optional<SymbolLocations>(
        const std::vector<std::string>& symbols, const std::filesystem::path& folder,
        const std::vector<std::string>& anchors, int limit)>;
    using Clock = std::function<Date()>;

    // How long a search answer is reused, and how many files each symbol is reported for.
    static constexpr std::chrono::seconds cacheLife{3600};
    static constexpr int searchLimit = 5;

    // Bookmarks are kept in the settings file `settingsFile` (a `Defaults` file). The clock and the search are
    // the system's unless a test gives its own.
    explicit CodeIndex(QString settingsFile, Clock clock = {}, Search search = {});

    // Replaces the bookmarks with those in the settings (none when the setting is missing or any value in it
    // is not bytes).
    void load();

    // Stores the app's bookmark (nothing removes it), drops the app's cached searches and writes all
    // bookmarks back to the settings.
    void setBookmark(const std::optional<FolderBookmark>& bookmark, const std::string& app);

    // Whether a bookmark is stored for the app; the folder is not looked at.
    bool hasRepo(const std::string& app) const;

    // Runs `job` with the app's repository folder and answers its value; nothing when the folder cannot be
    // reached. A bookmark whose path now leads to another folder is renewed first.
    template <class Job>
    auto withRepo(const std::string& app, Job&& job)
        -> std::optional<std::invoke_result_t<Job, const std::filesystem::path&>> {
        const auto folder = reach(app);
        if (!folder) return std::nullopt;
        return std::forward<Job>(job)(*folder);
    }

    // The location's line with up to `around` lines before and after it; empty when the folder or the file
    // cannot be read or the location would lead out of the repository.
    std::vector<NumberedLine> lines(const std::string& app, const CodeLocation& at, int around);

    // Where each symbol is used in the app's code files that mention one of the anchors; nothing when the
    // folder cannot be reached or searched. Answers are reused for an hour per app, set of symbols (in any
    // order) and list of anchors (in the order given); "not searched" is never kept.
    std::optional<SymbolLocations> search(const std::string& app, const std::vector<std::string>& symbols,
                                          const std::vector<std::string>& anchors);

    // The path of a repository file for another program to open; nothing when the folder cannot be reached or
    // the path would lead out of the repository or through a link.
    std::optional<std::filesystem::path> filePath(const std::string& app, const std::string& file);

private:
    struct Cached {
        Date at{};
        SymbolLocations found;
    };

    // The app's folder now, renewing a stale bookmark; nothing when there is no bookmark or no folder.
    std::optional<std::filesystem::path> reach(const std::string& app);
    void storeBookmarks(const std::map<std::string, QByteArray>& bookmarks) const;

    const QString settingsFile_;
    const Clock clock_;
    const Search search_;

    mutable std::mutex lock_;
    std::map<std::string, QByteArray> bookmarks_;
    std::map<std::string, Cached> cache_;
};

}  // namespace quillmere
