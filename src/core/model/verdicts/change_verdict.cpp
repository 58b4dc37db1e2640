#include "core/model/verdicts/change_verdict.hpp"

#include "core/model/hashing.hpp"

namespace quillmere {

std::string_view ChangeVerdict::word() const {
    if (std::holds_alternative<BreaksYou>(value)) return "Breaks you";
    if (std::holds_alternative<NeedsLook>(value)) return "Needs a look";
    return "Doesn't touch you";
}

void decodeValue(const json::Node& node, ChangeVerdict& out) {
    const auto [caseName, payload] = node.object().unionCase({"breaksYou", "needsLook", "doesntTouch"});
    const auto fields = payload.object();
    if (caseName == "breaksYou") {
        ChangeVerdict::BreaksYou breaks;
        fields.required("quote", breaks.quote);
        fields.required("symbol", breaks.symbol);
        fields.required("at", breaks.at);
        out = ChangeVerdict{std::move(breaks)};
    } else if (caseName == "needsLook") {
        out = ChangeVerdict::needsLook(fields.required<std::string>("_0"));
    } else {
        out = ChangeVerdict::doesntTouch(fields.required<std::string>("_0"));
    }
}

json::Json encodeValue(const ChangeVerdict& verdict) {
    json::ObjectWriter payload;
    if (const auto* breaks = std::get_if<ChangeVerdict::BreaksYou>(&verdict.value)) {
        payload.put("quote", breaks->quote);
        payload.put("symbol", breaks->symbol);
        payload.put("at", breaks->at);
        return json::unionValue("breaksYou", payload.done());
    }
    if (const auto* look = std::get_if<ChangeVerdict::NeedsLook>(&verdict.value)) {
        payload.put("_0", look->reason);
        return json::unionValue("needsLook", payload.done());
    }
    payload.put("_0", std::get<ChangeVerdict::DoesntTouch>(verdict.value).reason);
    return json::unionValue("doesntTouch", payload.done());
}

}  // namespace quillmere

std::size_t std::hash<quillmere::ChangeVerdict>::operator()(const quillmere::ChangeVerdict& verdict) const noexcept {
    std::size_t seed = quillmere::hashFields(verdict.value.index());
    if (const auto* breaks = std::get_if<quillmere::ChangeVerdict::BreaksYou>(&verdict.value)) {
        quillmere::hashInto(seed, breaks->quote);
        quillmere::hashInto(seed, breaks->symbol);
        quillmere::hashInto(seed, breaks->at);
    } else if (const auto* look = std::get_if<quillmere::ChangeVerdict::NeedsLook>(&verdict.value)) {
        quillmere::hashInto(seed, look->reason);
    } else {
        quillmere::hashInto(seed, std::get<quillmere::ChangeVerdict::DoesntTouch>(verdict.value).reason);
    }
    return seed;
}
