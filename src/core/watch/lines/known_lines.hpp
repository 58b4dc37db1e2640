#pragma once

// The words for what is not known of the services watched, so that no screen calls a service it never read, or
// cannot read now, normal. `services` counts every service in question; `notYet` of them were never read and
// `failing` cannot be read now.
//
//     nothing read, 5 services          -> "not checked yet: Quillmere hasn't reached them"
//     nothing read, 1 service           -> "not checked yet: Quillmere hasn't reached it"
//     3 failing of 5                    -> "3 of 5 services couldn't be checked"
//     2 never read of 5                 -> "2 of 5 services not checked yet"
//     3 failing, 1 never read, of 5     -> "3 of 5 services couldn't be checked, 1 not checked yet"
//     none of either                    -> ""

#include <string>

#include "core/watch/items/knowledge.hpp"

namespace quillmere::KnownLines {

// Whether nothing of them was ever read.
bool nothingRead(int notYet, int failing, int services);

// The phrase above, without a full stop; empty when every service is checked.
std::string unchecked(int notYet, int failing, int services);

// The same for one app's services.
std::string unchecked(const AppKnowledge& known);

// The one-line state of a single service that is not checked: "Not checked yet: Quillmere hasn't reached
// Stripe's status page.", "Couldn't be checked: Quillmere can't read Stripe's status page now.", and for a
// service with no status page of its own "Quillmere reads no status page for it.". Empty when checked.
std::string serviceState(Known known, const std::string& vendor);

}  // namespace quillmere::KnownLines
