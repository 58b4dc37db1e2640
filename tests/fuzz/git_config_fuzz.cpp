// A repository's git configuration, read for the origin remote's repository on the source-hosting service.
// The first byte picks the host it is read for; the rest is the configuration.

#include <array>

#include "core/fetch/connectors/github_runs.hpp"
#include "support/fuzz_checks.hpp"

using namespace quillmere;

namespace {

constexpr auto hosts = std::to_array<std::string_view>({defaultCodeHost, "git.example.com", "example.com:8443"});

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto picked = fuzz::pick(std::span<const std::string_view>(hosts), fuzz::text(data, size));
    if (picked.row == nullptr) return 0;
    const auto slug = GitHubRuns::repo(picked.body, *picked.row);
    // Only a slug that passes goes into a request path.
    if (slug) fuzz::check(GitHubRuns::isRepositorySlug(*slug), "a repository read from git config is a valid slug");
    return 0;
}
