#include "core/model/catalogue/records.hpp"

namespace quillmere {

std::string SDK::releasesFeed(std::string_view host) const {
    return "https://" + std::string(host) + "/" + repo + "/releases.atom";
}

void decodeValue(const json::Node& node, StatusSource& out) {
    const auto object = node.object();
    object.required("kind", out.kind);
    object.required("url", out.url);
    object.optional("history", out.history);
    object.optional("products", out.products);
    object.required("poll", out.poll);
    object.optional("validators", out.validators);
    object.optional("encoding", out.encoding);
}

void decodeValue(const json::Node& node, FeedSource& out) {
    const auto object = node.object();
    object.required("kind", out.kind);
    object.required("url", out.url);
    object.optional("reader", out.reader);
    object.optional("poll", out.poll);
}

void decodeValue(const json::Node& node, SDK& out) {
    const auto object = node.object();
    object.required("eco", out.eco);
    object.required("name", out.name);
    object.required("repo", out.repo);
}

void decodeValue(const json::Node& node, Product& out) {
    const auto object = node.object();
    object.required("id", out.id);
    object.required("name", out.name);
    object.required("statusMatch", out.statusMatch);
    object.optional("changelog", out.changelog);
    object.optional("sdks", out.sdks);
    object.required("detect", out.detect);
}

void decodeValue(const json::Node& node, Vendor& out) {
    const auto object = node.object();
    object.required("id", out.id);
    object.required("name", out.name);
    object.required("category", out.category);
    object.required("status", out.status);
    object.optional("statusMatch", out.statusMatch);
    object.optional("changelog", out.changelog);
    object.optional("deprecations", out.deprecations);
    object.optional("sdks", out.sdks);
    object.required("detect", out.detect);
    object.optional("products", out.products);
    object.optional("note", out.note);
}

void decodeValue(const json::Node& node, ModelFamily& out) {
    const auto object = node.object();
    object.required("prefix", out.prefix);
    object.required("vendor", out.vendor);
    object.required("retirements", out.retirements);
    object.optional("alsoVia", out.alsoVia);
}

void decodeValue(const json::Node& node, Runtime::Source& out) {
    const auto object = node.object();
    object.required("kind", out.kind);
    object.optional("url", out.url);
    object.optional("field", out.field);
    object.optional("reader", out.reader);
}

void decodeValue(const json::Node& node, Runtime& out) {
    const auto object = node.object();
    object.required("id", out.id);
    object.required("name", out.name);
    object.required("source", out.source);
    object.optional("fallback", out.fallback);
}

void decodeValue(const json::Node& node, Technology& out) {
    const auto object = node.object();
    object.required("id", out.id);
    object.required("name", out.name);
    object.required("hostedBy", out.hostedBy);
    object.required("detect", out.detect);
}

void decodeValue(const json::Node& node, ReaderSpec& out) {
    const auto object = node.object();
    object.required("id", out.id);
    object.required("url", out.url);
    object.required("poll", out.poll);
    object.required("gives", out.gives);
}

}  // namespace quillmere
