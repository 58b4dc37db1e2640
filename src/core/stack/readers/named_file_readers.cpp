#include "core/stack/readers/named_file_readers.hpp"

#include <array>
#include <functional>
#include <utility>

#include "core/stack/readers/dockerfile_reader.hpp"
#include "core/stack/readers/info_plist_reader.hpp"
#include "core/stack/readers/npm_readers.hpp"
#include "core/stack/readers/requirements_reader.hpp"
#include "core/stack/readers/swift_readers.hpp"
#include "core/stack/readers/version_file_reader.hpp"

namespace quillmere {
namespace {

using Reader = void (*)(std::string_view bytes, const std::string& rel, ReaderContext context);

const std::array<std::pair<std::string_view, Reader>, 10>& namedReaders() {
    static const std::array<std::pair<std::string_view, Reader>, 10> readers = {{
        {"package.json", readPackageJson},
        {"package-lock.json", [](std::string_view bytes, const std::string&, ReaderContext context) { readPackageLock(bytes, context); }},
        {"Package.swift", readPackageSwift},
        {"Package.resolved", [](std::string_view bytes, const std::string&, ReaderContext context) { readPackageResolved(bytes, context); }},
        {"requirements.txt", readRequirements},
        {"Dockerfile", readDockerfile},
        {".nvmrc", [](std::string_view bytes, const std::string& rel, ReaderContext context) { readVersionFile(bytes, rel, "nodejs", context); }},
        {".node-version", [](std::string_view bytes, const std::string& rel, ReaderContext context) { readVersionFile(bytes, rel, "nodejs", context); }},
        {".python-version", [](std::string_view bytes, const std::string& rel, ReaderContext context) { readVersionFile(bytes, rel, "python", context); }},
        {"Info.plist", readInfoPlist},
    }};
    return readers;
}

Reader readerFor(std::string_view name) {
    for (const auto& [fileName, reader] : namedReaders()) {
        if (fileName == name) return reader;
    }
    return nullptr;
}

}  // namespace

bool hasNamedReader(std::string_view name) { return readerFor(name) != nullptr; }

bool runNamedReader(const RepoWalker::File& file, FileContents& contents, ReaderContext context) {
    const Reader reader = readerFor(file.name);
    if (reader == nullptr) return false;
    if (const auto* bytes = contents.bytes()) reader(*bytes, file.rel, context);
    return true;
}

}  // namespace quillmere
