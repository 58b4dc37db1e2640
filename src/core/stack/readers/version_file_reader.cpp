#include "core/stack/readers/version_file_reader.hpp"

#include "core/model/text/unicode.hpp"

namespace quillmere {

void readVersionFile(std::string_view bytes, const std::string& rel, const std::string& runtime, ReaderContext context) {
    if (!text::isValidUtf8(bytes)) return;
    const std::string_view version = text::trimWhitespace(bytes);
    if (version.empty()) return;
    context.state.runtimes.push_back(RuntimeUse{runtime, std::string(version), rel, 1});
}

}  // namespace quillmere
