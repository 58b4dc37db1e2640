/*
 * Checks isOpenableWebAddress against a table of addresses. Only http and https addresses that
 * carry a non-empty host come out openable, in any letter case. Web addresses with an empty host,
 * file, javascript and ftp schemes, text with no scheme and the empty string are all refused.
 */
#include <QUrl>

#include <gtest/gtest.h>

#include "app/screens/pieces/outside_link.hpp"

namespace quillmere {
namespace {

TEST(OutsideLink, OpensOnlyWebAddressesWithAHost) {
    struct Case {
        const char* address;
        bool openable;
    };
    const Case cases[] = {
        {"https://status.example.com", true},
        {"http://status.example.com/page?x=1#top", true},
        {"HTTPS://Status.Example.com", true},
        {"https://", false},
        {"https:///path", false},
        {"https:", false},
        {"file:///etc/passwd", false},
        {"file://host/share", false},
        {"javascript:alert(1)", false},
        {"ftp://files.example.com", false},
        {"status.example.com", false},
        {"", false},
        {"not an address at all", false},
    };
    for (const Case& c : cases) {
        // The trace names the address in any failure from this pass of the loop.
        SCOPED_TRACE(c.address);
        EXPECT_EQ(isOpenableWebAddress(QUrl(QString::fromUtf8(c.address))), c.openable);
    }
}

}  // namespace
}  // namespace quillmere
