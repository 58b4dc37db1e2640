#include "core/stack/deadlines/deadline.hpp"

namespace quillmere {

std::string Deadline::id() const {
    std::string text(rawValue(kind));
    text += ':';
    text += app.value_or("*");
    text += ':';
    text += subject;
    return text;
}

}  // namespace quillmere
