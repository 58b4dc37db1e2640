#include "core/fetch/domain/tls_certificate_reader.hpp"

#include <curl/curl.h>
#include <openssl/asn1.h>
#include <openssl/crypto.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <chrono>
#include <ctime>
#include <utility>

#include "core/fetch/http/curl_library.hpp"
#include "core/fetch/http/http_url.hpp"
#include "core/fetch/http/request_headers.hpp"
#include "core/model/text/unicode.hpp"

namespace quillmere {

namespace {

constexpr std::chrono::milliseconds probeTimeout = std::chrono::seconds(20);

// What the verify callback saw of one request's certificates; a later handshake of the same request overwrites it.
struct Probe {
    std::optional<std::string> issuer;
    std::optional<Date> expires;
};

// The first non-empty entry of a kind in a distinguished name, as UTF-8 text.
std::optional<std::string> nameEntry(const X509_NAME* name, int nid) {
    for (int index = X509_NAME_get_index_by_NID(name, nid, -1); index >= 0;
         index = X509_NAME_get_index_by_NID(name, nid, index)) {
        unsigned char* utf8 = nullptr;
        const int length = ASN1_STRING_to_UTF8(&utf8, X509_NAME_ENTRY_get_data(X509_NAME_get_entry(name, index)));
        if (length < 0) continue;
        std::string text(reinterpret_cast<const char*>(utf8), static_cast<std::size_t>(length));
        OPENSSL_free(utf8);
        // A name written as UTF-8 is copied as the server sent it, so it is checked before it goes anywhere.
        if (!text.empty() && text::isValidUtf8(text)) return text;
    }
    return std::nullopt;
}

// A certificate's subject in a few words: its common name, else its organisation.
std::optional<std::string> subjectSummary(const X509* certificate) {
    const X509_NAME* subject = X509_get_subject_name(certificate);
    if (subject == nullptr) return std::nullopt;
    if (auto common = nameEntry(subject, NID_commonName)) return common;
    return nameEntry(subject, NID_organizationName);
}

std::optional<Date> notAfter(const X509* certificate) {
    const ASN1_TIME* time = X509_get0_notAfter(certificate);
    std::tm parts{};
    if (time == nullptr || ASN1_TIME_to_tm(time, &parts) != 1) return std::nullopt;
    return civilDate(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
}

// Runs in place of the library's own call of X509_verify_cert: notes the certificates as the server sent them
// (its own first), then verifies and hands the result back unchanged.
int noteThenVerify(X509_STORE_CTX* context, void* probeData) {
    auto& probe = *static_cast<Probe*>(probeData);
    if (const STACK_OF(X509)* sent = X509_STORE_CTX_get0_untrusted(context); sent != nullptr && sk_X509_num(sent) > 0) {
        if (sk_X509_num(sent) >= 2) probe.issuer = subjectSummary(sk_X509_value(sent, 1));
        if (auto expires = notAfter(sk_X509_value(sent, 0))) probe.expires = expires;
    }
    return X509_verify_cert(context);
}

CURLcode installVerifyCallback(CURL*, void* sslContext, void* probe) {
    SSL_CTX_set_cert_verify_callback(static_cast<SSL_CTX*>(sslContext), noteThenVerify, probe);
    return CURLE_OK;
}

std::size_t discard(char*, std::size_t size, std::size_t count, void*) { return size * count; }

}  // namespace

TLSCertificateReader::TLSCertificateReader(std::optional<std::string> caFile) : caFile_(std::move(caFile)) {}

std::optional<CertificateAnswer> TLSCertificateReader::certificate(const std::string& host) {
    const std::string address = "https://" + host + "/";
    if (!isHTTPURL(address)) return std::nullopt;
    const CurlEasyHandle handle = newCurlEasyHandle();
    if (!handle) return std::nullopt;
    CURL* const easy = handle.get();
    Probe probe;

    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(probeTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_USERAGENT, RequestHeaders::userAgent().c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, discard);
    // A resumed session skips certificate verification, and with it the callback that reads the chain.
    curl_easy_setopt(easy, CURLOPT_SSL_SESSIONID_CACHE, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (caFile_ && curl_easy_setopt(easy, CURLOPT_CAINFO, caFile_->c_str()) != CURLE_OK) return std::nullopt;
    // Without an OpenSSL context to hook into, the certificate could never be seen.
    if (curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, installVerifyCallback) != CURLE_OK ||
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, &probe) != CURLE_OK) {
        return std::nullopt;
    }

    long status = 0;
    if (curl_easy_perform(easy) != CURLE_OK || curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK) {
        status = 0;
    }
    if (!probe.expires) return std::nullopt;
    return CertificateAnswer{probe.issuer.value_or("?"), *probe.expires, static_cast<int>(status)};
}

}  // namespace quillmere
