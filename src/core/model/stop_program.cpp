#include "core/model/stop_program.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace quillmere {

void stopProgram(std::string_view message) {
    const std::string line = "Fatal error: " + std::string(message) + "\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    std::abort();
}

}  // namespace quillmere
