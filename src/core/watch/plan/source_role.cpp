#include "core/watch/plan/source_role.hpp"

#include "core/model/hashing.hpp"

namespace quillmere {

void decodeValue(const json::Node& node, SourceRole& out) {
    const auto [caseName, payload] =
        node.object().unionCase({"status", "history", "changelog", "sdk", "reader", "lifecycle"});
    const auto fields = payload.object();
    if (caseName == "status") {
        out = SourceRole::status(fields.required<std::string>("_0"));
    } else if (caseName == "history") {
        out = SourceRole::history(fields.required<std::string>("_0"));
    } else if (caseName == "changelog") {
        out = SourceRole::changelog(fields.required<ServiceRef>("_0"));
    } else if (caseName == "sdk") {
        out = SourceRole::sdk(fields.required<std::string>("_0"), fields.required<std::string>("package"));
    } else if (caseName == "reader") {
        out = SourceRole::reader(fields.required<std::string>("_0"));
    } else {
        out = SourceRole::lifecycle(fields.required<std::string>("_0"));
    }
}

json::Json encodeValue(const SourceRole& role) {
    json::ObjectWriter payload;
    if (const auto* status = std::get_if<SourceRole::Status>(&role.value)) {
        payload.put("_0", status->vendor);
        return json::unionValue("status", payload.done());
    }
    if (const auto* history = std::get_if<SourceRole::History>(&role.value)) {
        payload.put("_0", history->vendor);
        return json::unionValue("history", payload.done());
    }
    if (const auto* changelog = std::get_if<SourceRole::Changelog>(&role.value)) {
        payload.put("_0", changelog->service);
        return json::unionValue("changelog", payload.done());
    }
    if (const auto* sdk = std::get_if<SourceRole::Sdk>(&role.value)) {
        payload.put("_0", sdk->vendor);
        payload.put("package", sdk->package);
        return json::unionValue("sdk", payload.done());
    }
    if (const auto* reader = std::get_if<SourceRole::Reader>(&role.value)) {
        payload.put("_0", reader->id);
        return json::unionValue("reader", payload.done());
    }
    payload.put("_0", std::get<SourceRole::Lifecycle>(role.value).runtime);
    return json::unionValue("lifecycle", payload.done());
}

}  // namespace quillmere

std::size_t std::hash<quillmere::SourceRole>::operator()(const quillmere::SourceRole& role) const noexcept {
    std::size_t seed = quillmere::hashFields(role.value.index());
    std::visit(
        [&seed](const auto& payload) {
            using Payload = std::decay_t<decltype(payload)>;
            if constexpr (std::is_same_v<Payload, quillmere::SourceRole::Changelog>) {
                quillmere::hashInto(seed, payload.service);
            } else if constexpr (std::is_same_v<Payload, quillmere::SourceRole::Sdk>) {
                quillmere::hashInto(seed, payload.vendor);
                quillmere::hashInto(seed, payload.package);
            } else if constexpr (std::is_same_v<Payload, quillmere::SourceRole::Status> ||
                                 std::is_same_v<Payload, quillmere::SourceRole::History>) {
                quillmere::hashInto(seed, payload.vendor);
            } else if constexpr (std::is_same_v<Payload, quillmere::SourceRole::Reader>) {
                quillmere::hashInto(seed, payload.id);
            } else {
                quillmere::hashInto(seed, payload.runtime);
            }
        },
        role.value);
    return seed;
}
