#pragma once

// The words for what is not known of the services watched, so that no screen calls a service it never read, or
// cannot read now, normal. `services` counts every service in question; `notYet` of them were never read and
// `failing` cannot be read now.
//
//     nothing read, 5 services          -> "not checked yet: Quillmere hasn't reached them"
//     nothing read, 1 service           -> "not checked yet: Quillmere hasn't reached it"
//     3 failing of 5                    -> "3 of 5 services couldn't be checked"
//     1 failing of 1                    -> "couldn't be checked: Quillmere can't read its status page now"
//     2 never read of 5                 -> "2 of 5 services not checked yet"
//     3 failing, 1 never read, of 5     -> "3 of 5 services couldn't be checked, 1 not checked yet"
//     none of either                    -> ""

#include <string>
#include <string_view>

#include <vector>

#include "core/watch/items/knowledge.hpp"
#include "core/watch/items/attention_item.hpp"

namespace quillmere::KnownLines {

// Said of an app none of whose services has a status page, where another would be called normal.
inline constexpr const char* noStatusPages = "Quillmere reads no status page for its services";

// Whether nothing of them was ever read.
bool nothingRead(int notYet, int failing, int services);

// The phrase above, without a full stop; empty when every service is checked.
std::string unchecked(int notYet, int failing, int services);

// The same for one app's services.
std::string unchecked(const AppKnowledge& known);

// The same, said after the count of all the app's services ("6 services · "): where some of them have no status
// page, a phrase about every one with a page ("them", "its") counts those, so that it doesn't take in the others:
// "4 not checked yet: Quillmere hasn't reached them", "1 couldn't be checked: Quillmere can't read its status page
// now".
std::string uncheckedAmongAll(const AppKnowledge& known);

// While none of the services is checked, what a title that would say "Nothing needs you." says instead, as a
// sentence that stands alone: "Not checked yet: Quillmere hasn't reached your services.", "2 of 2 services
// couldn't be checked."; empty when some service is checked or there is none.
std::string nothingCheckedTitle(int notYet, int failing, int services);

// The one-line state of a single service that is not checked: "Not checked yet: Quillmere hasn't reached
// Stripe's status page.", "Couldn't be checked: Quillmere can't read Stripe's status page now.", and for a
// service with no status page of its own "Quillmere reads no status page for it.". Empty when checked.
std::string serviceState(Known known, const std::string& vendor);

// The models in the apps' code whose retirement or deprecations page is not checked, each model counted once:
// "2 models in your code couldn't be checked", "One model in your code not checked yet", "3 models in your code
// couldn't be checked, 1 not checked yet"; empty when every one is checked.
std::string modelsNotChecked(const std::vector<AppKnowledge>& knowledge);

// What an overview's answer over these items leaves unsaid of what is not checked, in sentences: the services'
// count when an act-now item takes the answer's detail ("3 of 22 services couldn't be checked."; without an act-now
// item the answer's quiet line says it), then the models' count ("2 models in your code not checked yet."). Empty
// when everything is checked.
std::string besideAnswer(const std::vector<AttentionItem>& items, const std::vector<AppKnowledge>& knowledge);

}  // namespace quillmere::KnownLines
