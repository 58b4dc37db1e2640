#pragma once

#include <string>
#include <string_view>

struct psl_ctx_st;

namespace quillmere {

// Where registrable domains begin, from the Public Suffix List (through libpsl), its private section included, so
// that a country's second-level suffixes and platforms' shared domains (github.io, vercel.app) count as suffixes.
// Hosts are read lower-cased with empty labels dropped, so a trailing dot is ignored. Safe to share between threads.
class PublicSuffixes {
public:
    // The newest list on this computer: the distribution's list file when it is newer than the library's own copy.
    static const PublicSuffixes& installed();
    // The copy built into the library, which no update of the computer changes; tests read this one.
    static const PublicSuffixes& builtIn();

    // The registrable domain of the host: "www.example.co.uk" gives "example.co.uk", "myapp.github.io" itself. A host
    // that has none (a suffix itself, such as "co.uk", or a single label) gives the host as cleaned.
    std::string apex(std::string_view host) const;
    // Whether the host lies under, or is, a suffix of the list's private section: its registration belongs to the
    // platform that shares the suffix, not to the host's owner.
    bool isUnderPrivateSuffix(std::string_view host) const;

private:
    explicit PublicSuffixes(const psl_ctx_st* list) : list_(list) {}
    // Null only for a library built without its own copy; every name then counts as a suffix.
    const psl_ctx_st* list_;
};

}  // namespace quillmere
