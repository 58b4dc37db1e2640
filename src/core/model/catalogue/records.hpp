#pragma once

// The records a catalogue document is made of. They are only ever decoded, never written: a stored
// edition keeps the bytes it was downloaded as. Every key is required unless its field is optional;
// an absent or null optional holds no value (never an empty list or zero); unknown keys are ignored.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/model/catalogue/detect.hpp"
#include "core/model/coding/fields.hpp"

namespace quillmere {

// Where and how a vendor's status is read. `kind` selects the status reader; a catalogue naming a kind
// no reader has is refused (see unreadableSource in catalogue_checks.hpp).
struct StatusSource {
    std::string kind;
    std::string url;
    std::optional<std::string> history;  // a separate incident-history feed, polled like `url`
    std::optional<std::string> products;
    std::int64_t poll = 0;  // seconds
    std::optional<std::string> validators;
    std::optional<std::string> encoding;

    static constexpr auto fields = std::tuple{
        json::field("kind", &StatusSource::kind),
        json::field("url", &StatusSource::url),
        json::field("history", &StatusSource::history),
        json::field("products", &StatusSource::products),
        json::field("poll", &StatusSource::poll),
        json::field("validators", &StatusSource::validators),
        json::field("encoding", &StatusSource::encoding),
    };

    friend bool operator==(const StatusSource&, const StatusSource&) = default;
};

// A changelog or deprecation source: kind "page" with a `reader` is a web page read by that page
// reader; anything else is a release feed.
struct FeedSource {
    std::string kind;
    std::string url;
    std::optional<std::string> reader;
    std::optional<std::int64_t> poll;  // seconds; absent means hourly

    static constexpr auto fields = std::tuple{
        json::field("kind", &FeedSource::kind),
        json::field("url", &FeedSource::url),
        json::field("reader", &FeedSource::reader),
        json::field("poll", &FeedSource::poll),
    };

    friend bool operator==(const FeedSource&, const FeedSource&) = default;
};

// The code-hosting service whose release feeds SDKs are watched through.
inline constexpr std::string_view defaultCodeHost = "github.com";

// A client library of a vendor or product, published in a repository on the code-hosting service.
struct SDK {
    std::string eco;   // package ecosystem, compared exactly
    std::string name;  // package name, compared without regard to letter case
    std::string repo;  // "owner/repository"

    // The repository's Atom feed of releases: "https://github.com/owner/repository/releases.atom".
    std::string releasesFeed(std::string_view host = defaultCodeHost) const;

    static constexpr auto fields = std::tuple{
        json::field("eco", &SDK::eco),
        json::field("name", &SDK::name),
        json::field("repo", &SDK::repo),
    };

    friend bool operator==(const SDK&, const SDK&) = default;
};

// One product of a vendor, identified by `id` within its vendor.
struct Product {
    std::string id;
    std::string name;
    std::vector<std::string> statusMatch;  // required; empty means no status component names it
    std::optional<FeedSource> changelog;
    std::optional<std::vector<SDK>> sdks;
    Detect detect;

    static constexpr auto fields = std::tuple{
        json::field("id", &Product::id),
        json::field("name", &Product::name),
        json::field("statusMatch", &Product::statusMatch),
        json::field("changelog", &Product::changelog),
        json::field("sdks", &Product::sdks),
        json::field("detect", &Product::detect),
    };

    friend bool operator==(const Product&, const Product&) = default;
};

// One outside company or service whose status can be watched, identified by `id`.
struct Vendor {
    std::string id;
    std::string name;
    std::string category;
    StatusSource status;
    std::optional<std::vector<std::string>> statusMatch;  // absent and empty mean different things
    std::optional<FeedSource> changelog;
    std::optional<FeedSource> deprecations;
    std::optional<std::vector<SDK>> sdks;
    Detect detect;
    std::optional<std::vector<Product>> products;
    std::optional<std::string> note;

    static constexpr auto fields = std::tuple{
        json::field("id", &Vendor::id),
        json::field("name", &Vendor::name),
        json::field("category", &Vendor::category),
        json::field("status", &Vendor::status),
        json::field("statusMatch", &Vendor::statusMatch),
        json::field("changelog", &Vendor::changelog),
        json::field("deprecations", &Vendor::deprecations),
        json::field("sdks", &Vendor::sdks),
        json::field("detect", &Vendor::detect),
        json::field("products", &Vendor::products),
        json::field("note", &Vendor::note),
    };

    friend bool operator==(const Vendor&, const Vendor&) = default;
};

// A family of AI models sharing an id prefix.
struct ModelFamily {
    std::string prefix;
    std::string vendor;       // id of the vendor serving the family
    std::string retirements;  // id of the page reader listing the family's retirements
    std::optional<std::string> alsoVia;

    static constexpr auto fields = std::tuple{
        json::field("prefix", &ModelFamily::prefix),
        json::field("vendor", &ModelFamily::vendor),
        json::field("retirements", &ModelFamily::retirements),
        json::field("alsoVia", &ModelFamily::alsoVia),
    };

    friend bool operator==(const ModelFamily&, const ModelFamily&) = default;
};

// A language runtime whose release cycles end.
struct Runtime {
    // One lifecycle source.
    struct Source {
        std::string kind;
        std::optional<std::string> url;
        std::optional<std::string> field;
        std::optional<std::string> reader;  // id of a page reader also polled for apps on this runtime

        static constexpr auto fields = std::tuple{
            json::field("kind", &Source::kind),
            json::field("url", &Source::url),
            json::field("field", &Source::field),
            json::field("reader", &Source::reader),
        };

        friend bool operator==(const Source&, const Source&) = default;
    };

    std::string id;
    std::string name;
    Source source;
    std::optional<Source> fallback;

    static constexpr auto fields = std::tuple{
        json::field("id", &Runtime::id),
        json::field("name", &Runtime::name),
        json::field("source", &Runtime::source),
        json::field("fallback", &Runtime::fallback),
    };

    friend bool operator==(const Runtime&, const Runtime&) = default;
};

// A detectable technology that is not a vendor.
struct Technology {
    std::string id;
    std::string name;
    std::vector<std::string> hostedBy;
    Detect detect;

    static constexpr auto fields = std::tuple{
        json::field("id", &Technology::id),
        json::field("name", &Technology::name),
        json::field("hostedBy", &Technology::hostedBy),
        json::field("detect", &Technology::detect),
    };

    friend bool operator==(const Technology&, const Technology&) = default;
};

// A page whose dated entries or retirement rows are read by the reading routine its `id` selects.
struct ReaderSpec {
    std::string id;
    std::string url;
    std::int64_t poll = 0;  // seconds
    std::string gives;

    static constexpr auto fields = std::tuple{
        json::field("id", &ReaderSpec::id),
        json::field("url", &ReaderSpec::url),
        json::field("poll", &ReaderSpec::poll),
        json::field("gives", &ReaderSpec::gives),
    };

    friend bool operator==(const ReaderSpec&, const ReaderSpec&) = default;
};

}  // namespace quillmere
