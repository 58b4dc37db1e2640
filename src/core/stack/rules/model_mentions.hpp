#pragma once

// The AI model names a vendor's incident text mentions, and how they meet the model ids an app calls.
//
//     find("Elevated errors on Opus 4.1 and Sonnet", "anthropic")  -> {"opus 4.1", "sonnet"}
//     find("Gemini 2.5 Flash Lite latency", "gemini-api")          -> {"gemini-2.5-flash-lite"}
//     find("GPT-4o-mini and o3-pro degraded", "openai")            -> {"gpt-4o-mini", "o3-pro"}
//     matches("claude-3-5-sonnet", "sonnet 3.5")                   -> true   (by "-3-5-sonnet")
//     matches("gpt-4o-2024-08-06", "gpt-4o")                       -> true   (a dated snapshot)
//     display("claude-sonnet-4-5")                                 -> "Sonnet 4.5"
//     display("claude-3-haiku-20240307")                           -> "Haiku 3.20240307"

#include <string>
#include <string_view>
#include <vector>

#include "core/model/text/regex.hpp"

namespace quillmere::ModelMentions {

// The mentions in `text` for the vendor with this id, normalised, in order of appearance with duplicates
// kept. Only "anthropic", "gemini-api", "google-cloud" and "openai" have model names; any other vendor
// gives none.
//   anthropic: the family word lower-cased, then " " and the version as written when one follows
//   gemini:    "gemini-" + version + "-" + tier lower-cased with spaces as "-"
//   openai:    the whole model name lower-cased
std::vector<std::string> find(std::string_view text, std::string_view vendor);

// Whether the app's model id is the model the mention names. A "claude-" id needs the mention's family
// word and, when the mention has a version, that version next to the family ("opus-4-1" or "-4-1-opus");
// any other id equals the mention or is a dated snapshot of it (mention + "-0..." or mention + "-20...").
bool matches(std::string_view model, std::string_view mention);

// A model id as the user reads it: a "claude-" id becomes its family word capitalised and its first two
// numbers joined with "." ("claude-opus" -> "Opus"); an id of numbers only, and any other id, unchanged.
std::string display(std::string_view model);

// The three patterns, case-insensitive, compiled once on first use.
// Group 1 the family word, group 2 the version (may take no part).
const text::Regex& anthropic();
// Group 1 the version, group 2 the tier.
const text::Regex& gemini();
// Group 1 the model name.
const text::Regex& openai();

}  // namespace quillmere::ModelMentions
