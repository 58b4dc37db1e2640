#pragma once

// The readers of repository files known by their exact name. The table (namedFileReaders) is the one list
// that the detector's dispatch and the tests read, so a new file is one row there plus its reader.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/stack/readers/reader_context.hpp"
#include "core/stack/walk/file_contents.hpp"
#include "core/stack/walk/repo_walker.hpp"

namespace quillmere {

struct NamedFileReader {
    std::string_view name;  // the file's whole name, exact case
    // Reads the file's bytes; `rel` is the file's path relative to the repository root.
    void (*read)(std::string_view bytes, const std::string& rel, ReaderContext context);
};

// Every named-file reader, in the order they were added.
std::span<const NamedFileReader> namedFileReaders();

// The reader of files with exactly this name, or null.
const NamedFileReader* namedFileReader(std::string_view name);

// Whether a file of this exact name has a reader.
bool hasNamedReader(std::string_view name);

// How large a file of this name may be in stack detection, for the walk and for the bounded reader: a file with a
// reader up to the package-file limit (lockfiles of a middling app are over a megabyte), every other file up to
// the walk's own limit.
std::int64_t detectionSizeLimit(std::string_view name);

// Runs the one reader for the file's name, if there is one, and answers whether one ran. The reader gets
// the file's bytes from `contents`, which the other steps of the file share; a file that cannot be read
// or parsed contributes nothing, and one that cannot be read (or a manifest that doesn't parse) is noted among
// the run's skipped files.
bool runNamedReader(const RepoWalker::File& file, FileContents& contents, ReaderContext context);

}  // namespace quillmere
