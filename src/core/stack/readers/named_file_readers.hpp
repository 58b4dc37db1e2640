#pragma once

#include <string_view>

#include "core/stack/readers/reader_context.hpp"
#include "core/stack/walk/file_contents.hpp"
#include "core/stack/walk/repo_walker.hpp"

namespace quillmere {

// Whether a file of this exact name has a reader: package.json, package-lock.json, Package.swift,
// Package.resolved, requirements.txt, Dockerfile, .nvmrc, .node-version, .python-version, Info.plist.
bool hasNamedReader(std::string_view name);

// Runs the one reader for the file's name, if there is one, and answers whether one ran. The reader gets
// the file's bytes from `contents`, which the other steps of the file share; a file that cannot be read
// or parsed contributes nothing.
bool runNamedReader(const RepoWalker::File& file, FileContents& contents, ReaderContext context);

}  // namespace quillmere
