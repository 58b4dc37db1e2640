#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/model/catalogue/records.hpp"
#include "core/model/coding/fields.hpp"
#include "core/model/service_ref.hpp"

namespace quillmere {

// Everything the application can watch and detect: one JSON document, read-only once decoded.
// Order in the lists matters: lookups take the first entry with an id, and rules that tie keep it.
struct Catalogue {
    std::int64_t version = 0;
    std::string built;
    std::vector<Vendor> vendors;
    std::vector<ModelFamily> modelFamilies;
    std::string modelPattern;  // finds AI model ids in code; always compiles (checked on decoding)
    std::vector<Runtime> runtimes;
    std::vector<Technology> technologies;
    std::vector<ReaderSpec> readers;
    // The edition header; the built-in file may leave it out.
    std::optional<std::int64_t> schema;
    std::optional<std::int64_t> serial;
    std::optional<std::string> minApp;
    std::optional<std::string> published;

    // The built-in catalogue, loaded once per process on first use (see bundled_catalogue.hpp).
    static const Catalogue& bundled();

    // `serial`, or 0 without one.
    std::int64_t edition() const;

    // The first entry with exactly this id (case-sensitive), or null. The pointer lives as long as
    // this catalogue.
    const Vendor* vendor(std::string_view id) const;
    const Technology* technology(std::string_view id) const;
    const ReaderSpec* reader(std::string_view id) const;

    // The display name of a reference, falling back to ids for what this catalogue lacks:
    //   vendor "stripe"               -> "Stripe"
    //   product "stripe/checkout"     -> "Stripe · Checkout"  ("Stripe · checkout" without such product)
    //   product "nobody/thing"        -> "nobody/thing"
    //   technology "queue"            -> its name, else "queue"
    std::string name(const ServiceRef& of) const;

    static constexpr auto fields = std::tuple{
        json::field("version", &Catalogue::version),
        json::field("built", &Catalogue::built),
        json::field("vendors", &Catalogue::vendors),
        json::field("modelFamilies", &Catalogue::modelFamilies),
        json::field("modelPattern", &Catalogue::modelPattern),
        json::field("runtimes", &Catalogue::runtimes),
        json::field("technologies", &Catalogue::technologies),
        json::field("readers", &Catalogue::readers),
        json::field("schema", &Catalogue::schema),
        json::field("serial", &Catalogue::serial),
        json::field("minApp", &Catalogue::minApp),
        json::field("published", &Catalogue::published),
    };

    friend bool operator==(const Catalogue&, const Catalogue&) = default;
};

// Decodes the listed fields and then refuses one that breaks the catalogue's invariants (see
// catalogue_checks.hpp), so every decoded Catalogue keeps them.
void decodeValue(const json::Node& node, Catalogue& out);

}  // namespace quillmere
