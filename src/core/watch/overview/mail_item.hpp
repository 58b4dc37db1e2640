#pragma once

#include <optional>
#include <vector>

#include "core/fetch/domain/public_suffixes.hpp"
#include "core/model/domain/domain_report.hpp"
#include "core/watch/items/attention_item.hpp"

namespace quillmere {

// The one this-week item about watched domains whose mail is not protected from spoofing: those whose DMARC policy
// is missing or "none". Hosts under a hosting platform's shared suffix (myapp.github.io) are left out: their mail
// policy belongs to the platform, not to the user. So are reports whose mail policy could not be read this time
// (DNS or the mail policy's questions failed): unknown is not unprotected. No item when nothing is left.
//
//     one apex without a record    -> "Mail isn't protected from spoofing on example.com"
//                                     "No DMARC record · example.com"
//     two apexes, one at p=none    -> "Mail isn't protected from spoofing on 2 domains"
//                                     "DMARC p=none · a.com, b.org"
std::optional<AttentionItem> mailItem(const std::vector<DomainReport>& reports,
                                      const PublicSuffixes& suffixes = PublicSuffixes::installed());

}  // namespace quillmere
