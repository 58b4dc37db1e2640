#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/fetch/domain/rdap.hpp"

#include "test_paths.hpp"

namespace quillmere {
namespace {

std::string fixture(const std::string& name) {
    std::ifstream file(std::string(QUILLMERE_FIXTURES_DIR) + "/domain/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(RDAP, ReadsTheRegistrarAndExpiryOfARegistryAnswer) {
    const auto record = RDAP::registration(fixture("rdap_domain.json"));
    EXPECT_EQ(record, (RegistrationRecord{"RESERVED-Internet Assigned Numbers Authority", civilDate(2025, 8, 13, 4)}));
}

TEST(RDAP, OnlyTheFirstRegistrarEntityAndTheFirstExpirationEventCount) {
    struct Case {
        const char* body;
        RegistrationRecord record;
    };
    const std::vector<Case> cases = {
        {R"({"objectClassName":"domain"})", {}},
        {R"({"objectClassName":"domain","entities":[{"roles":["technical"],"vcardArray":["vcard",[["fn",{},"text","Tech Ltd"]]]},
                         {"roles":["administrative","registrar"],"vcardArray":["vcard",[["version",{},"text","4.0"],["fn",{},"text","Registrar Inc."],["fn",{},"text","Second"]]]}]})",
         {"Registrar Inc.", std::nullopt}},
        // A later registrar entity is never looked at.
        {R"({"objectClassName":"domain","entities":[{"roles":["registrar"],"vcardArray":["vcard",[["org",{},"text","No Name"]]]},
                         {"roles":["registrar"],"vcardArray":["vcard",[["fn",{},"text","Later"]]]}]})",
         {}},
        {R"({"objectClassName":"domain","entities":[{"roles":["registrar"],"vcardArray":["vcard",[["fn",{},"text",7]]]}]})", {}},
        // A property without its value names nothing.
        {R"({"objectClassName":"domain","entities":[{"roles":["registrar"],"vcardArray":["vcard",[["fn"]]]}]})", {}},
        {R"({"objectClassName":"domain","entities":[{"roles":["registrar"],"vcardArray":["vcard",[["fn",{},"text"]]]}]})", {}},
        {R"({"objectClassName":"domain","entities":[{"roles":["registrar"],"vcardArray":["vcard",[["fn",{},"text","  "]]]}]})", {}},
        // Without a formatted name the registrar goes by its handle.
        {R"({"objectClassName":"domain","entities":[{"objectClassName":"entity","handle":"1068","roles":["registrar"],
                          "publicIds":[{"type":"IANA Registrar ID","identifier":"1068"}]}]})",
         {"1068", std::nullopt}},
        {R"({"objectClassName":"domain","entities":[{"handle":"292","roles":["registrar"],"vcardArray":["vcard",[["version",{},"text","4.0"],["fn"]]]}]})",
         {"292", std::nullopt}},
        {R"({"objectClassName":"domain","entities":[{"handle":"","roles":["registrar"]}]})", {}},
        {R"({"objectClassName":"domain","entities":[{"roles":["registrar"],"vcardArray":["vcard",{"fn":"Object"}]}]})", {}},
        // Pieces of the wrong kind are passed over on the way to the registrar.
        {R"({"objectClassName":"domain","entities":["registrar",{"roles":"registrar"},{"roles":[1,"registrar"],"vcardArray":["vcard",[[],"fn",["fn",{},"text","Found"]]]}]})",
         {"Found", std::nullopt}},
        {R"({"objectClassName":"domain","entities":{"roles":["registrar"]}})", {}},
        {R"({"objectClassName":"domain","events":[{"eventAction":"registration","eventDate":"2001-01-01T00:00:00Z"},
                       {"eventAction":"expiration","eventDate":"2030-06-01T12:30:00.000Z"}]})",
         {std::nullopt, civilDate(2030, 6, 1, 12, 30)}},
        // The first expiration event decides, even when its date does not read.
        {R"({"objectClassName":"domain","events":[{"eventAction":"expiration","eventDate":"next year"},
                       {"eventAction":"expiration","eventDate":"2030-06-01T00:00:00Z"}]})",
         {}},
        {R"({"objectClassName":"domain","events":[{"eventAction":"Expiration","eventDate":"2030-06-01T00:00:00Z"},"expiration",
                       {"eventAction":"expiration","eventDate":20300601}]})",
         {}},
        {R"({"objectClassName":"domain","events":[{"eventAction":"expiration","eventDate":"Sat, 01 Jun 2030 00:00:00 GMT"}]})",
         {std::nullopt, civilDate(2030, 6, 1)}},
    };
    for (const auto& [body, record] : cases) {
        EXPECT_EQ(RDAP::registration(body), record) << body;
    }
}

TEST(RDAP, BodyThatIsNotAJSONObjectIsNoRecord) {
    for (const char* body : {"", "[]", "null", "\"registrar\"", "<!DOCTYPE html><title>Not found</title>", "{\"events\":"}) {
        EXPECT_EQ(RDAP::registration(body), std::nullopt) << body;
    }
}

TEST(RDAP, AnObjectThatIsNoDomainsRecordIsNoRecord) {
    const std::vector<std::string> bodies = {
        "{}",
        // An error answered with 200, as some registries and proxies do.
        R"({"rdapConformance":["rdap_level_0"],"errorCode":404,"title":"Not Found",)"
        R"("description":["The domain you requested is not registered here."],"notices":[]})",
        R"({"errorCode":429,"title":"Too Many Requests","description":["Try again in 60 seconds."]})",
        // A record of another class, with the events a domain's would carry.
        R"({"objectClassName":"entity","handle":"376","roles":["registrar"],)"
        R"("events":[{"eventAction":"expiration","eventDate":"2030-06-01T00:00:00Z"}]})",
        // The class named not as a text.
        R"({"objectClassName":["domain"],"ldhName":"EXAMPLE.COM"})",
        // A domain's pieces without its class.
        R"({"ldhName":"EXAMPLE.COM","events":[{"eventAction":"expiration","eventDate":"2030-06-01T00:00:00Z"}]})",
    };
    for (const std::string& body : bodies) EXPECT_EQ(RDAP::registration(body), std::nullopt) << body;
}

}  // namespace
}  // namespace quillmere
