// Every reader of a repository file known by its name (package manifests and lockfiles, runtime version files,
// Dockerfile, Info.plist). The first byte picks the reader's row; the rest is the file. The readers work with
// the built-in catalogue's rules, as in stack detection.

#include <algorithm>
#include <memory>
#include <string>

#include "core/fetch/editions/catalogue_readers.hpp"
#include "core/model/catalogue/rule_book.hpp"
#include "core/stack/readers/named_file_readers.hpp"
#include "core/stack/signals/detection_sink.hpp"
#include "core/stack/signals/detection_state.hpp"
#include "support/fuzz_checks.hpp"

using namespace quillmere;

namespace {

const std::string fileName = "app/manifest";

std::unique_ptr<RuleBook> rules;

bool lineInFile(std::optional<int> line, std::string_view file) {
    if (!line) return true;
    const auto lines = static_cast<int>(std::count(file.begin(), file.end(), '\n')) + 1;
    return *line >= 1 && *line <= lines;
}

// Checks what a reader reports as it reports it.
class CheckingSink : public DetectionSink {
public:
    explicit CheckingSink(std::string_view file) : file_(file) {}

    void note(const std::optional<ServiceRef>&, SignalKind, const std::string&, const std::string& file,
              std::optional<int> line) override {
        fuzz::check(file == fileName, "evidence names the file it was read from");
        fuzz::check(lineInFile(line, file_), "evidence lines are lines of the file");
    }
    void scanCommands(std::string_view, std::string_view, const std::string& file) override {
        fuzz::check(file == fileName, "command text names the file it was read from");
    }

private:
    std::string_view file_;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    rules = std::make_unique<RuleBook>(builtInCatalogue());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto picked = fuzz::pick(namedFileReaders(), fuzz::text(data, size));
    if (picked.row == nullptr) return 0;
    DetectionState state;
    CheckingSink sink(picked.body);
    picked.row->read(picked.body, fileName, ReaderContext{*rules, state, sink});
    for (const auto& package : state.packages) {
        fuzz::check(package.file == fileName, "a package names the file that declares it");
        fuzz::checkStableCoding(package, "a package use encodes and reads back the same");
    }
    for (const auto& runtime : state.runtimes) {
        fuzz::check(runtime.file == fileName, "a runtime names the file that declares it");
        fuzz::check(lineInFile(runtime.line, picked.body), "a runtime's line is a line of the file");
        fuzz::checkStableCoding(runtime, "a runtime use encodes and reads back the same");
    }
    return 0;
}
