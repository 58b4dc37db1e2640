#include "core/fetch/pages/reader_entry.hpp"

#include "core/model/hashing.hpp"

namespace quillmere {

void decodeValue(const json::Node& node, ReaderEntry& out) {
    const auto object = node.object();
    object.required("date", out.date);
    object.required("title", out.title);
    object.required("items", out.items);
    object.optional("text", out.text);
    object.optional("past", out.past);
}

json::Json encodeValue(const ReaderEntry& entry) {
    json::ObjectWriter writer;
    writer.put("date", entry.date);
    writer.put("title", entry.title);
    writer.put("items", entry.items);
    writer.put("text", entry.text);
    writer.put("past", entry.past);
    return writer.done();
}

}  // namespace quillmere

std::size_t std::hash<quillmere::ReaderEntry>::operator()(const quillmere::ReaderEntry& entry) const noexcept {
    return quillmere::hashFields(entry.date, entry.title, entry.items, entry.text, entry.past);
}
