#include "core/model/stack/stack_report.hpp"

#include <algorithm>

namespace quillmere {

std::optional<Finding> StackReport::finding(const ServiceRef& service) const {
    const auto found = std::find_if(findings.begin(), findings.end(),
                                    [&service](const Finding& candidate) { return candidate.service == service; });
    if (found == findings.end()) return std::nullopt;
    return *found;
}

std::set<std::string> StackReport::vendorIDs() const {
    std::set<std::string> ids;
    for (const auto& found : findings) {
        if (auto vendor = found.service.vendorID()) ids.insert(std::move(*vendor));
    }
    return ids;
}

void decodeValue(const json::Node& node, StackReport& out) {
    const auto object = node.object();
    object.required("root", out.root);
    object.required("findings", out.findings);
    object.required("packages", out.packages);
    object.required("runtimes", out.runtimes);
    object.required("models", out.models);
    object.required("skippedCheckouts", out.skippedCheckouts);
    object.required("filesWalked", out.filesWalked);
    object.required("codeFilesRead", out.codeFilesRead);
    object.required("bytesRead", out.bytesRead);
    object.required("seconds", out.seconds);
}

json::Json encodeValue(const StackReport& report) {
    json::ObjectWriter writer;
    writer.put("root", report.root);
    writer.put("findings", report.findings);
    writer.put("packages", report.packages);
    writer.put("runtimes", report.runtimes);
    writer.put("models", report.models);
    writer.put("skippedCheckouts", report.skippedCheckouts);
    writer.put("filesWalked", report.filesWalked);
    writer.put("codeFilesRead", report.codeFilesRead);
    writer.put("bytesRead", report.bytesRead);
    writer.put("seconds", report.seconds);
    return writer.done();
}

}  // namespace quillmere
