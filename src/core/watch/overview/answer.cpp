#include "core/watch/overview/answer.hpp"

#include "core/model/hashing.hpp"

namespace quillmere {

void decodeValue(const json::Node& node, Answer& out) {
    const auto object = node.object();
    object.required("headline", out.headline);
    object.optional("detail", out.detail);
}

json::Json encodeValue(const Answer& answer) {
    json::ObjectWriter writer;
    writer.put("headline", answer.headline);
    writer.put("detail", answer.detail);
    return writer.done();
}

}  // namespace quillmere

std::size_t std::hash<quillmere::Answer>::operator()(const quillmere::Answer& answer) const noexcept {
    return quillmere::hashFields(answer.headline, answer.detail);
}
