#include "app/screens/shots/adding_shots.hpp"

#include <fstream>

#include "core/fetch/domain/certificate_reading.hpp"
#include "core/watch/sample/demo.hpp"

namespace quillmere {
namespace {

void write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

HTTPResult body(const std::string& text) { return HTTPResponse(200, {}, Bytes(text.begin(), text.end())); }

// The domain's answers: its mail goes to a mail provider of the catalogue, its registration is read; nothing else
// is found.
class ScriptedDomain final : public HTTPClient {
public:
    HTTPResult get(const std::string& url, const HTTPHeaders&) override {
        if (url.find("type=MX") != std::string::npos)
            return body(R"({"Status":0,"Answer":[{"name":"mossgrove.example.","type":15,"TTL":300,)"
                        R"("data":"10 mx.sendgrid.net."}]})");
        if (url.find("type=TXT") != std::string::npos && url.find("_dmarc") == std::string::npos)
            return body(R"({"Status":0,"Answer":[{"name":"mossgrove.example.","type":16,"TTL":300,)"
                        R"("data":"\"v=spf1 include:sendgrid.net ~all\""}]})");
        if (url.find("/resolve?") != std::string::npos) return body(R"({"Status":3})");
        if (url.find("/domain/") != std::string::npos)
            return body(R"({"objectClassName":"domain","ldhName":"MOSSGROVE.EXAMPLE","events":[)"
                        R"({"eventAction":"registration","eventDate":"2021-04-02T09:12:44Z"},)"
                        R"({"eventAction":"expiration","eventDate":"2027-04-02T09:12:44Z"}]})");
        return HTTPResult(Failure{TransportError{TransportErrorKind::offline, 0}});
    }
};

// A certificate from an issuer that renews by itself.
class SampleCertificate final : public CertificateReading {
public:
    explicit SampleCertificate(Date expires) : expires_(expires) {}
    std::optional<CertificateAnswer> certificate(const std::string&) override {
        CertificateAnswer answer;
        answer.issuer = "R11";
        answer.expires = expires_;
        return answer;
    }

private:
    Date expires_;
};

}  // namespace

void writeSampleRepository(const std::filesystem::path& folder) {
    write(folder / "package.json", R"({
  "name": "mossgrove-shop",
  "version": "2.3.0",
  "private": true,
  "dependencies": {
    "next": "14.2.3",
    "openai": "^4.52.0",
    "stripe": "^14.21.0"
  }
}
)");
    write(folder / ".github/workflows/ci.yml", R"(name: CI
on: [push]
jobs:
  test:
    runs-on: ubuntu-latest
    steps:
      - uses: actions/checkout@v4
      - uses: actions/setup-node@v4
      - run: npm ci && npm test
)");
    write(folder / ".env.example", "STRIPE_SECRET_KEY=\nOPENAI_API_KEY=\nSENTRY_DSN=\n");
}

SampleAddingApps::SampleAddingApps() : client_(std::make_shared<ScriptedDomain>()) {}

SampleAddingApps::~SampleAddingApps() = default;

std::shared_ptr<const Catalogue> SampleAddingApps::catalogue() const {
    static const auto bundled = std::make_shared<const Catalogue>(Catalogue::bundled());
    return bundled;
}

Date SampleAddingApps::now() const { return Demo::snapshot().now; }

Calendar SampleAddingApps::calendar() const { return Calendar::utc(); }

void SampleAddingApps::read(QObject* context, ReadingRequest request,
                            std::function<void(std::optional<AppReading>)> done) {
    const Date expires = movedBy(now(), std::chrono::hours(24 * 61));
    executor_.run(
        context,
        [request = std::move(request), client = client_, expires] {
            AppReading reading = readApp(request, client, std::make_shared<SampleCertificate>(expires));
            // The shots show the same line whatever the machine's speed.
            reading.seconds = 0.42;
            return std::optional<AppReading>(std::move(reading));
        },
        std::move(done));
}

}  // namespace quillmere
