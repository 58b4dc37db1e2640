/*
 * Answers lookups in a decoded catalogue by a linear scan that takes the first matching id. It
 * builds display names for service references and falls back to ids for anything the catalogue
 * lacks. Decoding a Catalogue first fills the listed fields and then applies the invariant checks,
 * so a bad document fails as a coding error.
 */
#include "core/model/catalogue/catalogue.hpp"

#include <algorithm>
#include <variant>

#include "core/model/catalogue/catalogue_checks.hpp"

namespace quillmere {
namespace {

template <class Entry>
const Entry* firstWithID(const std::vector<Entry>& entries, std::string_view id) {
    // With duplicate ids, any later entry can never be found.
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& entry) { return entry.id == id; });
    // The pointer points into the vector, so it stays valid only while that list is unchanged.
    return found == entries.end() ? nullptr : &*found;
}

constexpr std::string_view nameSeparator = " \u00B7 ";

}  // namespace

std::int64_t Catalogue::edition() const { return serial.value_or(0); }

const Vendor* Catalogue::vendor(std::string_view id) const { return firstWithID(vendors, id); }

const Technology* Catalogue::technology(std::string_view id) const { return firstWithID(technologies, id); }

const ReaderSpec* Catalogue::reader(std::string_view id) const { return firstWithID(readers, id); }

std::string Catalogue::name(const ServiceRef& of) const {
    if (const auto* ref = std::get_if<ServiceRef::Vendor>(&of.value)) {
        const auto* found = vendor(ref->id);
        return found ? found->name : ref->id;
    }
    if (const auto* ref = std::get_if<ServiceRef::Technology>(&of.value)) {
        const auto* found = technology(ref->id);
        return found ? found->name : ref->id;
    }
    // Any reference that is neither a vendor nor a technology is read as a product.
    const auto& ref = std::get<ServiceRef::Product>(of.value);
    const auto* owner = vendor(ref.vendor);
    // Without its vendor there is no name to build, so the reference's own description is used.
    if (!owner) return of.description();
    const Product* product = owner->products ? firstWithID(*owner->products, ref.id) : nullptr;
    return owner->name + std::string(nameSeparator) + (product ? product->name : ref.id);
}

void decodeValue(const json::Node& node, Catalogue& out) {
    json::decodeFields(node, out);
    if (auto problem = catalogueProblem(out)) {
        // The problem's path is joined to this node's path, so the error points to the offending
        // place in the whole document.
        throw json::CodingFailure{json::joinPath(node.path(), problem->path), problem->message};
    }
}

}  // namespace quillmere
