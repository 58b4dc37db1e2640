#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace quillmere {

// The extensions (as `RepoWalker::File::ext` gives them, lowercased) that make a file a code file:
// the files stack detection reads for hosts, model ids and environment reads, and code search reads.
inline constexpr std::array<std::string_view, 14> codeExt = {
    "js", "mjs", "cjs", "ts", "tsx", "jsx", "vue", "svelte", "swift", "py", "go", "rb", "kt", "java",
};

constexpr bool isCodeExtension(std::string_view ext) {
    return std::find(codeExt.begin(), codeExt.end(), ext) != codeExt.end();
}

}  // namespace quillmere
