// The saved-state file as the store reads it: a file that decodes is saved again the same way.

#include "core/watch/state/saved.hpp"
#include "support/fuzz_checks.hpp"

using namespace quillmere;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto saved = json::decodeText<Saved>(fuzz::text(data, size));
    if (saved) fuzz::checkStableCoding(*saved, "a decoded saved state encodes and reads back the same");
    return 0;
}
