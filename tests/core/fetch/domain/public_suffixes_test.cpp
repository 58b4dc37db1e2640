#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/fetch/domain/public_suffixes.hpp"

namespace quillmere {
namespace {

TEST(PublicSuffixes, ApexIsTheRegistrableDomainOrTheCleanedHost) {
    struct Case {
        std::string host;
        std::string apex;
    };
    const std::vector<Case> cases = {
        {"app.example.com", "example.com"},
        {"www.example.co.uk", "example.co.uk"},
        {"SHOP.Example.CO.UK", "example.co.uk"},
        {"app.example.com.br", "example.com.br"},
        {"a.b.example.com.au", "example.com.au"},
        {"www.example.co.nz", "example.co.nz"},
        {"shop.example.org.pl", "example.org.pl"},
        {"api.example.gov.in", "example.gov.in"},
        {"example.com.", "example.com"},
        {"www..example.com", "example.com"},
        {"myapp.github.io", "myapp.github.io"},
        {"preview.myapp.vercel.app", "myapp.vercel.app"},
        {"bucket.s3.amazonaws.com", "bucket.s3.amazonaws.com"},
        {"co.uk", "co.uk"},
        {"CO.UK.", "co.uk"},
        {"github.io", "github.io"},
        {"localhost", "localhost"},
        {"", ""},
        {"...", ""},
    };
    for (const auto& [host, apex] : cases) {
        EXPECT_EQ(PublicSuffixes::builtIn().apex(host), apex) << host;
    }
}

TEST(PublicSuffixes, PrivateSectionSuffixesAreTold) {
    struct Case {
        std::string host;
        bool underPrivate;
    };
    const std::vector<Case> cases = {
        {"myapp.github.io", true},
        {"github.io", true},
        {"preview.myapp.vercel.app", true},
        {"shop.blogspot.co.uk", true},
        {"MyApp.GitHub.IO.", true},
        {"www.example.co.uk", false},
        {"co.uk", false},
        {"example.com", false},
        {"github.com", false},
        {"localhost", false},
        {"", false},
    };
    for (const auto& [host, underPrivate] : cases) {
        EXPECT_EQ(PublicSuffixes::builtIn().isUnderPrivateSuffix(host), underPrivate) << host;
    }
}

}  // namespace
}  // namespace quillmere
