#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/model/coding/json.hpp"
#include "core/model/verdicts/change_entry.hpp"
#include "core/model/verdicts/change_verdict.hpp"

namespace quillmere {

// One change judged for one app.
struct ChangeAssessment {
    ChangeEntry change;
    // The watched app's name.
    std::string app;
    ChangeVerdict verdict;
    // The lines quoted from the entry as breaking, in the order found.
    std::vector<std::string> quotes;

    friend bool operator==(const ChangeAssessment&, const ChangeAssessment&) = default;
};

void decodeValue(const json::Node& node, ChangeAssessment& out);
json::Json encodeValue(const ChangeAssessment& assessment);

}  // namespace quillmere

template <>
struct std::hash<quillmere::ChangeAssessment> {
    std::size_t operator()(const quillmere::ChangeAssessment& assessment) const noexcept;
};
