/*
 * Builds throwaway X.509 certificates with OpenSSL and serves them over TLS on the loopback
 * address. issue makes a fresh P-256 key and a version 3 certificate from a CertificateSpec. It
 * signs with the issuer's key, or with its own when there is no issuer, so issuing a root and then
 * passing its Issued to the next call builds a chain. pem renders one certificate for a trust
 * file. present loads a server certificate, its key and any extra chain certificates into an
 * SSL_CTX; httpsServer uses it behind httplib, and RawTLSServer uses it to answer an accepted
 * socket with fixed bytes.
 */
#pragma once

// Certificates made by the certificate tests themselves: authorities, intermediates and server certificates for
// 127.0.0.1 with chosen names and dates, and TLS loopback servers that present them.

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/fetch/http/loopback.hpp"
#include "core/model/date.hpp"

namespace quillmere::test_support {

// Deleters that hand each OpenSSL object to its own free function, so smart pointers can own them.
struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateFree {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
struct ContextFree {
    void operator()(SSL_CTX* context) const { SSL_CTX_free(context); }
};

// One certificate with its private key.
struct Issued {
    // Shared pointers let an Issued be copied into specs, chains and vectors while each OpenSSL
    // object is freed once, when its last owner goes.
    std::shared_ptr<EVP_PKEY> key;
    std::shared_ptr<X509> certificate;
};

struct CertificateSpec {
    std::string commonName;    // left out when empty
    std::string organisation;  // left out when empty
    // Converted to whole seconds since the epoch when issued, so any sub-second part is dropped.
    Date notBefore;
    Date notAfter;
    bool authority = false;  // may issue certificates; otherwise a server certificate for 127.0.0.1
};

// The building steps below check each OpenSSL result through this, so a failure stops the test
// with the step's label rather than leaving a half-built certificate.
inline void require(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

inline void addExtension(X509* certificate, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // Pointing the context at issuer and subject lets values such as "hash" and "keyid:always" be
    // computed from their keys and identifiers, so the subject's public key must already be set
    // when this is called.
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    // Position -1 appends the extension after any already present.
    require(extension != nullptr && X509_add_ext(certificate, extension, -1) == 1, "extension");
    X509_EXTENSION_free(extension);
}

// A certificate signed by `issuer`, or signed by itself when there is none.
inline Issued issue(const CertificateSpec& spec, const Issued* issuer = nullptr) {
    // Shared by all calls and atomic, so certificates issued in one run get distinct serials
    // counting up from 1.
    static std::atomic<long> serial = 1;
    Issued made;
    // A new P-256 elliptic-curve key for every certificate; a null from either allocation is
    // caught by the check just after.
    made.key.reset(EVP_EC_gen("P-256"), KeyFree{});
    made.certificate.reset(X509_new(), CertificateFree{});
    require(made.key && made.certificate, "allocation");
    X509* certificate = made.certificate.get();
    require(X509_set_version(certificate, X509_VERSION_3) == 1, "version");
    require(ASN1_INTEGER_set(X509_get_serialNumber(certificate), serial++) == 1, "serial");
    const auto seconds = [](Date date) {
        return static_cast<time_t>(std::chrono::duration_cast<std::chrono::seconds>(date.time_since_epoch()).count());
    };
    require(ASN1_TIME_set(X509_getm_notBefore(certificate), seconds(spec.notBefore)) != nullptr, "not before");
    require(ASN1_TIME_set(X509_getm_notAfter(certificate), seconds(spec.notAfter)) != nullptr, "not after");
    X509_NAME* name = X509_get_subject_name(certificate);
    // Empty values are skipped, so a spec whose name fields are both empty gives a certificate
    // with an empty subject.
    const auto addName = [name](const char* field, const std::string& value) {
        if (value.empty()) return;
        require(X509_NAME_add_entry_by_txt(name, field, MBSTRING_UTF8,
                                           reinterpret_cast<const unsigned char*>(value.c_str()), -1, -1, 0) == 1,
                "name");
    };
    addName("O", spec.organisation);
    addName("CN", spec.commonName);
    // With no issuer the certificate signs itself, so the issuer name copied next is its own
    // subject, which is why the names must be added first.
    X509* signer = issuer != nullptr ? issuer->certificate.get() : certificate;
    EVP_PKEY* signingKey = issuer != nullptr ? issuer->key.get() : made.key.get();
    require(X509_set_issuer_name(certificate, X509_get_subject_name(signer)) == 1, "issuer");
    require(X509_set_pubkey(certificate, made.key.get()) == 1, "public key");
    // The subject identifier goes in before the authority identifier, so a self-signed
    // certificate, being its own signer, already carries the identifier the authority extension
    // refers to.
    addExtension(certificate, signer, NID_subject_key_identifier, "hash");
    addExtension(certificate, signer, NID_authority_key_identifier, "keyid:always");
    if (spec.authority) {
        addExtension(certificate, signer, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(certificate, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        addExtension(certificate, signer, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(certificate, signer, NID_subject_alt_name, "IP:127.0.0.1");
        addExtension(certificate, signer, NID_ext_key_usage, "serverAuth");
    }
    // Signing comes last because any later change would void the signature; X509_sign returns the
    // signature's size, hence the test for a positive value.
    require(X509_sign(certificate, signingKey, EVP_sha256()) > 0, "signature");
    return made;
}

inline std::string pem(const Issued& issued) {
    const std::unique_ptr<BIO, decltype(&BIO_free)> out(BIO_new(BIO_s_mem()), BIO_free);
    require(out && PEM_write_bio_X509(out.get(), issued.certificate.get()) == 1, "pem");
    char* data = nullptr;
    // The pointer refers into the BIO's own buffer with no terminator, so the string is built from
    // the returned length and copied before out frees the buffer.
    const long length = BIO_get_mem_data(out.get(), &data);
    return std::string(data, static_cast<std::size_t>(length));
}

// Sets up a server context to present `server` followed by `chain`, exactly as given.
inline bool present(SSL_CTX& context, const Issued& server, const std::vector<Issued>& chain) {
    // Stops at the first step that fails and reports false, leaving the context partly set up.
    if (SSL_CTX_use_certificate(&context, server.certificate.get()) != 1 ||
        SSL_CTX_use_PrivateKey(&context, server.key.get()) != 1) {
        return false;
    }
    for (const auto& link : chain) {
        // Chain certificates are added in the vector's order, so tests can present a chain that is
        // incomplete or in a chosen order.
        if (SSL_CTX_add1_chain_cert(&context, link.certificate.get()) != 1) return false;
    }
    return true;
}

// An HTTPS server on 127.0.0.1 that presents `server` and `chain`.
inline std::unique_ptr<LoopbackServer> httpsServer(const std::function<void(httplib::Server&)>& routes,
                                                   const Issued& server, const std::vector<Issued>& chain = {}) {
    // httplib's SSLServer takes a setup callback for its context, and present fills that context
    // with the given certificates.
    auto tls = std::make_unique<httplib::SSLServer>([&](SSL_CTX& context) { return present(context, server, chain); });
    return std::make_unique<LoopbackServer>(routes, std::move(tls), "https");
}

// A TLS server on 127.0.0.1 that completes the handshake, reads the request and answers with bytes that are not
// HTTP.
class RawTLSServer {
public:
    // Members are initialised in declaration order, so context_ exists before ready_ tests it and
    // acceptor_, declared last, starts only once the context is ready; if it is not, require
    // throws from the constructor.
    RawTLSServer(const Issued& server, std::string answer)
        : context_(SSL_CTX_new(TLS_server_method())),
          answer_(std::move(answer)),
          ready_(context_ && present(*context_, server, {})),
          acceptor_([this](int connection) { serve(connection); }) {
        require(ready_, "server context");
    }

    std::string hostAndPort() const { return acceptor_.hostAndPort(); }

private:
    // A failed handshake sends nothing; otherwise the request is read and discarded, and the fixed
    // answer is written whether or not the headers arrived whole.
    void serve(int connection) const {
        if (!ready_) return;
        SSL* session = SSL_new(context_.get());
        SSL_set_fd(session, connection);
        if (SSL_accept(session) == 1) {
            std::string request;
            char buffer[4096];
            // The search runs over everything gathered so far, so a blank line split across two
            // reads is still found; a read that fails or hits end of stream ends the loop early.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const int got = SSL_read(session, buffer, sizeof buffer);
                if (got <= 0) break;
                request.append(buffer, static_cast<std::size_t>(got));
            }
            SSL_write(session, answer_.data(), static_cast<int>(answer_.size()));
            SSL_shutdown(session);
        }
        // Freed on every path, including a failed handshake.
        SSL_free(session);
    }

    std::unique_ptr<SSL_CTX, ContextFree> context_;
    std::string answer_;
    bool ready_;
    LoopbackAcceptor acceptor_;  // last, so that it stops before the context goes
};

}  // namespace quillmere::test_support
