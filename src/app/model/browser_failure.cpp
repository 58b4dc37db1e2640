#include "app/model/browser_failure.hpp"

namespace quillmere {

Banner browserFailure(const std::string& address) {
    return Banner{Banner::Kind::info, "Quillmere couldn't open " + address + ": no web browser could be started.",
                  true};
}

}  // namespace quillmere
