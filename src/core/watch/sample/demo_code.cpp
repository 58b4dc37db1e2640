/*
 * Holds one sample app's source file and searches it the way code search of a real repository
 * does. code builds the files once, in a function-local static. search compiles one whole-name
 * pattern per distinct non-empty symbol, then tests every line of the app's files against each
 * pattern.
 */
#include <set>
#include <string>
#include <utility>

#include "core/model/text/regex.hpp"
#include "core/watch/sample/demo.hpp"

namespace quillmere::Demo {
namespace {

// The sample's webhook route: 13 lines joined by "\n", without a final line break.
constexpr std::string_view webhookRoute =
    "import Stripe from 'stripe'\n"
    "import { env } from '../env'\n"
    "\n"
    "const stripe = new Stripe(env.STRIPE_SECRET_KEY)\n"
    "\n"
    "// Local testing only: events from the CLI arrive unsigned.\n"
    "export async function receive (req: Request) {\n"
    "  const payload = await req.text()\n"
    "  const event = env.LOCAL\n"
    "    ? Stripe.constructEventWithoutVerification(payload)\n"
    "    : stripe.webhooks.constructEvent(payload, req.headers.get('stripe-signature')!, env.WEBHOOK_SECRET)\n"
    "  return handle(event)\n"
    "}";

// The symbol as a whole name: taken literally, with no ASCII letter, digit, "_" or "$" on either side.
std::optional<text::Regex> wholeName(std::string_view symbol) {
    // The lookbehind and lookahead reject a name character on either side, and escapePattern makes
    // the symbol literal. Example: "stripe" matches in "'stripe-signature'", because "'" and "-"
    // are not name characters.
    auto compiled =
        text::Regex::compile("(?<![A-Za-z0-9_$])" + text::escapePattern(symbol) + "(?![A-Za-z0-9_$])");
    // A symbol whose pattern does not compile is dropped, and so it finds nothing.
    if (!compiled.ok()) return std::nullopt;
    return std::move(*compiled);
}

struct Pattern {
    std::string symbol;
    text::Regex regex;
};

std::vector<Pattern> patterns(const std::vector<std::string>& symbols) {
    std::vector<Pattern> out;
    std::set<std::string_view> seen;
    for (const auto& symbol : symbols) {
        // The views point into `symbols`. The first of repeated symbols is kept.
        if (symbol.empty() || !seen.insert(symbol).second) continue;
        if (auto regex = wholeName(symbol)) out.push_back(Pattern{symbol, std::move(*regex)});
    }
    return out;
}

// Calls `visit` with each line of the text, split at every "\n", and its number counted from 1.
template <class Visit>
void forEachLine(std::string_view text, Visit&& visit) {
    int number = 1;
    for (std::size_t start = 0;; ++number) {
        const std::size_t end = text.find('\n', start);
        visit(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), number);
        if (end == std::string_view::npos) return;
        start = end + 1;
    }
}

}  // namespace

const std::map<std::string, Files>& code() {
    static const std::map<std::string, Files> files{
        {"Brambleton", {{"src/routes/webhooks.ts", std::string(webhookRoute)}}},
    };
    return files;
}

SymbolLocations search(std::string_view app, const std::vector<std::string>& symbols) {
    SymbolLocations found;
    const auto files = code().find(std::string(app));
    // An app without sample code returns before any pattern is compiled.
    if (files == code().end()) return found;
    const auto wanted = patterns(symbols);
    for (const auto& file : files->second) {
        const std::string& path = file.first;
        forEachLine(file.second, [&](std::string_view line, int number) {
            for (const auto& pattern : wanted) {
                if (pattern.regex.search(line)) found[pattern.symbol].push_back(CodeLocation{path, number});
            }
        });
    }
    return found;
}

}  // namespace quillmere::Demo
