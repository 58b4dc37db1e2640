#include "core/fetch/http/url_session_client.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "core/fetch/http/curl_header_list.hpp"
#include "core/fetch/http/curl_library.hpp"
#include "core/fetch/http/curl_sharing.hpp"
#include "core/fetch/http/curl_transfer_answer.hpp"
#include "core/fetch/http/http_url.hpp"
#include "core/fetch/http/network_presence.hpp"
#include "core/fetch/http/request_headers.hpp"
#include "core/fetch/http/response_header_reader.hpp"
#include "core/fetch/http/transport_failure.hpp"

namespace quillmere {

namespace {

using Clock = std::chrono::steady_clock;

bool isFollowedRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

long wholeSecondsAtLeastOne(std::chrono::milliseconds duration) {
    const auto seconds = std::chrono::ceil<std::chrono::seconds>(duration).count();
    return static_cast<long>(std::max<std::chrono::seconds::rep>(seconds, 1));
}

TransportError failure(CURLcode code) { return transportFailure(static_cast<int>(code), hasUsableNetwork()); }

// Called by the transfer library while a transfer runs (at least once a second, also while nothing arrives):
// anything but 0 aborts the transfer.
int stopWhenAsked(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(context)->load() ? 1 : 0;
}

TransportError stoppedError(std::int64_t wireBytes) {
    return TransportError{TransportErrorKind::cancelled, CURLE_ABORTED_BY_CALLBACK, wireBytes};
}

}  // namespace

URLSessionClient::URLSessionClient(std::chrono::milliseconds timeout, std::chrono::milliseconds requestTimeout,
                                   std::size_t bodyLimit, std::optional<std::string> caBundle)
    : timeout_(timeout),
      requestTimeout_(requestTimeout),
      bodyLimit_(bodyLimit),
      sharing_(std::make_shared<const CurlSharing>(std::move(caBundle))) {}

HTTPResult URLSessionClient::get(const std::string& url, const HTTPHeaders& headers) {
    return request(url, Method::get, headers);
}

HTTPResult URLSessionClient::head(const std::string& url, const HTTPHeaders& headers) {
    return request(url, Method::head, headers);
}

void URLSessionClient::stopAll() { stopped_->store(true); }

const std::string& URLSessionClient::userAgent() { return RequestHeaders::userAgent(); }

// Redirects are followed here rather than inside libcurl so that the body bytes of every hop are counted, and
// so that each hop's target is checked before anything is sent to it.
HTTPResult URLSessionClient::request(const std::string& url, Method method, const HTTPHeaders& extra) const {
    const auto origin = httpOrigin(url);
    if (!origin) return Failure{TransportError{TransportErrorKind::invalidURL, 0}};
    // The handle goes back to the client's keeping however the request ends, with the connection it leaves open.
    const auto giveBack = [this](CURL* easy) { sharing_->giveBack(CurlEasyHandle(easy)); };
    const std::unique_ptr<CURL, decltype(giveBack)> handle(sharing_->take().release(), giveBack);
    if (!handle) return Failure{TransportError{TransportErrorKind::other, CURLE_FAILED_INIT}};
    CURL* const easy = handle.get();

    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeout_.count()));
    // Waiting for more data: fewer than one byte a second for the whole timeout stops the request.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, wholeSecondsAtLeastOne(timeout_));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, receiveCurlBody);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, receiveCurlHeader);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, stopWhenAsked);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, stopped_.get());
    if (method == Method::head) curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);

    const HTTPHeaders sent = RequestHeaders::merged(RequestHeaders::standard(), extra);
    const auto deadline = Clock::now() + requestTimeout_;
    std::string address = url;
    std::int64_t wireBytes = 0;
    // The body limit holds for the whole request: the bodies of redirect answers count against it too, so a
    // chain of redirects cannot bring in the limit once per hop.
    std::size_t bodyBytes = 0;
    std::optional<int> redirectedBy;

    for (int redirects = 0;; ++redirects) {
        if (stopped_->load()) return Failure{stoppedError(wireBytes)};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return Failure{TransportError{TransportErrorKind::timedOut, CURLE_OPERATION_TIMEDOUT}};
        auto lines = curlHeaderLines(sent, httpOrigin(address) == origin);
        if (!lines) return Failure{TransportError{TransportErrorKind::other, CURLE_OUT_OF_MEMORY}};
        CurlTransferAnswer hop(bodyLimit_ - bodyBytes);
        curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, lines->get());
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(left.count()));
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &hop);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &hop);

        const CURLcode code = curl_easy_perform(easy);
        curl_off_t received = 0;
        curl_easy_getinfo(easy, CURLINFO_SIZE_DOWNLOAD_T, &received);
        wireBytes += received;
        if (hop.tooLarge) return Failure{TransportError{TransportErrorKind::tooLarge, CURLE_WRITE_ERROR, wireBytes}};
        if (code == CURLE_ABORTED_BY_CALLBACK) return Failure{stoppedError(wireBytes)};
        if (code != CURLE_OK) {
            TransportError error = failure(code);
            error.wireBytes = wireBytes;
            return Failure{error};
        }

        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        if (status < 100) {
            return Failure{TransportError{TransportErrorKind::other, CURLE_WEIRD_SERVER_REPLY, wireBytes}};
        }
        bodyBytes += hop.body.size();
        HTTPHeaders headers = hop.headers.take();

        char* next = nullptr;
        if (isFollowedRedirect(status) && headers.contains("location")) {
            curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &next);
        }
        // A redirect without a target to go to (an empty "Location") is the answer itself, as it is for the transfer
        // library's own redirect following.
        if (next != nullptr) {
            if (!isHTTPURL(next)) {
                return Failure{TransportError{TransportErrorKind::other, CURLE_UNSUPPORTED_PROTOCOL, wireBytes}};
            }
            if (redirects == maxRedirects) {
                return Failure{TransportError{TransportErrorKind::other, CURLE_TOO_MANY_REDIRECTS, wireBytes}};
            }
            address = next;
            if (!redirectedBy) redirectedBy = static_cast<int>(status);
            continue;
        }
        HTTPResponse answer(static_cast<int>(status), std::move(headers), std::move(hop.body),
                            wireBytes > 0 ? std::optional<std::int64_t>(wireBytes) : std::nullopt);
        answer.redirectedBy = redirectedBy;
        return answer;
    }
}

}  // namespace quillmere
