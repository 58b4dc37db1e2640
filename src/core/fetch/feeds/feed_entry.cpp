#include "core/fetch/feeds/feed_entry.hpp"

#include "core/fetch/text/html.hpp"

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
    std::size_t seed = 0;
    const auto mix = [&seed](std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); };
    const auto mixDate = [&mix](const std::optional<quillmere::Date>& date) {
        mix(date.has_value());
        if (date) mix(std::hash<long long>{}(static_cast<long long>(date->time_since_epoch().count())));
    };
    mix(std::hash<std::string>{}(entry.id));
    mix(std::hash<std::string>{}(entry.title));
    mix(entry.link.has_value());
    if (entry.link) mix(std::hash<std::string>{}(*entry.link));
    mixDate(entry.published);
    mixDate(entry.updated);
    mix(std::hash<std::string>{}(entry.html));
    return seed;
}
