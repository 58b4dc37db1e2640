#pragma once

// The code names a breaking line speaks of, which code search then looks for in an app's code.
//
//     from({"UserDefaults.standard", "fetchUser()", "Config", "ApiClient"}, "")  -> {"UserDefaults.standard",
//                                                                                  "fetchUser", "ApiClient"}
//     from({}, "Call reset() instead of init_client or ApiClient")             -> {"reset", "init_client"}
//
// A name from a code span is taken when it looks like code (camel case, snake case, dotted, or written as
// a call) or is Pascal case; a name from plain text only when it looks like code. Either way it needs at
// least 4 characters, no space, and must not be a stop word such as "string" or "options".

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/text/regex.hpp"

namespace quillmere::Symbols {

// Code names, first from the code spans, then from the text; each once, in first-seen order.
std::vector<std::string> from(const std::vector<std::string>& spans, std::string_view text);

// Looks like code: camel case ("fetchUser", "getV2"), snake case ("init_client"), dotted and not a version
// or domain ("UserDefaults.standard"), or, when `called` (written with "()"), at least 4 characters.
bool isCodeShaped(std::string_view candidate, bool called);
// Upper-case humps, at least two: "ApiClient", "OAuth2Token" is not ("OA").
bool isPascal(std::string_view candidate);
// The part after the last "." is a domain or file ending or a version digit: "example.com", "node.js",
// "v1.x", "2.0".
bool looksLikeVersionOrDomain(std::string_view candidate);

// Words never taken as symbols, lower case.
inline constexpr std::array<std::string_view, 37> stop{
    "true",    "false",  "null",    "undefined", "none",    "string", "number",  "boolean", "object", "array",
    "promise", "async",  "await",   "function",  "return",  "default", "import", "export",  "const",  "class",
    "public",  "private", "static", "error",     "errors",  "value",  "values",  "type",    "types",  "option",
    "options", "params", "param",   "config",    "version", "versions", "support",
};
// The last dotted parts that make a name a version or a domain or file name, lower case.
inline constexpr std::array<std::string_view, 18> versionOrDomainEndings{
    "com", "io", "org", "dev", "net", "app", "ai", "md", "js", "mjs", "ts", "json", "html", "yaml", "yml", "txt", "x", "0",
};

// A name in plain text; group 1 the (dotted) name, group 2 "()" when it is written as a call.
const text::Regex& identifier();

}  // namespace quillmere::Symbols
