/*
 * Gives the app's threads access to each app's repository folder. A `FolderBookmark` is kept per
 * app as encoded bytes. `reach` turns those bytes into a folder path, renewing a stale bookmark.
 * `withRepo` then hands the path to the job that `lines`, `search` and `filePath` give it. Search
 * answers are cached by key under the same lock as the bookmarks.
 */
#include "app/platform/repos/code_index.hpp"

#include <algorithm>
#include <chrono>
#include <utility>

#include "app/platform/defaults.hpp"
#include "core/stack/walk/repository_file.hpp"

namespace quillmere {
namespace {

// The system clock, cut to milliseconds to match `Date`.
Date systemNow() { return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now()); }

std::string joined(const std::vector<std::string>& texts) {
    std::string text;
    for (std::size_t i = 0; i < texts.size(); ++i) text += (i == 0 ? "" : ",") + texts[i];
    return text;
}

// The app id, the symbols sorted and the anchors as given: the same symbols in another order share an answer.
std::string searchKey(const std::string& app, std::vector<std::string> symbols, const std::vector<std::string>& anchors) {
    // The symbols are a by-value copy, so sorting leaves the caller's list alone: app "a", symbols
    // {"y","x"}, anchors {"m"} gives "a|x,y|m".
    std::ranges::sort(symbols);
    return app + "|" + joined(symbols) + "|" + joined(anchors);
}

}  // namespace

CodeIndex::CodeIndex(QString settingsFile, Clock clock, Search search)
    : settingsFile_(std::move(settingsFile)),
      clock_(clock ? std::move(clock) : Clock(systemNow)),
      search_(search ? std::move(search) : Search(&CodeSearch::find)) {}

void CodeIndex::load() {
    // The settings are read before the lock is taken, so file reading never holds it.
    auto stored = Defaults(settingsFile_).repoBookmarks();
    const std::lock_guard hold(lock_);
    bookmarks_ = std::move(stored);
}

void CodeIndex::setBookmark(const std::optional<FolderBookmark>& bookmark, const std::string& app) {
    const std::lock_guard hold(lock_);
    if (bookmark) {
        bookmarks_[app] = encodeBookmark(*bookmark);
    } else {
        bookmarks_.erase(app);
    }
    const std::string prefix = app + "|";
    // Every cache key begins with the app id and "|", so this drops only this app's searches. The
    // "|" keeps app "a" from matching app "ab".
    std::erase_if(cache_, [&](const auto& entry) { return entry.first.starts_with(prefix); });
    storeBookmarks(bookmarks_);
}

bool CodeIndex::hasRepo(const std::string& app) const {
    const std::lock_guard hold(lock_);
    return bookmarks_.contains(app);
}

std::vector<NumberedLine> CodeIndex::lines(const std::string& app, const CodeLocation& at, int around) {
    // The outer result is empty when the folder cannot be reached; `value_or` turns that into an
    // empty list, as an unreadable file does.
    auto numbered = withRepo(app, [&](const std::filesystem::path& root) {
        const auto text = readRepositoryText(root, at.file);
        return text ? numberedLines(*text, at.line, around) : std::vector<NumberedLine>{};
    });
    return numbered.value_or(std::vector<NumberedLine>{});
}

std::optional<SymbolLocations> CodeIndex::search(const std::string& app, const std::vector<std::string>& symbols,
                                                 const std::vector<std::string>& anchors) {
    const std::string key = searchKey(app, symbols, anchors);
    const Date now = clock_();
    {
        const std::lock_guard hold(lock_);
        const auto cached = cache_.find(key);
        // The age is measured from `now`, taken before any search. A hit younger than `cacheLife`
        // skips the folder entirely.
        if (cached != cache_.end() && now - cached->second.at < cacheLife) return cached->second.found;
    }

    // The search runs with the lock released. Two callers asking at once may both search, and the
    // later store replaces the earlier one.
    auto found = withRepo(app, [&](const std::filesystem::path& root) {
        return search_(symbols, root, anchors, searchLimit);
    });
    // The outer optional is "folder reached", the inner one "search worked"; neither kind of
    // failure is cached.
    if (!found || !*found) return std::nullopt;

    const std::lock_guard hold(lock_);
    cache_[key] = Cached{now, **found};
    return std::move(*found);
}

std::optional<std::filesystem::path> CodeIndex::filePath(const std::string& app, const std::string& file) {
    auto path = withRepo(app, [&](const std::filesystem::path& root) { return repositoryFilePath(root, file); });
    // Flattens "no folder" and "no path" into one empty answer.
    return path ? *path : std::nullopt;
}

std::optional<std::filesystem::path> CodeIndex::reach(const std::string& app) {
    QByteArray data;
    {
        const std::lock_guard hold(lock_);
        const auto stored = bookmarks_.find(app);
        if (stored == bookmarks_.end()) return std::nullopt;
        // The bytes are copied under the lock, so decoding and touching the disk happen without
        // it.
        data = stored->second;
    }
    const auto bookmark = decodeBookmark(data);
    if (!bookmark) return std::nullopt;
    const auto folder = resolve(*bookmark);
    if (!folder) return std::nullopt;
    if (folder->stale) {
        // The folder now at the old path is bookmarked afresh. `setBookmark` takes the lock
        // itself, which is free again here, and clears the app's cache. If renewing fails, the old
        // bookmark stays and the folder is still returned.
        if (const auto renewed = bookmarkFolder(folder->folder)) setBookmark(renewed, app);
    }
    return folder->folder;
}

void CodeIndex::storeBookmarks(const std::map<std::string, QByteArray>& bookmarks) const {
    Defaults settings(settingsFile_);
    settings.setRepoBookmarks(bookmarks);
    // Writes the whole map at once, so the setting always mirrors `bookmarks_`.
    settings.sync();
}

}  // namespace quillmere
