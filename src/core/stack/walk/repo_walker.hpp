#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere {

// How a walk ended. A root folder that could not be opened is not the same as an empty repository:
// callers must not report "searched and found nothing" for a folder they could not read.
enum class WalkOutcome {
    completed,
    rootUnreadable,
};

// The one walk of a repository folder, shared by stack detection and code search so both see the
// same files. Only reads: fixed dependency, build and cache folders are never entered, nested
// checkouts are left alone and recorded, environment files other than templates and files of a
// megabyte or more are never handed on (stack detection lets its package and runtime files grow larger).
//
// Entries are judged by their own attributes (lstat): links, FIFOs, sockets and devices are counted
// but never handed on and never followed, so nothing outside the root is reached through them.
// Siblings are visited in byte order of their names, a folder before its contents.
class RepoWalker {
public:
    // One entry handed to the caller.
    struct File {
        std::filesystem::path path;  // the entry's full location
        std::string rel;            // path relative to the root, without a leading "/"
        std::string name;           // last path component, exact case
        std::string ext;            // path extension, lowercased; empty when there is none
        std::int64_t size = 0;      // size in bytes; 0 when the file system gave none

        friend bool operator==(const File&, const File&) = default;
    };

    // Lists the entry names of one folder ("." and ".." left out), or gives no value when the folder
    // cannot be opened. `rel` is the folder's path relative to the root, empty for the root itself.
    // Replaceable so tests can make a folder unreadable (tests run as root, which reads everything).
    using FolderLister =
        std::function<std::optional<std::vector<std::string>>(const std::filesystem::path& folder, std::string_view rel)>;
    using FolderVisitor = std::function<void(const std::string& rel, const std::string& name)>;
    using FileVisitor = std::function<void(const File& file)>;

    // How large a file of this name may grow before the walk no longer hands it on: files of the answer
    // or more are skipped.
    using SizeLimit = std::int64_t (*)(std::string_view name);

    // Files at or above this size are never handed on, unless the walk's size limit says otherwise.
    static constexpr std::int64_t sizeLimit = 1'000'000;
    static std::int64_t standardSizeLimit(std::string_view /*name*/) { return sizeLimit; }

    explicit RepoWalker(std::filesystem::path root, FolderLister lister = listFolder,
                        SizeLimit limit = standardSizeLimit);

    // Visits the whole tree under the root once. `dir` receives every folder that is entered (never the
    // root, skipped folders or nested checkouts); `file` every file that passes the rules. Both run
    // synchronously on the caller's thread, in walk order.
    WalkOutcome walk(const FolderVisitor& dir, const FileVisitor& file);
    WalkOutcome walk(const FileVisitor& file) { return walk(FolderVisitor{}, file); }

    const std::filesystem::path& root() const { return root_; }
    // Relative paths of folders skipped as nested checkouts (their ".git" is not a folder), in the order met.
    const std::vector<std::string>& skippedCheckouts() const { return skippedCheckouts_; }
    // Every non-folder entry met, including skipped environment files, oversized files and links.
    std::int64_t walked() const { return walked_; }

    // Folder names never entered, at any depth (compared exactly, so "Build" is entered).
    static constexpr std::array<std::string_view, 18> skipDirs = {
        "node_modules", ".git",     ".build", "build", "dist",        "Pods", "DerivedData", ".next",   ".nuxt",
        "vendor",       "coverage", ".venv",  "venv",  "__pycache__", "out",  ".cache",      ".claude", ".swiftpm",
    };
    static bool isSkippedDirName(std::string_view name);
    // True for ".env." names ending in "example", "sample" or "template": the only environment files read.
    static bool isEnvTemplate(std::string_view name);
    // The path extension of a file name, lowercased: the text after the last "." unless that dot is the
    // first or the last character ("archive.tar.gz" -> "gz", ".bashrc" -> "", "notes." -> "").
    static std::string extension(std::string_view name);

    // The real folder lister: opens the root as given and every folder below it without following a
    // link, then reads its entry names.
    static std::optional<std::vector<std::string>> listFolder(const std::filesystem::path& folder, std::string_view rel);

private:
    // Where the walk is: the full path and the path relative to the root of the folder or entry at hand. One
    // pair for the whole walk, grown on the way down and cut back on the way up, so a walk takes memory in
    // proportion to the depth of the tree, not to its square.
    struct Place {
        std::string path;
        std::string rel;
    };

    void walkFolder(Place& place, std::vector<std::string> names, const FolderVisitor& dir, const FileVisitor& file);

    std::filesystem::path root_;
    FolderLister lister_;
    SizeLimit limit_;
    std::vector<std::string> skippedCheckouts_;
    std::int64_t walked_ = 0;
};

}  // namespace quillmere
