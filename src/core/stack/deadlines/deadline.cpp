#include "core/stack/deadlines/deadline.hpp"

#include "core/model/hashing.hpp"

namespace quillmere {

std::string Deadline::id() const {
    std::string text(rawValue(kind));
    text += ':';
    text += app.value_or("*");
    text += ':';
    text += subject;
    return text;
}

void decodeValue(const json::Node& node, Deadline& out) {
    const auto object = node.object();
    object.required("kind", out.kind);
    object.optional("app", out.app);
    object.required("subject", out.subject);
    object.required("date", out.date);
    object.required("qualifier", out.qualifier);
    object.required("source", out.source);
    object.required("evidence", out.evidence);
    object.optional("replacement", out.replacement);
    object.required("renewsItself", out.renewsItself);
}

json::Json encodeValue(const Deadline& deadline) {
    json::ObjectWriter writer;
    writer.put("kind", deadline.kind);
    writer.put("app", deadline.app);
    writer.put("subject", deadline.subject);
    writer.put("date", deadline.date);
    writer.put("qualifier", deadline.qualifier);
    writer.put("source", deadline.source);
    writer.put("evidence", deadline.evidence);
    writer.put("replacement", deadline.replacement);
    writer.put("renewsItself", deadline.renewsItself);
    return writer.done();
}

}  // namespace quillmere

std::size_t std::hash<quillmere::Deadline>::operator()(const quillmere::Deadline& deadline) const noexcept {
    return quillmere::hashFields(deadline.kind, deadline.app, deadline.subject, deadline.date, deadline.qualifier,
                                 deadline.source, deadline.evidence, deadline.replacement, deadline.renewsItself);
}
