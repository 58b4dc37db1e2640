#include "core/model/stack/side_signal.hpp"

#include "core/model/case_names.hpp"

namespace quillmere {
namespace {

constexpr CaseNames<SideSignal::Outcome, 3> names{{
    {SideSignal::Outcome::failed, "failed"},
    {SideSignal::Outcome::passed, "passed"},
    {SideSignal::Outcome::noActivity, "noActivity"},
}};

}  // namespace

std::optional<SideSignal::Outcome> sideSignalOutcomeFromRawValue(std::string_view rawValue) {
    return caseNamed(names, rawValue);
}

std::string_view rawValue(SideSignal::Outcome outcome) { return nameOfCase(names, outcome); }

void decodeValue(const json::Node& node, SideSignal::Outcome& out) {
    json::decodeEnum(node, out, "Outcome", sideSignalOutcomeFromRawValue);
}

json::Json encodeValue(SideSignal::Outcome outcome) { return json::encodeValue(rawValue(outcome)); }

}  // namespace quillmere
