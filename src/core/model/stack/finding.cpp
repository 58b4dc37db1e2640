#include "core/model/stack/finding.hpp"

#include <algorithm>

namespace quillmere {

bool Finding::isStrong() const {
    return std::any_of(evidence.begin(), evidence.end(), [](const Evidence& piece) { return quillmere::isStrong(piece.kind); });
}

void decodeValue(const json::Node& node, Finding& out) {
    const auto object = node.object();
    object.required("service", out.service);
    object.required("evidence", out.evidence);
}

json::Json encodeValue(const Finding& finding) {
    json::ObjectWriter writer;
    writer.put("service", finding.service);
    writer.put("evidence", finding.evidence);
    return writer.done();
}

}  // namespace quillmere
