#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/model/coding/fields.hpp"
#include "core/model/service_ref.hpp"
#include "core/model/stack/finding.hpp"
#include "core/model/stack/model_use.hpp"
#include "core/model/stack/package_use.hpp"
#include "core/model/stack/runtime_use.hpp"
#include "core/model/stack/skipped_file.hpp"

namespace quillmere {

// The result of one reading of a repository folder, with a few counters about the walk.
struct StackReport {
    // The repository folder's name (its last path component).
    std::string root;
    std::vector<Finding> findings;
    std::vector<PackageUse> packages;
    std::vector<RuntimeUse> runtimes;
    std::vector<ModelUse> models;
    // Nested folders that are checkouts of their own and were not walked.
    std::vector<std::string> skippedCheckouts;
    // Files read by name that were passed over (too large, unreadable, not parsed), in the order met.
    std::vector<SkippedFile> skippedFiles{};
    std::int64_t filesWalked = 0;
    std::int64_t codeFilesRead = 0;
    // Total UTF-8 size of the code files read.
    std::int64_t bytesRead = 0;
    double seconds = 0.0;

    // The first finding whose service equals `service` exactly (same case, same ids).
    std::optional<Finding> finding(const ServiceRef& service) const;

    // The vendor ids of vendor and product findings; technology findings add nothing.
    std::set<std::string> vendorIDs() const;

    // Every key is required, the counters included.
    static constexpr auto fields = std::tuple{
        json::field("root", &StackReport::root),
        json::field("findings", &StackReport::findings),
        json::field("packages", &StackReport::packages),
        json::field("runtimes", &StackReport::runtimes),
        json::field("models", &StackReport::models),
        json::field("skippedCheckouts", &StackReport::skippedCheckouts),
        json::field("skippedFiles", &StackReport::skippedFiles),
        json::field("filesWalked", &StackReport::filesWalked),
        json::field("codeFilesRead", &StackReport::codeFilesRead),
        json::field("bytesRead", &StackReport::bytesRead),
        json::field("seconds", &StackReport::seconds),
    };
};

// Its coding is compiled once, in stack_report.cpp, not again in every file that reads or writes one.
extern template void decodeValue<StackReport>(const json::Node&, StackReport&);
extern template json::Json encodeValue<StackReport>(const StackReport&);

}  // namespace quillmere
