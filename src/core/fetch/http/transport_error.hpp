#pragma once

#include <cstdint>

namespace quillmere {

// Why a request got no HTTP answer at all. Callers tell these apart: the fetcher turns them into its short
// messages, and endpoint checks record nothing while the machine is offline.
enum class TransportErrorKind {
    invalidURL,      // not an http or https address with a host; nothing was sent
    offline,         // the machine has no usable network
    connectionLost,  // the network went away during the request
    timedOut,
    hostNotFound,
    tls,             // the secure connection could not be set up or the peer was not trusted
    tooLarge,        // the decoded body went over the client's limit
    cancelled,       // the client was stopped (the program is quitting); says nothing about the far side
    other,           // any other transport failure; `code` says which
};

struct TransportError {
    TransportErrorKind kind = TransportErrorKind::other;
    // The transfer library's own error code (0 when there is none, as for `invalidURL` or the offline client).
    int code = 0;
    // Bytes that arrived before the request failed (bodies of every hop, as on an answer's `wireBytes`); they were
    // read all the same and count toward the day's total.
    std::int64_t wireBytes = 0;

    friend bool operator==(const TransportError&, const TransportError&) = default;
};

}  // namespace quillmere
