/*
 * Maps each SignalKind to its stored name and back, and connects those mappings to JSON decoding
 * and encoding.
 */
#include "core/model/catalogue/signal_kind.hpp"

namespace quillmere {

std::string_view rawValue(SignalKind kind) {
    switch (kind) {
        case SignalKind::packages: return "packages";
        case SignalKind::swift: return "swift";
        case SignalKind::pypi: return "pypi";
        case SignalKind::hosts: return "hosts";
        case SignalKind::env: return "env";
        case SignalKind::terraform: return "terraform";
        case SignalKind::commands: return "commands";
        case SignalKind::actions: return "actions";
        case SignalKind::models: return "models";
        case SignalKind::files: return "files";
        case SignalKind::dirs: return "dirs";
        case SignalKind::ext: return "ext";
    }
    // Reached only for a value outside the named cases, which yields an empty name.
    return "";
}

std::optional<SignalKind> signalKindFromRawValue(std::string_view raw) {
    // A linear scan with an exact, case-sensitive comparison: "hosts" gives SignalKind::hosts,
    // while "Hosts" gives no value.
    for (const auto kind : allSignalKinds) {
        if (rawValue(kind) == raw) return kind;
    }
    return std::nullopt;
}

void decodeValue(const json::Node& node, SignalKind& out) {
    // Hands the type name and the name lookup to json::decodeEnum.
    json::decodeEnum(node, out, "SignalKind", signalKindFromRawValue);
}

json::Json encodeValue(SignalKind kind) { return json::encodeValue(rawValue(kind)); }

}  // namespace quillmere
