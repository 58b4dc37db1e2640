#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace quillmere::test_support {

// A scratch folder for one test, removed afterwards, with helpers to lay out repository files in it.
// Shared by the walk, file-read, detection, code-search and certificate tests.
class ScratchRepository {
public:
    explicit ScratchRepository(const std::string& prefix = "quillmere-scratch") {
        std::random_device device;
        path_ = std::filesystem::temp_directory_path() /
                (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(device()));
        std::filesystem::create_directories(path_);
    }
    ~ScratchRepository() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchRepository(const ScratchRepository&) = delete;
    ScratchRepository& operator=(const ScratchRepository&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Writes `content` to `rel` under the scratch folder, making the folders on the way.
    void write(const std::filesystem::path& rel, const std::string& content = "x") const { write(path_, rel, content); }

    // Writes `content` to `rel` under `root`, making the folders on the way.
    static void write(const std::filesystem::path& root, const std::filesystem::path& rel, const std::string& content) {
        std::filesystem::create_directories((root / rel).parent_path());
        std::ofstream(root / rel, std::ios::binary) << content;
    }

private:
    std::filesystem::path path_;
};

}  // namespace quillmere::test_support
