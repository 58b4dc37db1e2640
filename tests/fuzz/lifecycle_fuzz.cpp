// Runtime lifecycle data: an end-of-life list or a Node-style release schedule (odd first byte), and the cycle a
// declared version belongs to.

#include <algorithm>
#include <cstdlib>

#include "core/fetch/versions/lifecycle.hpp"
#include "support/fuzz_checks.hpp"

using namespace quillmere;

namespace {

// The number of a schedule cycle's name, which is its key without the "v".
long number(const Lifecycle& cycle) { return std::strtol(cycle.cycle.c_str(), nullptr, 10); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto input = fuzz::text(data, size);
    if (input.empty()) return 0;
    const bool schedule = (static_cast<unsigned char>(input[0]) & 1) != 0;
    const auto body = input.substr(1);
    const auto document = schedule ? Lifecycles::readNodeSchedule(body) : Lifecycles::readEndOfLife(body);
    fuzz::check(document.understood || document.cycles.empty(), "what is not lifecycle data lists no cycle");
    const auto& cycles = document.cycles;
    for (std::size_t at = 0; at < cycles.size(); ++at) {
        fuzz::checkStableCoding(cycles[at], "a lifecycle encodes and reads back the same");
        if (schedule && at > 0) fuzz::check(number(cycles[at - 1]) >= number(cycles[at]), "schedule cycles come highest first");
        const auto found = Lifecycles::cycle(cycles[at].cycle, "nodejs", cycles);
        if (found) fuzz::check(std::find(cycles.begin(), cycles.end(), *found) != cycles.end(), "a matched cycle is one of the list");
    }
    return 0;
}
