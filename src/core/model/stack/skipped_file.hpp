#pragma once

#include <string>
#include <string_view>
#include <tuple>

#include "core/model/coding/enum_cases.hpp"
#include "core/model/coding/fields.hpp"

namespace quillmere {

// A file read by its name (a manifest, a lockfile) that a reading of the repository passed over, and why: nothing
// in it was found.
struct SkippedFile {
    enum class Why {
        // It is as large as the most that is read of such a file, or larger.
        tooLarge,
        // It couldn't be opened or read.
        unreadable,
        // Its text doesn't parse as the kind of file its name says.
        doesntParse,
    };

    // Relative to the repository's root.
    std::string file;
    Why why = Why::doesntParse;

    static constexpr auto fields = std::tuple{
        json::field("file", &SkippedFile::file),
        json::field("why", &SkippedFile::why),
    };

    friend bool operator==(const SkippedFile&, const SkippedFile&) = default;
};

inline constexpr EnumCases<SkippedFile::Why, std::string_view, 3> skippedFileWhyCases{"Why", {{
    {SkippedFile::Why::tooLarge, "tooLarge"},
    {SkippedFile::Why::unreadable, "unreadable"},
    {SkippedFile::Why::doesntParse, "doesntParse"},
}}};
constexpr const auto& casesOf(SkippedFile::Why) { return skippedFileWhyCases; }

}  // namespace quillmere
