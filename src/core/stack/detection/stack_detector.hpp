#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "core/model/catalogue/catalogue.hpp"
#include "core/model/catalogue/rule_book.hpp"
#include "core/model/stack/stack_report.hpp"
#include "core/model/text/regex.hpp"
#include "core/stack/detection/code_signal_filter.hpp"
#include "core/stack/detection/detection_patterns.hpp"
#include "core/stack/signals/pattern_lines.hpp"
#include "core/stack/walk/code_extensions.hpp"

namespace quillmere {

// Turns one repository folder into a stack report: the outside services its files reveal (each with up
// to five pieces of evidence), the packages it declares with their locked versions, the runtimes it
// targets and the AI models its code names.
//
// Every signal read from the repository (a package name, a host in an address, an environment variable,
// a workflow action, a command, a file or folder name, a resource type, a model id) is asked of the
// catalogue's rule book, which names the service it reveals, if any. The detector is immutable and may
// be shared; each `detect` call starts from nothing and runs entirely on the caller's thread.
class StackDetector {
public:
    // Compiles the catalogue's rule book and model pattern. A model pattern that does not compile stops
    // the program: catalogues are checked when they are decoded, so only a broken build gets here.
    explicit StackDetector(Catalogue catalogue);

    // The extensions of the code files read for hosts, model ids and environment reads.
    static constexpr const auto& codeExt = quillmere::codeExt;
    // The web-font hosts that host detection passes over.
    static constexpr const auto& assetHosts = quillmere::assetHosts;

    const Catalogue& catalogue() const { return catalogue_; }
    const RuleBook& rules() const { return rules_; }
    const text::Regex& modelRegex() const { return modelRegex_; }

    // Walks the folder and reports what it found. Never fails: a folder that cannot be read gives an
    // empty report, and every unreadable file is passed over.
    StackReport detect(const std::filesystem::path& folder) const;

    // Every match of `pattern` in `text` as its captured text (group 1, or the whole match for a pattern
    // without groups) and the 1-based line where the whole match begins.
    static std::vector<PatternLine> all(const text::Regex& pattern, std::string_view text);

private:
    Catalogue catalogue_;
    RuleBook rules_;
    text::Regex modelRegex_;
    // Tells which of the host, model and environment patterns can match in a code file at all.
    CodeSignalFilter codeFilter_;
};

}  // namespace quillmere
