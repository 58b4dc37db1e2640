#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "core/model/catalogue/catalogue.hpp"
#include "core/model/coding/json.hpp"

#include "test_paths.hpp"

namespace quillmere::test_support {

inline std::string readFixture(const std::string& rel) {
    std::ifstream in(std::string(QUILLMERE_FIXTURES_DIR) + "/" + rel, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// The small catalogue the detection tests run against (never the built-in one, which keeps growing):
// vendors paykit, mailer, hostco, cloudco with its product db, modelco; technologies github-actions,
// terraform and compose; model ids "mc-...".
inline Catalogue detectionTestCatalogue() {
    auto decoded = json::decodeText<Catalogue>(readFixture("stack/detection/catalogue.json"));
    if (!decoded) {
        ADD_FAILURE() << "test catalogue does not decode";
        return Catalogue{};
    }
    return std::move(decoded).value();
}

}  // namespace quillmere::test_support
