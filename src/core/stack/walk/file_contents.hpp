#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "core/stack/walk/repository_file.hpp"

namespace quillmere {

// One repository file's contents, read through the bounded reader on first need and kept, so every step
// that wants the file shares one read. `limit` is the bounded reader's limit for this file.
class FileContents {
public:
    explicit FileContents(std::filesystem::path path, std::size_t limit = repositoryFileLimit)
        : path_(std::move(path)), limit_(limit) {}
    FileContents(const FileContents&) = delete;
    FileContents& operator=(const FileContents&) = delete;

    // The file's bytes; none when the file cannot be read.
    const std::string* bytes();
    // The same bytes when they are valid UTF-8; none otherwise.
    const std::string* text();
    // Why the bytes couldn't be read, once `bytes` was asked and gave none.
    std::optional<FileReadError> failure() const { return failure_; }

private:
    const std::filesystem::path path_;
    const std::size_t limit_;
    bool read_ = false;
    std::optional<std::string> bytes_;
    std::optional<FileReadError> failure_;
    std::optional<bool> utf8_;  // known once `text` was asked
};

}  // namespace quillmere
