#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "core/model/date.hpp"

namespace quillmere::testing {

// A hand-made status document under tests/fixtures/status.
inline std::string statusFixture(const std::string& name) {
    std::ifstream file(std::string(QUILLMERE_FIXTURES_DIR "/status/") + name, std::ios::binary);
    EXPECT_TRUE(file.good()) << name;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

inline Date utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return *civilDate(year, month, day, hour, minute, second);
}

}  // namespace quillmere::testing
