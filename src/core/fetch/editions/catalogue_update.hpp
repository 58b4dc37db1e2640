#pragma once

// The daily look for a newer catalogue edition, and the catalogue to start with.
//
// The application builds one update at start (the built-in key or the configured one, the store in
// the saved state's folder, its own version), takes `current()` as the catalogue of the whole program,
// and calls `check` after each watch pass with the watch engine's fetcher. A returned catalogue
// replaces the one in use; every refusal and failure is simply no update.

#include <optional>
#include <string>
#include <string_view>

#include "core/fetch/polite/polite_fetcher.hpp"
#include "core/model/catalogue/catalogue.hpp"
#include "core/model/catalogue/catalogue_store.hpp"
#include "core/model/catalogue/catalogue_verifier.hpp"
#include "core/model/date.hpp"

namespace quillmere {

// Where editions are published by default: "catalogue.json" and "catalogue.sig" side by side in
// one folder of the product's web site (the page the User-Agent names), e.g.
// editionAddress("catalogue.sig") == "https://quillmere.app/catalogue/catalogue.sig".
std::string editionAddress(std::string_view file);

struct CatalogueUpdate {
    CatalogueVerifier verifier;
    CatalogueStore store;
    std::string appVersion;  // compared with an edition's minApp; "0" when the build has none
    // The two edition addresses, settings with the product's web site as default.
    std::string jsonURL = editionAddress(CatalogueStore::documentFile);
    std::string signatureURL = editionAddress(CatalogueStore::signatureFile);

    // Seconds between two unforced checks of the edition document.
    static constexpr double checkEvery = 86'400;

    // The stored edition when it loads and verifies (newer than the built-in catalogue, usable by
    // this version) and every source it names has a reader, else the built-in catalogue (see
    // builtInCatalogue, which stops the program when a built-in source has no reader).
    Catalogue current() const;

    // Looks for an edition newer than `inUse` and returns it once verified, every source it names
    // found a reader (see catalogue_readers.hpp) and stored; nothing otherwise. Unless `force` is
    // set, asks at most once a day (by the fetcher's rules for the document's address). The document is fetched politely and the signature only when the document
    // changed. A not-newer edition leaves the fetcher's validators in place, so the next check can be
    // answered with 304; any other refusal or a failed save makes the fetcher forget the document, so
    // the next check downloads and judges it again in full.
    std::optional<Catalogue> check(const Catalogue& inUse, PoliteFetcher& fetcher, Date now, bool force) const;
};

}  // namespace quillmere
