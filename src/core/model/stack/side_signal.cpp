#include "core/model/stack/side_signal.hpp"

#include <array>
#include <utility>

#include "core/model/hashing.hpp"

namespace quillmere {
namespace {

constexpr std::array<std::pair<SideSignal::Outcome, std::string_view>, 3> names{{
    {SideSignal::Outcome::failed, "failed"},
    {SideSignal::Outcome::passed, "passed"},
    {SideSignal::Outcome::noActivity, "noActivity"},
}};

}  // namespace

std::optional<SideSignal::Outcome> sideSignalOutcomeFromRawValue(std::string_view rawValue) {
    for (const auto& [outcome, name] : names) {
        if (name == rawValue) return outcome;
    }
    return std::nullopt;
}

std::string_view rawValue(SideSignal::Outcome outcome) {
    for (const auto& [candidate, name] : names) {
        if (candidate == outcome) return name;
    }
    return "noActivity";
}

void decodeValue(const json::Node& node, SideSignal::Outcome& out) {
    std::string text;
    json::decodeValue(node, text);
    const auto outcome = sideSignalOutcomeFromRawValue(text);
    if (!outcome) node.fail("Cannot initialize Outcome from invalid String value " + text);
    out = *outcome;
}

json::Json encodeValue(SideSignal::Outcome outcome) { return json::Json(std::string(rawValue(outcome))); }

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
