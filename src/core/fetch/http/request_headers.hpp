#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/fetch/http/http_response.hpp"

namespace quillmere::RequestHeaders {

// The product's public web page, named in the User-Agent.
inline constexpr std::string_view productPage = "https://quillmere.app";
inline constexpr std::string_view acceptLanguage = "en-GB,en;q=0.9";

// "Quillmere/<version> (+<productPage>)", with "dev" when there is no version.
std::string userAgentFor(std::optional<std::string_view> version);
// The User-Agent of this build, made once.
const std::string& userAgent();

// The headers every request carries: "User-Agent" and "Accept-Language".
HTTPHeaders standard();

// `defaults` with `extra` laid over them; a name in `extra` replaces a default of the same name in any case.
HTTPHeaders merged(const HTTPHeaders& defaults, const HTTPHeaders& extra);

}  // namespace quillmere::RequestHeaders
