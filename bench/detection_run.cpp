// Runs one stack detection with the built-in catalogue and prints what it counted and found, for the
// comparison script (detection_vs_ripgrep.py).
//
//     detection_run <folder>

#include <cstdio>

#include "core/model/catalogue/catalogue.hpp"
#include "core/stack/detection/stack_detector.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const quillmere::StackDetector detector(quillmere::Catalogue::bundled());
    const auto report = detector.detect(argv[1]);
    std::printf("files %lld, code files %lld, code bytes %lld\n", static_cast<long long>(report.filesWalked),
                static_cast<long long>(report.codeFilesRead), static_cast<long long>(report.bytesRead));
    for (const auto& finding : report.findings) {
        std::printf("%s: %zu evidence\n", finding.service.description().c_str(), finding.evidence.size());
    }
    for (const auto& model : report.models) std::printf("model %s: %zu places\n", model.name.c_str(), model.locations.size());
    std::printf("%zu packages, %zu runtimes\n", report.packages.size(), report.runtimes.size());
    return 0;
}
