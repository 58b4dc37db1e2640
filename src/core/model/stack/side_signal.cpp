#include "core/model/stack/side_signal.hpp"

#include "core/model/case_names.hpp"
#include "core/model/hashing.hpp"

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

void decodeValue(const json::Node& node, SideSignal& out) {
    const auto object = node.object();
    object.required("app", out.app);
    object.optional("service", out.service);
    object.required("outcome", out.outcome);
    object.required("from", out.from);
    object.required("to", out.to);
    object.required("detail", out.detail);
}

json::Json encodeValue(const SideSignal& signal) {
    json::ObjectWriter writer;
    writer.put("app", signal.app);
    writer.put("service", signal.service);
    writer.put("outcome", signal.outcome);
    writer.put("from", signal.from);
    writer.put("to", signal.to);
    writer.put("detail", signal.detail);
    return writer.done();
}

}  // namespace quillmere

std::size_t std::hash<quillmere::SideSignal>::operator()(const quillmere::SideSignal& signal) const noexcept {
    return quillmere::hashFields(signal.app, signal.service, signal.outcome, signal.from, signal.to, signal.detail);
}
