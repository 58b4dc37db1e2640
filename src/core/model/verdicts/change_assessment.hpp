#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "core/model/coding/fields.hpp"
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

    static constexpr auto fields = std::tuple{
        json::field("change", &ChangeAssessment::change),
        json::field("app", &ChangeAssessment::app),
        json::field("verdict", &ChangeAssessment::verdict),
        json::field("quotes", &ChangeAssessment::quotes),
    };

    friend bool operator==(const ChangeAssessment&, const ChangeAssessment&) = default;
};

}  // namespace quillmere

template <>
struct std::hash<quillmere::ChangeAssessment> : quillmere::FieldsHash<quillmere::ChangeAssessment> {};
