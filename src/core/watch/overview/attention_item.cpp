#include "core/watch/overview/attention_item.hpp"

#include "core/model/case_names.hpp"
#include "core/model/hashing.hpp"

namespace quillmere {
namespace {

constexpr CaseNames<AttentionItem::Kind, 4> kindNames{{
    {AttentionItem::Kind::incident, "incident"},
    {AttentionItem::Kind::change, "change"},
    {AttentionItem::Kind::deadline, "deadline"},
    {AttentionItem::Kind::mail, "mail"},
}};

}  // namespace

std::optional<AttentionItem::Kind> attentionKindFromRawValue(std::string_view rawValue) {
    return caseNamed(kindNames, rawValue);
}

std::string_view rawValue(AttentionItem::Kind kind) { return nameOfCase(kindNames, kind); }

void decodeValue(const json::Node& node, AttentionItem::Kind& out) {
    json::decodeEnum(node, out, "Kind", attentionKindFromRawValue);
}

json::Json encodeValue(AttentionItem::Kind kind) { return json::encodeValue(rawValue(kind)); }

void decodeValue(const json::Node& node, AttentionItem& out) {
    const auto object = node.object();
    object.required("id", out.id);
    object.required("kind", out.kind);
    object.required("level", out.level);
    object.optional("app", out.app);
    object.required("title", out.title);
    object.required("detail", out.detail);
    object.optional("date", out.date);
}

json::Json encodeValue(const AttentionItem& item) {
    json::ObjectWriter writer;
    writer.put("id", item.id);
    writer.put("kind", item.kind);
    writer.put("level", item.level);
    writer.put("app", item.app);
    writer.put("title", item.title);
    writer.put("detail", item.detail);
    writer.put("date", item.date);
    return writer.done();
}

}  // namespace quillmere

std::size_t std::hash<quillmere::AttentionItem>::operator()(const quillmere::AttentionItem& item) const noexcept {
    return quillmere::hashFields(item.id, item.kind, item.level, item.app, item.title, item.detail, item.date);
}
