#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::MailPolicy {

// The first TXT record that begins with "v=spf1" (case-sensitive), whole.
std::optional<std::string> spfRecord(const std::vector<std::string>& txtRecords);

// The domains an SPF record includes, in record order: each space-separated piece that begins with "include:",
// without those eight characters.
std::vector<std::string> spfIncludes(std::string_view spf);

// The policy of the first DMARC record (the first TXT record that begins with "v=DMARC1"): the text after "p=" in
// the first of its ";"-separated, trimmed pieces that begins so. Nothing without such a record or piece; later
// records are not examined and a piece such as "sp=none" does not count.
std::optional<std::string> dmarcPolicy(const std::vector<std::string>& txtRecords);

}  // namespace quillmere::MailPolicy
