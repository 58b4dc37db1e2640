#pragma once

#include <string>
#include <string_view>

#include "core/fetch/http/http_response.hpp"

namespace quillmere {

// Gathers the header lines of a response, one line at a time as they arrive, into fields keyed by lower-cased
// name. Every status line starts the map afresh, so only the final answer's fields remain after interim (1xx)
// answers. Values lose their CR and LF characters and surrounding blanks; a repeated name joins its values with
// ", "; a folded continuation line extends the previous value; a line that is not a field, or a field whose value
// is not UTF-8, is left out.
class ResponseHeaderReader {
public:
    void line(std::string_view raw);
    HTTPHeaders take() { return std::move(headers_); }

private:
    HTTPHeaders headers_;
    std::string lastName_;  // the field a continuation line extends; empty when there is none
};

}  // namespace quillmere
