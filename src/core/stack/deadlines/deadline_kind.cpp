#include "core/stack/deadlines/deadline_kind.hpp"

#include "core/model/case_names.hpp"

namespace quillmere {
namespace {

constexpr CaseNames<DeadlineKind, 5> names{{
    {DeadlineKind::modelRetirement, "modelRetirement"},
    {DeadlineKind::runtimeEnd, "runtimeEnd"},
    {DeadlineKind::certificate, "certificate"},
    {DeadlineKind::domain, "domain"},
    {DeadlineKind::appleRequirement, "appleRequirement"},
}};

}  // namespace

std::optional<DeadlineKind> deadlineKindFromRawValue(std::string_view rawValue) { return caseNamed(names, rawValue); }

std::string_view rawValue(DeadlineKind kind) { return nameOfCase(names, kind); }

void decodeValue(const json::Node& node, DeadlineKind& out) {
    json::decodeEnum(node, out, "DeadlineKind", deadlineKindFromRawValue);
}

json::Json encodeValue(DeadlineKind kind) { return json::encodeValue(rawValue(kind)); }

}  // namespace quillmere
