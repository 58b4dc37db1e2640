#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace quillmere {

// Why a downloaded catalogue edition is refused. The update check turns every case into no update.
struct CatalogueRejection {
    // The edition's schema is not the one this program reads; no value when it declares none.
    struct Schema {
        std::optional<std::int64_t> declared;
        friend bool operator==(const Schema&, const Schema&) = default;
    };
    // The edition names no minimum application version (the empty text), or this application is older
    // than the one it names.
    struct NeedsApp {
        std::string minApp;
        friend bool operator==(const NeedsApp&, const NeedsApp&) = default;
    };
    // The edition has no serial (0), or its serial is not above the current one.
    struct NotNewer {
        std::int64_t serial = 0;
        friend bool operator==(const NotNewer&, const NotNewer&) = default;
    };
    // The signature is missing, is not base64 text, or does not verify.
    struct Signature {
        friend bool operator==(const Signature&, const Signature&) = default;
    };
    // The edition header or the whole catalogue does not decode.
    struct Unreadable {
        friend bool operator==(const Unreadable&, const Unreadable&) = default;
    };

    std::variant<Schema, NeedsApp, NotNewer, Signature, Unreadable> value;

    friend bool operator==(const CatalogueRejection&, const CatalogueRejection&) = default;
};

}  // namespace quillmere
