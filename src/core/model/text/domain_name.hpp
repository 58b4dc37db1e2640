#pragma once

// A domain as the user types it, made ready to look up: its ASCII form (a name in another script becomes its
// "xn--" form, as UTS #46 maps it), or the reason it cannot be a domain, as a sentence.
//
//     domainName("example.com")       -> "example.com"
//     domainName("example.com.")      -> "example.com"          (the root's dot is dropped)
//     domainName("bücher.example")    -> "xn--bcher-kva.example"
//     domainName("example.com:8080")  -> refused: a port
//     domainName("192.0.2.10")        -> refused: an address
//     domainName("..")                -> refused
//     domainName("al:pw@example.com") -> refused, in a sentence that does not repeat the user name or password

#include <optional>
#include <string>
#include <string_view>

namespace quillmere::text {

struct DomainName {
    // The name in ASCII, lower case; empty when refused.
    std::string ascii;
    // Why the text cannot be a domain; none when it can.
    std::optional<std::string> refusal;

    friend bool operator==(const DomainName&, const DomainName&) = default;
};

// `typed` is a bare host: no scheme, no path. An empty text is refused as well; callers decide whether nothing
// typed is a problem.
DomainName domainName(std::string_view typed);

}  // namespace quillmere::text
