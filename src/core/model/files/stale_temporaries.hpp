#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace quillmere::files {

// Whether `name` is one of the temporaries replaceFile writes beside the file `target` names: a dot, the target's
// name, a dot and six more characters (".quillmere.json.a1B2c3").
bool isTemporaryOf(const std::filesystem::path& target, const std::string& name);

// Removes the temporaries replaceFile left beside `target` when a write was cut short (the program was killed
// half-way), keeping any modified less than `quiet` ago, which a write may still be filling. Returns the paths
// removed; ones that cannot be removed are passed over.
std::vector<std::filesystem::path> removeStaleTemporaries(const std::filesystem::path& target,
                                                          std::chrono::seconds quiet);

}  // namespace quillmere::files
