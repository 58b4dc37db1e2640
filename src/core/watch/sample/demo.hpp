#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/stack/search/code_search.hpp"
#include "core/watch/sample/demo_snapshot.hpp"

// The sample data set and the sample apps' source files, which stand in for a repository while the
// sample is shown. Everything is fixed: nothing is read from disk or the network. The records carry
// the same ids and keys the live engine gives them (vendor ids, "vendor:own-id" incidents, the SDK's
// release-feed address, page-reader and runtime ids), so the screens show what watching would show.
namespace quillmere::Demo {

// Source files of one app, by repository-relative path.
using Files = std::map<std::string, std::string>;

// A new copy of the sample data set; every call gives an equal one.
DemoSnapshot snapshot();

// The sample source files by app name. Only "Brambleton" has code: "src/routes/webhooks.ts", whose
// line 10 calls the function the sample's payment SDK release removes. Built once, on first use.
const std::map<std::string, Files>& code();

// Where the app's sample code uses each symbol: every line (counted from 1) on which the symbol stands
// as a whole name, case-sensitive, with no ASCII letter, digit, "_" or "$" directly before or after it.
// A line is listed once per symbol however often the symbol occurs on it.
//
//     search("Brambleton", {"Stripe", "stripe"})
//       -> {"Stripe": [webhooks.ts:1, :4, :10], "stripe": [webhooks.ts:1, :4, :11]}
//
// Symbols found nowhere have no entry; empty and repeated symbols are ignored, as in the code search
// of real repositories; an app without sample code gives an empty answer.
SymbolLocations search(std::string_view app, const std::vector<std::string>& symbols);

}  // namespace quillmere::Demo
