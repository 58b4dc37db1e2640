/*
 * Scans a Dockerfile's FROM lines with a multiline regex and records each node or python base
 * image whose tag starts with a digit as a runtime, with its line.
 */
#include "core/stack/readers/dockerfile_reader.hpp"

#include "core/model/text/regex.hpp"
#include "core/model/text/unicode.hpp"
#include "core/stack/readers/reader_text.hpp"
#include "core/stack/walk/line_index.hpp"

namespace quillmere {
namespace {

const text::Regex& dockerFrom() {
    static const text::Regex pattern =
        text::Regex::builtIn(R"((?m)^FROM\s+(?:--platform=\S+\s+)?([a-z0-9./-]+):([0-9][0-9a-z.-]*))");
    return pattern;
}

}  // namespace

void readDockerfile(std::string_view bytes, const std::string& rel, ReaderContext context) {
    // Text that is not valid UTF-8 gives nothing and is not noted as skipped.
    if (!text::isValidUtf8(bytes)) return;
    const LineIndex lines(bytes);
    dockerFrom().forEachMatch(bytes, [&](const text::Match& match) {
        if (!match.has(1) || !match.has(2)) return true;
        const std::string base = lastPart(match.group(1));
        const std::string tag(match.group(2));
        // The line is that of the match's start, which is the FROM keyword.
        const int line = lines.line(match.start());
        if (base == "node") context.state.runtimes.push_back(RuntimeUse{"nodejs", tag, rel, line});
        if (base == "python") context.state.runtimes.push_back(RuntimeUse{"python", tag, rel, line});
        return true;
    });
}

}  // namespace quillmere
