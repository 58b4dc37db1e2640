#pragma once

// The records a catalogue document is made of. They are only ever decoded, never written: a stored
// edition keeps the bytes it was downloaded as. Every key is required unless its field is optional;
// an absent or null optional holds no value (never an empty list or zero); unknown keys are ignored.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/catalogue/detect.hpp"
#include "core/model/coding/json.hpp"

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

    friend bool operator==(const StatusSource&, const StatusSource&) = default;
};

// A changelog or deprecation source: kind "page" with a `reader` is a web page read by that page
// reader; anything else is a release feed.
struct FeedSource {
    std::string kind;
    std::string url;
    std::optional<std::string> reader;
    std::optional<std::int64_t> poll;  // seconds; absent means hourly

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

    friend bool operator==(const Vendor&, const Vendor&) = default;
};

// A family of AI models sharing an id prefix.
struct ModelFamily {
    std::string prefix;
    std::string vendor;       // id of the vendor serving the family
    std::string retirements;  // id of the page reader listing the family's retirements
    std::optional<std::string> alsoVia;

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

        friend bool operator==(const Source&, const Source&) = default;
    };

    std::string id;
    std::string name;
    Source source;
    std::optional<Source> fallback;

    friend bool operator==(const Runtime&, const Runtime&) = default;
};

// A detectable technology that is not a vendor.
struct Technology {
    std::string id;
    std::string name;
    std::vector<std::string> hostedBy;
    Detect detect;

    friend bool operator==(const Technology&, const Technology&) = default;
};

// A page whose dated entries or retirement rows are read by the reading routine its `id` selects.
struct ReaderSpec {
    std::string id;
    std::string url;
    std::int64_t poll = 0;  // seconds
    std::string gives;

    friend bool operator==(const ReaderSpec&, const ReaderSpec&) = default;
};

void decodeValue(const json::Node& node, StatusSource& out);
void decodeValue(const json::Node& node, FeedSource& out);
void decodeValue(const json::Node& node, SDK& out);
void decodeValue(const json::Node& node, Product& out);
void decodeValue(const json::Node& node, Vendor& out);
void decodeValue(const json::Node& node, ModelFamily& out);
void decodeValue(const json::Node& node, Runtime::Source& out);
void decodeValue(const json::Node& node, Runtime& out);
void decodeValue(const json::Node& node, Technology& out);
void decodeValue(const json::Node& node, ReaderSpec& out);

}  // namespace quillmere
