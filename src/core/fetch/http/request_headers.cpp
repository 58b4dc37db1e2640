#include "core/fetch/http/request_headers.hpp"

#include "core/model/text/ascii.hpp"

namespace quillmere::RequestHeaders {

namespace {

std::optional<std::string_view> buildVersion() {
#ifdef QUILLMERE_SHORT_VERSION
    return std::string_view(QUILLMERE_SHORT_VERSION);
#else
    return std::nullopt;
#endif
}

}  // namespace

std::string userAgentFor(std::optional<std::string_view> version) {
    const std::string_view shown = version && !version->empty() ? *version : std::string_view("dev");
    std::string agent = "Quillmere/";
    agent += shown;
    agent += " (+";
    agent += productPage;
    agent += ")";
    return agent;
}

const std::string& userAgent() {
    static const std::string agent = userAgentFor(buildVersion());
    return agent;
}

HTTPHeaders standard() {
    return {{"User-Agent", userAgent()}, {"Accept-Language", std::string(acceptLanguage)}};
}

HTTPHeaders merged(const HTTPHeaders& defaults, const HTTPHeaders& extra) {
    HTTPHeaders result = defaults;
    for (const auto& laid : extra) {
        std::erase_if(result,
                      [&](const auto& entry) { return text::equalsIgnoringASCIICase(entry.first, laid.first); });
        result[laid.first] = laid.second;
    }
    return result;
}

}  // namespace quillmere::RequestHeaders
