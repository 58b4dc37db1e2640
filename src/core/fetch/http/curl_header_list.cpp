#include "core/fetch/http/curl_header_list.hpp"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "core/fetch/http/header_name.hpp"
#include "core/model/text/ascii.hpp"

namespace quillmere {

namespace {

// Headers that must not travel to another origin when a redirect leads there.
bool isCredential(std::string_view name) {
    return text::equalsIgnoringASCIICase(name, "Authorization") || text::equalsIgnoringASCIICase(name, "Cookie");
}

}  // namespace

std::optional<CurlHeaderList> curlHeaderLines(const HTTPHeaders& headers, bool withCredentials) {
    CurlHeaderList list;
    for (const auto& [name, value] : headers) {
        if (!isHeaderName(name) || (!withCredentials && isCredential(name))) continue;
        std::string clean;
        std::ranges::copy_if(value, std::back_inserter(clean), [](char c) { return c != '\r' && c != '\n' && c != '\0'; });
        const std::string line = clean.empty() ? name + ";" : name + ": " + clean;
        curl_slist* longer = curl_slist_append(list.get(), line.c_str());
        if (longer == nullptr) return std::nullopt;
        static_cast<void>(list.release());
        list.reset(longer);
    }
    return list;
}

}  // namespace quillmere
