#include "core/fetch/pages/retirement_row.hpp"

#include "core/model/hashing.hpp"

namespace quillmere {

void decodeValue(const json::Node& node, RetirementRow& out) {
    const auto object = node.object();
    object.required("model", out.model);
    object.optional("retires", out.retires);
    object.optional("qualifier", out.qualifier);
    object.optional("replacement", out.replacement);
    object.optional("state", out.state);
    object.required("source", out.source);
}

json::Json encodeValue(const RetirementRow& row) {
    json::ObjectWriter writer;
    writer.put("model", row.model);
    writer.put("retires", row.retires);
    writer.put("qualifier", row.qualifier);
    writer.put("replacement", row.replacement);
    writer.put("state", row.state);
    writer.put("source", row.source);
    return writer.done();
}

}  // namespace quillmere

std::size_t std::hash<quillmere::RetirementRow>::operator()(const quillmere::RetirementRow& row) const noexcept {
    return quillmere::hashFields(row.model, row.retires, row.qualifier, row.replacement, row.state, row.source);
}
