#pragma once

#include <optional>
#include <string>
#include <variant>

#include "core/fetch/http/http_response.hpp"
#include "core/model/date.hpp"

namespace quillmere {

// What one polite fetch of a source came to, as text: a new body, a failure with a short message,
// or nothing new.
struct FetchOutcome {
    struct Changed {
        std::string text;
        friend bool operator==(const Changed&, const Changed&) = default;
    };
    struct Failed {
        std::string message;
        friend bool operator==(const Failed&, const Failed&) = default;
    };
    struct Unchanged {
        friend bool operator==(const Unchanged&, const Unchanged&) = default;
    };

    std::variant<Changed, Failed, Unchanged> value;

    // The text of a changed body; nothing otherwise.
    std::optional<std::string> text() const;
    // True only for a failure.
    bool failed() const { return std::holds_alternative<Failed>(value); }

    friend bool operator==(const FetchOutcome&, const FetchOutcome&) = default;
};

// The same three outcomes over the raw body.
struct DataOutcome {
    struct Changed {
        Bytes body;
        friend bool operator==(const Changed&, const Changed&) = default;
    };
    using Failed = FetchOutcome::Failed;
    using Unchanged = FetchOutcome::Unchanged;

    std::variant<Changed, Failed, Unchanged> value;
    // When the server answered, by its own clock (Politeness::serverTime); none when nothing answered or its
    // answer carried no Date that reads.
    std::optional<Date> serverTime = std::nullopt;

    bool failed() const { return std::holds_alternative<Failed>(value); }

    friend bool operator==(const DataOutcome&, const DataOutcome&) = default;
};

}  // namespace quillmere
