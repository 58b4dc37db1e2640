#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/date.hpp"
#include "core/model/result.hpp"
#include "core/model/status/status_parse_error.hpp"
#include "core/model/status/vendor_status.hpp"
#include "core/support/fixture_text.hpp"

namespace quillmere::test_support {

// A hand-made status document under tests/fixtures/status.
inline std::string statusFixture(const std::string& name) { return test_support::fixtureText("status/" + name); }

inline Date utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return *civilDate(year, month, day, hour, minute, second);
}

// The status a reader gave; an empty one, and a failed expectation, when the reader refused the body.
inline VendorStatus readOk(const Result<VendorStatus, StatusParseError>& status) {
    EXPECT_TRUE(status.ok()) << status.error().description();
    return status.ok() ? *status : VendorStatus{};
}

// The status's one incident; an empty one, and a failure, when it has none or more than one.
inline Incident soleIncident(const VendorStatus& status) {
    if (status.incidents.size() != 1) {
        ADD_FAILURE() << "expected exactly one incident";
        return Incident{};
    }
    return status.incidents[0];
}

// A body a reader must refuse, and the description of the error it must give.
struct Refusal {
    std::string body;
    std::string error;
};

// Every body is refused by `read` (a body to a reader's result) with its own error.
template <class Read>
void expectRefusals(const Read& read, const std::vector<Refusal>& refusals) {
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.body);
        const auto status = read(refusal.body);
        ASSERT_FALSE(status.ok());
        EXPECT_EQ(status.error().description(), refusal.error);
    }
}

}  // namespace quillmere::test_support
