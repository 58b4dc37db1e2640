#include "core/fetch/feeds/feed_entry.hpp"

#include "core/model/hashing.hpp"
#include "core/model/text/html.hpp"

namespace quillmere {

std::string FeedEntry::text() const { return HTML::text(html); }

void decodeValue(const json::Node& node, FeedEntry& out) {
    const auto object = node.object();
    object.required("id", out.id);
    object.required("title", out.title);
    object.optional("link", out.link);
    object.optional("published", out.published);
    object.optional("updated", out.updated);
    object.required("html", out.html);
}

json::Json encodeValue(const FeedEntry& entry) {
    json::ObjectWriter writer;
    writer.put("id", entry.id);
    writer.put("title", entry.title);
    writer.put("link", entry.link);
    writer.put("published", entry.published);
    writer.put("updated", entry.updated);
    writer.put("html", entry.html);
    return writer.done();
}

}  // namespace quillmere

std::size_t std::hash<quillmere::FeedEntry>::operator()(const quillmere::FeedEntry& entry) const noexcept {
    return quillmere::hashFields(entry.id, entry.title, entry.link, entry.published, entry.updated, entry.html);
}
