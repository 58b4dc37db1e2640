#pragma once

// What the code host's workflow-runs listing answers, for tests that read runs.

#include <string>

#include "core/model/date.hpp"

namespace quillmere::test_support {

// One completed run as the service lists it.
inline std::string runObject(long id, const std::string& name, const std::string& conclusion, Date started,
                             Date updated) {
    const std::string number = std::to_string(id);
    return R"({"id":)" + number + R"(,"name":")" + name + R"(","status":"completed","conclusion":")" + conclusion +
           R"(","created_at":")" + iso8601(started) + R"(","run_started_at":")" + iso8601(started) +
           R"(","updated_at":")" + iso8601(updated) +
           R"(","html_url":"https://github.com/tidepool/shop/actions/runs/)" + number + "\"}";
}

}  // namespace quillmere::test_support
