#include "core/stack/walk/file_contents.hpp"

#include <utility>

#include "core/model/text/unicode.hpp"
#include "core/stack/walk/repository_file.hpp"

namespace quillmere {

const std::string* FileContents::bytes() {
    if (!read_) {
        read_ = true;
        auto result = readRepositoryFile(path_, limit_);
        if (result.ok()) bytes_ = std::move(result).value();
        else failure_ = result.error();
    }
    return bytes_ ? &*bytes_ : nullptr;
}

const std::string* FileContents::text() {
    const std::string* read = bytes();
    if (read == nullptr) return nullptr;
    if (!utf8_) utf8_ = text::isValidUtf8(*read);
    return *utf8_ ? read : nullptr;
}

}  // namespace quillmere
