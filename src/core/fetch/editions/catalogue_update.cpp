#include "core/fetch/editions/catalogue_update.hpp"

#include <variant>

#include "core/fetch/editions/catalogue_readers.hpp"
#include "core/fetch/http/request_headers.hpp"
#include "core/fetch/http/url_session_client.hpp"

namespace quillmere {
namespace {

// A stored edition is what a fetch gave; the store reads no file larger than any fetched answer.
static_assert(URLSessionClient::defaultBodyLimit <= CatalogueStore::maxFileBytes);

std::string_view asText(const Bytes& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

std::string editionAddress(std::string_view file) {
    return std::string(RequestHeaders::productPage) + "/catalogue/" + std::string(file);
}

Catalogue CatalogueUpdate::current() const {
    const Catalogue& builtIn = builtInCatalogue();
    auto stored = store.load(verifier, appVersion);
    if (!stored || unreadableSource(*stored, programReaders())) return builtIn;
    return std::move(*stored);
}

std::optional<Catalogue> CatalogueUpdate::check(const Catalogue& inUse, PoliteFetcher& fetcher, Date now,
                                                bool force) const {
    if (!force && !fetcher.isDue(jsonURL, checkEvery, now)) return std::nullopt;
    // A program on the built-in catalogue judges whatever edition is published, even one it has seen.
    if (inUse.edition() == 0) fetcher.forgetContent(jsonURL);

    const auto outcome = fetcher.fetchData(jsonURL, now);
    const auto* document = std::get_if<DataOutcome::Changed>(&outcome.value);
    if (!document) return std::nullopt;

    const auto signature = fetcher.readOnce(signatureURL, now);
    if (!signature) {
        fetcher.forgetContent(jsonURL);
        return std::nullopt;
    }
    auto verified = verifier.verify(asText(document->body), asText(*signature), inUse.edition(), appVersion);
    if (!verified) {
        if (!std::holds_alternative<CatalogueRejection::NotNewer>(verified.error().value)) {
            fetcher.forgetContent(jsonURL);
        }
        return std::nullopt;
    }
    if (unreadableSource(*verified, programReaders())) {
        fetcher.forgetContent(jsonURL);
        return std::nullopt;
    }
    if (store.save(asText(document->body), asText(*signature))) {
        fetcher.forgetContent(jsonURL);
        return std::nullopt;
    }
    return std::move(verified).value();
}

}  // namespace quillmere
