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
        {R"({})", {}},
        {R"({"entities":[{"roles":["technical"],"vcardArray":["vcard",[["fn",{},"text","Tech Ltd"]]]},
                         {"roles":["administrative","registrar"],"vcardArray":["vcard",[["version",{},"text","4.0"],["fn",{},"text","Registrar Inc."],["fn",{},"text","Second"]]]}]})",
         {"Registrar Inc.", std::nullopt}},
        // A later registrar entity is never looked at.
        {R"({"entities":[{"roles":["registrar"],"vcardArray":["vcard",[["org",{},"text","No Name"]]]},
                         {"roles":["registrar"],"vcardArray":["vcard",[["fn",{},"text","Later"]]]}]})",
         {}},
        {R"({"entities":[{"roles":["registrar"],"vcardArray":["vcard",[["fn",{},"text",7]]]}]})", {}},
        // A property without its value names nothing.
        {R"({"entities":[{"roles":["registrar"],"vcardArray":["vcard",[["fn"]]]}]})", {}},
        {R"({"entities":[{"roles":["registrar"],"vcardArray":["vcard",[["fn",{},"text"]]]}]})", {}},
        {R"({"entities":[{"roles":["registrar"],"vcardArray":["vcard",[["fn",{},"text","  "]]]}]})", {}},
        // Without a formatted name the registrar goes by its handle.
        {R"({"entities":[{"objectClassName":"entity","handle":"1068","roles":["registrar"],
                          "publicIds":[{"type":"IANA Registrar ID","identifier":"1068"}]}]})",
         {"1068", std::nullopt}},
        {R"({"entities":[{"handle":"292","roles":["registrar"],"vcardArray":["vcard",[["version",{},"text","4.0"],["fn"]]]}]})",
         {"292", std::nullopt}},
        {R"({"entities":[{"handle":"","roles":["registrar"]}]})", {}},
        {R"({"entities":[{"roles":["registrar"],"vcardArray":["vcard",{"fn":"Object"}]}]})", {}},
        // Pieces of the wrong kind are passed over on the way to the registrar.
        {R"({"entities":["registrar",{"roles":"registrar"},{"roles":[1,"registrar"],"vcardArray":["vcard",[[],"fn",["fn",{},"text","Found"]]]}]})",
         {"Found", std::nullopt}},
        {R"({"entities":{"roles":["registrar"]}})", {}},
        {R"({"events":[{"eventAction":"registration","eventDate":"2001-01-01T00:00:00Z"},
                       {"eventAction":"expiration","eventDate":"2030-06-01T12:30:00.000Z"}]})",
         {std::nullopt, civilDate(2030, 6, 1, 12, 30)}},
        // The first expiration event decides, even when its date does not read.
        {R"({"events":[{"eventAction":"expiration","eventDate":"next year"},
                       {"eventAction":"expiration","eventDate":"2030-06-01T00:00:00Z"}]})",
         {}},
        {R"({"events":[{"eventAction":"Expiration","eventDate":"2030-06-01T00:00:00Z"},"expiration",
                       {"eventAction":"expiration","eventDate":20300601}]})",
         {}},
        {R"({"events":[{"eventAction":"expiration","eventDate":"Sat, 01 Jun 2030 00:00:00 GMT"}]})",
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

}  // namespace
}  // namespace quillmere
