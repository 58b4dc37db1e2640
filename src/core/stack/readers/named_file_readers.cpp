/*
 * Maps exact file names to readers through one fixed table that is searched linearly. The detector
 * calls hasNamedReader and detectionSizeLimit to set size limits for the walk and the read, then
 * runNamedReader to dispatch a file.
 */
#include "core/stack/readers/named_file_readers.hpp"

#include <algorithm>
#include <array>

#include "core/stack/readers/dockerfile_reader.hpp"
#include "core/stack/readers/info_plist_reader.hpp"
#include "core/stack/readers/npm_readers.hpp"
#include "core/stack/readers/requirements_reader.hpp"
#include "core/stack/readers/swift_readers.hpp"
#include "core/stack/readers/version_file_reader.hpp"
#include "core/stack/walk/repository_file.hpp"

namespace quillmere {
namespace {

// These wrappers fix the runtime name, because the table's function type has no parameter for it.
void readNodeVersion(std::string_view bytes, const std::string& rel, ReaderContext context) {
    readVersionFile(bytes, rel, "nodejs", context);
}

void readPythonVersion(std::string_view bytes, const std::string& rel, ReaderContext context) {
    readVersionFile(bytes, rel, "python", context);
}

// The lockfile readers take no path, so captureless lambdas drop rel and convert to the table's
// function pointer.
constexpr auto table = std::to_array<NamedFileReader>({
    {"package.json", readPackageJson},
    {"package-lock.json", [](std::string_view bytes, const std::string&, ReaderContext context) { readPackageLock(bytes, context); }},
    {"Package.swift", readPackageSwift},
    {"Package.resolved", [](std::string_view bytes, const std::string&, ReaderContext context) { readPackageResolved(bytes, context); }},
    {"requirements.txt", readRequirements},
    {"Dockerfile", readDockerfile},
    {".nvmrc", readNodeVersion},
    {".node-version", readNodeVersion},
    {".python-version", readPythonVersion},
    {"Info.plist", readInfoPlist},
});

}  // namespace

std::span<const NamedFileReader> namedFileReaders() { return table; }

const NamedFileReader* namedFileReader(std::string_view name) {
    // The match is exact and case-sensitive: "dockerfile" or "Package.json" has no reader.
    const auto found = std::find_if(table.begin(), table.end(), [name](const NamedFileReader& reader) { return reader.name == name; });
    return found == table.end() ? nullptr : &*found;
}

bool hasNamedReader(std::string_view name) { return namedFileReader(name) != nullptr; }

std::int64_t detectionSizeLimit(std::string_view name) {
    return hasNamedReader(name) ? static_cast<std::int64_t>(packageFileLimit) : RepoWalker::sizeLimit;
}

// The reader gets a file's bytes only when the read succeeded. A failed read is recorded instead,
// yet the answer is still true because a reader exists.
bool runNamedReader(const RepoWalker::File& file, FileContents& contents, ReaderContext context) {
    const NamedFileReader* reader = namedFileReader(file.name);
    if (reader == nullptr) return false;
    if (const auto* bytes = contents.bytes()) {
        reader->read(*bytes, file.rel, context);
    } else {
        // A read over the limit is recorded as too large, and any other failure as unreadable.
        const bool tooLarge = contents.failure() == FileReadError::tooLarge;
        context.state.skipped.push_back(
            {file.rel, tooLarge ? SkippedFile::Why::tooLarge : SkippedFile::Why::unreadable});
    }
    return true;
}

}  // namespace quillmere
