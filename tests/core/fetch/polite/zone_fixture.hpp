#pragma once

// A test fixture that may fix the machine's time zone (the TZ setting) and puts the old one back
// after each test.

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace quillmere::test_support {

class ZoneFixture : public testing::Test {
protected:
    void useZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }
    void SetUp() override {
        if (const char* old = std::getenv("TZ")) saved_ = old;
    }
    void TearDown() override {
        if (saved_) setenv("TZ", saved_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

}  // namespace quillmere::test_support
