#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::DNSAnswer {

// The record type code of a type name: "A" 1, "NS" 2, "CNAME" 5, "MX" 15, "TXT" 16; nothing for any other name.
std::optional<int> typeCode(std::string_view typeName);

// One record's data as plain text: quotation marks, full stops and spaces gone from both ends, and the quoted pieces
// of a long TXT record joined ("\"v=spf1 a\" \" -all\"" gives "v=spf1 a -all", "mx.example.com." gives
// "mx.example.com"). Cleaning a cleaned text changes nothing.
std::string cleaned(std::string_view data);

// The cleaned records of one type in a DNS-over-HTTPS JSON answer, in order: the "data" texts of the "Answer"
// objects whose "type" is the type's code (all of them for a type name without a code). A missing "Answer" is no
// records; a body that is not a JSON object, or whose "Status" is missing or neither 0 nor 3 (the name does not
// exist), is nothing: the resolver failed or refused to answer, or what answered is no resolver.
std::optional<std::vector<std::string>> records(std::string_view body, std::string_view typeName);

}  // namespace quillmere::DNSAnswer
