#include "core/model/verdicts/incident_verdict.hpp"

#include "core/model/hashing.hpp"

namespace quillmere {

std::string_view IncidentVerdict::word() const {
    if (isAffecting()) return "affecting you";
    if (isNotYou()) return "not you";
    return "might have";
}

const std::string& IncidentVerdict::reason() const {
    return std::visit([](const auto& verdict) -> const std::string& { return verdict.reason; }, value);
}

void decodeValue(const json::Node& node, IncidentVerdict& out) {
    const auto [caseName, payload] = node.object().unionCase({"affecting", "mightHave", "notYou"});
    auto reason = payload.object().required<std::string>("_0");
    if (caseName == "affecting") {
        out = IncidentVerdict::affecting(std::move(reason));
    } else if (caseName == "mightHave") {
        out = IncidentVerdict::mightHave(std::move(reason));
    } else {
        out = IncidentVerdict::notYou(std::move(reason));
    }
}

json::Json encodeValue(const IncidentVerdict& verdict) {
    std::string_view caseName = "mightHave";
    if (verdict.isAffecting()) caseName = "affecting";
    if (verdict.isNotYou()) caseName = "notYou";
    json::ObjectWriter payload;
    payload.put("_0", verdict.reason());
    return json::unionValue(caseName, payload.done());
}

}  // namespace quillmere

std::size_t std::hash<quillmere::IncidentVerdict>::operator()(const quillmere::IncidentVerdict& verdict) const noexcept {
    return quillmere::hashFields(verdict.value.index(), verdict.reason());
}
