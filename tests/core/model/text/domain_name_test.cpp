#include "core/model/text/domain_name.hpp"

#include <gtest/gtest.h>

namespace quillmere::text {
namespace {

TEST(DomainName, KeepsADomainInItsASCIIFormAndRefusesWhatCannotBeOne) {
    struct Case {
        std::string typed;
        std::string ascii;
        std::optional<std::string> refusal;
    };
    const std::string cannot = " can't be a domain. Type one such as example.com.";
    const std::string address = " is an address, not a domain. Type the domain that leads to it.";
    const std::string credentials =
        "A domain has no user name or password in front of it. Type the domain alone, as in example.com.";
    const std::vector<Case> cases{
        {"example.com", "example.com", std::nullopt},
        {"shop.example.co.uk", "shop.example.co.uk", std::nullopt},
        {"Example.COM", "example.com", std::nullopt},
        {"example.com.", "example.com", std::nullopt},
        {"bücher.example", "xn--bcher-kva.example", std::nullopt},
        {"BÜCHER.example", "xn--bcher-kva.example", std::nullopt},
        {"例え.テスト", "xn--r8jz45g.xn--zckzah", std::nullopt},
        {"xn--bcher-kva.example", "xn--bcher-kva.example", std::nullopt},
        {"my-shop.example", "my-shop.example", std::nullopt},
        {"example.com:8080", "", "example.com:8080 isn't a domain: leave out the port, as in example.com."},
        {"192.0.2.10", "", "192.0.2.10" + address},
        {"[2001:db8::1]", "", "[2001:db8::1]" + address},
        {"192.0.2.10.", "", "192.0.2.10." + address},
        {".", "", "." + cannot},
        {"..", "", ".." + cannot},
        {"example.com..", "", "example.com.." + cannot},
        {".example.com", "", ".example.com" + cannot},
        {"a..example", "", "a..example" + cannot},
        {"localhost", "", "localhost" + cannot},
        {"-shop.example", "", "-shop.example" + cannot},
        {"shop_1.example", "", "shop_1.example" + cannot},
        {"example.123", "", "example.123" + cannot},
        {"ex ample.com", "", "ex ample.com" + cannot},
        {"ftp:", "", "ftp:" + cannot},
        {std::string(64, 'a') + ".example", "", std::string(64, 'a') + ".example" + cannot},
        {"", "", cannot},
        // What comes before an "@" is never repeated: it is a user name, often with a password.
        {"user:hunter2@example.com", "", credentials},
        {"user:hunter2@example.com:8080", "", credentials},
        {"hunter2@", "", credentials},
        {"me@example.com", "", credentials},
    };
    for (const Case& c : cases) {
        const DomainName name = domainName(c.typed);
        EXPECT_EQ(name.ascii, c.ascii) << c.typed;
        EXPECT_EQ(name.refusal, c.refusal) << c.typed;
    }
}

}  // namespace
}  // namespace quillmere::text
