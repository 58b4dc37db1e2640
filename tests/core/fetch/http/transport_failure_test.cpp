#include "core/fetch/http/transport_failure.hpp"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <vector>

namespace quillmere {
namespace {

struct FailureCase {
    CURLcode code;
    bool networkUsable;
    TransportErrorKind kind;
};

TEST(TransportFailure, TellsOfflineFromTheFarSidesFaults) {
    using enum TransportErrorKind;
    const std::vector<FailureCase> cases = {
        {CURLE_COULDNT_RESOLVE_HOST, true, hostNotFound},
        {CURLE_COULDNT_RESOLVE_HOST, false, offline},
        {CURLE_COULDNT_CONNECT, true, other},
        {CURLE_COULDNT_CONNECT, false, offline},
        {CURLE_RECV_ERROR, true, other},
        {CURLE_RECV_ERROR, false, connectionLost},
        {CURLE_SEND_ERROR, false, connectionLost},
        {CURLE_OPERATION_TIMEDOUT, true, timedOut},
        {CURLE_OPERATION_TIMEDOUT, false, timedOut},
        {CURLE_PEER_FAILED_VERIFICATION, true, tls},
        {CURLE_SSL_CONNECT_ERROR, true, tls},
        {CURLE_GOT_NOTHING, true, other},
        {CURLE_TOO_MANY_REDIRECTS, true, other},
    };
    for (const auto& c : cases) {
        const auto failure = transportFailure(c.code, c.networkUsable);
        EXPECT_EQ(failure.kind, c.kind) << c.code << (c.networkUsable ? " online" : " offline");
        EXPECT_EQ(failure.code, static_cast<int>(c.code));
    }
}

}  // namespace
}  // namespace quillmere
