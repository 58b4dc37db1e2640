#include "core/watch/overview/attention_item.hpp"

#include "core/model/case_names.hpp"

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

}  // namespace quillmere
