#pragma once

// The bytes of a fixture file under tests/fixtures, as text.

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "test_paths.hpp"

namespace quillmere::test_support {

inline std::string fixtureText(const std::string& path) {
    std::ifstream file(std::string(QUILLMERE_FIXTURES_DIR "/") + path, std::ios::binary);
    EXPECT_TRUE(file.good()) << path;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace quillmere::test_support
