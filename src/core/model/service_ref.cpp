#include "core/model/service_ref.hpp"

#include <type_traits>
#include <vector>

#include "core/model/hashing.hpp"
#include "core/model/text/ascii.hpp"

namespace quillmere {

std::optional<ServiceRef> ServiceRef::parse(std::string_view text) {
    if (text.starts_with(technologyPrefix))
        return technology(std::string(text.substr(technologyPrefix.size())));
    const auto pieces = text::nonEmptyParts(text, '/');
    if (pieces.size() == 1) return vendor(std::string(pieces[0]));
    if (pieces.size() == 2) return product(std::string(pieces[0]), std::string(pieces[1]));
    return std::nullopt;
}

std::string ServiceRef::description() const {
    struct Describe {
        std::string operator()(const Vendor& vendor) const { return vendor.id; }
        std::string operator()(const Product& product) const { return product.vendor + "/" + product.id; }
        std::string operator()(const Technology& technology) const {
            return std::string(technologyPrefix) + technology.id;
        }
    };
    return std::visit(Describe{}, value);
}

std::optional<std::string> ServiceRef::vendorID() const {
    if (const auto* vendor = std::get_if<Vendor>(&value)) return vendor->id;
    if (const auto* product = std::get_if<Product>(&value)) return product->vendor;
    return std::nullopt;
}

void decodeValue(const json::Node& node, ServiceRef& out) {
    std::string text;
    json::decodeValue(node, text);
    auto parsed = ServiceRef::parse(text);
    if (!parsed) node.fail("bad service " + text);
    out = std::move(*parsed);
}

json::Json encodeValue(const ServiceRef& ref) { return json::Json(ref.description()); }

}  // namespace quillmere

std::size_t std::hash<quillmere::ServiceRef>::operator()(const quillmere::ServiceRef& ref) const noexcept {
    std::size_t seed = ref.value.index();
    std::visit(
        [&seed](const auto& alternative) {
            if constexpr (std::is_same_v<std::decay_t<decltype(alternative)>, quillmere::ServiceRef::Product>)
                quillmere::hashInto(seed, alternative.vendor);
            quillmere::hashInto(seed, alternative.id);
        },
        ref.value);
    return seed;
}
