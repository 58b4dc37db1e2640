#pragma once

#include "core/model/catalogue/catalogue.hpp"

namespace quillmere::test_support {

// A catalogue that knows the one vendor "stripe", named "Stripe"; any other vendor id is unknown to it.
inline Catalogue stripeCatalogue() {
    Vendor stripe;
    stripe.id = "stripe";
    stripe.name = "Stripe";
    Catalogue made;
    made.vendors = {stripe};
    return made;
}

}  // namespace quillmere::test_support
