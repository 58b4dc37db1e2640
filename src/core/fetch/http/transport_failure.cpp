#include "core/fetch/http/transport_failure.hpp"

#include <curl/curl.h>

namespace quillmere {

namespace {

bool isTLSFailure(int code) {
    switch (code) {
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_CLIENTCERT:
            return true;
        default:
            return false;
    }
}

}  // namespace

TransportError transportFailure(int curlCode, bool networkUsable) {
    switch (curlCode) {
        case CURLE_COULDNT_RESOLVE_HOST:
            return {networkUsable ? TransportErrorKind::hostNotFound : TransportErrorKind::offline, curlCode};
        case CURLE_COULDNT_CONNECT:
            return {networkUsable ? TransportErrorKind::other : TransportErrorKind::offline, curlCode};
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
            return {networkUsable ? TransportErrorKind::other : TransportErrorKind::connectionLost, curlCode};
        case CURLE_OPERATION_TIMEDOUT:
            return {TransportErrorKind::timedOut, curlCode};
        default:
            return {isTLSFailure(curlCode) ? TransportErrorKind::tls : TransportErrorKind::other, curlCode};
    }
}

}  // namespace quillmere
