#include "core/fetch/http/request_sender.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <string_view>

#include "core/fetch/http/curl_header_list.hpp"
#include "core/fetch/http/curl_library.hpp"
#include "core/fetch/http/curl_transfer_answer.hpp"
#include "core/fetch/http/http_url.hpp"
#include "core/fetch/http/network_presence.hpp"
#include "core/fetch/http/response_header_reader.hpp"
#include "core/fetch/http/transport_failure.hpp"

namespace quillmere {

HTTPResult sendOnce(const HTTPRequest& request, std::size_t bodyLimit) {
    if (!isHTTPURL(request.url)) return Failure{TransportError{TransportErrorKind::invalidURL, 0}};
    const CurlEasyHandle handle = newCurlEasyHandle();
    if (!handle) return Failure{TransportError{TransportErrorKind::other, CURLE_FAILED_INIT}};
    CURL* const easy = handle.get();
    // The request's own headers only: it names no product and asks for no language.
    auto lines = curlHeaderLines(request.headers, true);
    if (!lines) return Failure{TransportError{TransportErrorKind::other, CURLE_OUT_OF_MEMORY}};

    CurlTransferAnswer answer(bodyLimit);
    const long timeout = static_cast<long>(std::max<std::chrono::seconds::rep>(request.timeout.count(), 1));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, timeout);
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, lines->get());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, receiveCurlBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &answer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, receiveCurlHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &answer);
    if (request.method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (request.method != "GET" || !request.body.empty()) {
        // The body is sent as it stands, also an empty one, and the method named as the request names it.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }

    const CURLcode code = curl_easy_perform(easy);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    // A long answer still has its status: the body is kept as far as it was read.
    if (answer.tooLarge && status >= 100) {
        return HTTPResponse(static_cast<int>(status), answer.headers.take(), std::move(answer.body));
    }
    if (answer.tooLarge) return Failure{TransportError{TransportErrorKind::tooLarge, CURLE_WRITE_ERROR}};
    if (code != CURLE_OK) return Failure{transportFailure(static_cast<int>(code), hasUsableNetwork())};
    if (status < 100) return Failure{TransportError{TransportErrorKind::other, CURLE_WEIRD_SERVER_REPLY}};
    return HTTPResponse(static_cast<int>(status), answer.headers.take(), std::move(answer.body));
}

}  // namespace quillmere
