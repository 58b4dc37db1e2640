#include "core/model/verdicts/change_entry.hpp"

#include "core/model/hashing.hpp"
#include "core/model/sem_ver.hpp"
#include "core/model/text/html.hpp"

namespace quillmere {

std::string ChangeEntry::text() const { return HTML::readable(html); }

bool ChangeEntry::isPrerelease() const {
    if (!version) return false;
    const auto parsed = SemVer::parse(*version);
    return parsed && parsed->isPrerelease();
}

void decodeValue(const json::Node& node, ChangeEntry& out) {
    const auto object = node.object();
    object.required("id", out.id);
    object.required("service", out.service);
    object.optional("package", out.package);
    object.optional("version", out.version);
    object.required("title", out.title);
    object.optional("date", out.date);
    object.optional("url", out.url);
    object.required("html", out.html);
}

json::Json encodeValue(const ChangeEntry& entry) {
    json::ObjectWriter writer;
    writer.put("id", entry.id);
    writer.put("service", entry.service);
    writer.put("package", entry.package);
    writer.put("version", entry.version);
    writer.put("title", entry.title);
    writer.put("date", entry.date);
    writer.put("url", entry.url);
    writer.put("html", entry.html);
    return writer.done();
}

}  // namespace quillmere

std::size_t std::hash<quillmere::ChangeEntry>::operator()(const quillmere::ChangeEntry& entry) const noexcept {
    return quillmere::hashFields(entry.id, entry.service, entry.package, entry.version, entry.title, entry.date,
                                 entry.url, entry.html);
}
