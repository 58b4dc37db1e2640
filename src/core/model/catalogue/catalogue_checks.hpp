#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/model/coding/json.hpp"

namespace quillmere {

struct Catalogue;

// The first way a decoded catalogue breaks what the rest of the program relies on, with the coding
// path of the offending value, or no value when it keeps every rule:
//   - vendor and product ids are not empty and hold no "/", and no vendor id begins with
//     "technology:" (else a stored reference to it would read back as another service);
//   - technology ids hold no "/";
//   - no runtime id repeats (runtimes are keyed by id);
//   - `modelPattern` compiles.
// Repeated vendor, product and technology ids are allowed: lookups take the first.
std::optional<json::DecodeError> catalogueProblem(const Catalogue& catalogue);

// The names the program's readers answer to. The readers sit above the catalogue, so the area that has
// them hands their names down (see fetch/editions/catalogue_readers.hpp).
struct ReaderNames {
    std::vector<std::string_view> statusKinds;
    std::vector<std::string_view> pageReaders;
};

// The first source that would be fetched and then not read, with the coding path of its reader name, or
// no value when every source has a reader:
//   - a vendor's status kind that is not one of `statusKinds`;
//   - a page reader id that is not one of `pageReaders`: a reader entry's id, the reader of a changelog or
//     deprecation source of kind "page", a model family's retirements, a runtime source's reader.
std::optional<json::DecodeError> unreadableSource(const Catalogue& catalogue, const ReaderNames& readers);

}  // namespace quillmere
