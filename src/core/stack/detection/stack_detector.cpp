/*
 * Runs one detection over a repository folder. The constructor compiles the catalogue's model
 * pattern and builds a filter over the three code patterns. Each detect call makes a fresh
 * DetectionRun and lets the repository walker call its folder and file steps, then turns the run's
 * state into a report. The run owns the DetectionState and a recorder that points into it, and
 * every step notes its signals through that recorder after asking the rule book. A file goes first
 * to the named reader for its name, then to the env-template, workflow, Terraform, command and
 * code steps that its name, path or extension selects, and all of these share one FileContents
 * read.
 */
#include "core/stack/detection/stack_detector.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>

#include "core/model/text/unicode.hpp"
#include "core/stack/detection/detection_patterns.hpp"
#include "core/stack/detection/detection_recorder.hpp"
#include "core/stack/detection/report_assembly.hpp"
#include "core/stack/readers/named_file_readers.hpp"
#include "core/stack/readers/reader_context.hpp"
#include "core/stack/signals/detection_state.hpp"
#include "core/stack/walk/code_extensions.hpp"
#include "core/stack/walk/file_contents.hpp"
#include "core/stack/walk/line_index.hpp"
#include "core/stack/signals/pattern_lines.hpp"
#include "core/stack/walk/repo_walker.hpp"
#include "core/stack/walk/repository_file.hpp"

namespace quillmere {
namespace {

// Detection cannot run without the model pattern, so a pattern that fails to compile prints the
// compile error to stderr and aborts.
text::Regex compileModelPattern(const std::string& pattern) {
    auto compiled = text::Regex::compile(pattern);
    if (!compiled) {
        std::fprintf(stderr, "The catalogue's model pattern does not compile: %s\n", compiled.error().c_str());
        std::abort();
    }
    return std::move(compiled).value();
}

// The folder's own name, also for a path that ends in "/" or "." ("/work/app/." is "app").
std::string folderName(const std::filesystem::path& folder) {
    std::error_code failed;
    auto path = std::filesystem::absolute(folder, failed);
    // If the absolute path cannot be formed, the path as given is used.
    if (failed) path = folder;
    path = path.lexically_normal();
    // "/work/app/." normalises to "/work/app/", whose filename is empty, so its parent "/work/app"
    // gives "app". The root "/" has no relative path and is kept as it is.
    if (!path.has_filename() && path.has_relative_path()) path = path.parent_path();
    const auto name = path.filename().string();
    // A path with no filename at all, such as the root, is named by its whole text.
    return name.empty() ? path.string() : name;
}

// Workflows, shell scripts, Makefile, justfile and any file whose lower-cased name starts with
// "taskfile." are scanned for commands.
bool isCommandFile(const RepoWalker::File& file, bool isWorkflow) {
    return isWorkflow || file.ext == "sh" || file.name == "Makefile" || file.name == "justfile" ||
           text::lowercase(file.name).starts_with("taskfile.");
}

// The walk hands on a file read by name whatever its size, so that one too large to read is named as skipped; every
// other file keeps to the walk's own limit.
std::int64_t walkSizeLimit(std::string_view name) {
    return hasNamedReader(name) ? std::numeric_limits<std::int64_t>::max() : RepoWalker::sizeLimit;
}

// The patterns run over every code file, in the order the code filter is given them.
enum CodePattern : std::size_t { hostPattern, modelPattern, envPattern };

// The order must match CodePattern, because the code step indexes the result of mayMatch by those
// enumerators.
std::vector<std::string> codePatterns(const text::Regex& modelRegex) {
    return {urlHostPattern().pattern(), modelRegex.pattern(), envReadPattern().pattern()};
}

// One detection run: the walk's folder and file steps over one detection state.
class DetectionRun {
public:
    // The recorder is given state_, which is declared before recorder_ and so is already
    // constructed; swapping those two fields would hand it an unbuilt state.
    DetectionRun(const RuleBook& rules, const text::Regex& modelRegex, const CodeSignalFilter& codeFilter)
        : rules_(rules), modelRegex_(modelRegex), codeFilter_(codeFilter), recorder_(rules, state_) {}
    DetectionRun(const DetectionRun&) = delete;  // the recorder points into this run's state
    DetectionRun& operator=(const DetectionRun&) = delete;

    // The folder's path gets a trailing "/" so that it compares exactly with each dirs rule: rel
    // "infra/k8s" becomes "infra/k8s/". A folder name with an extension is also matched as an ext
    // signal.
    void folder(const std::string& rel, const std::string& name) {
        const std::string path = rel + "/";
        for (const auto& rule : rules_.rules(SignalKind::dirs)) {
            if (rule.pattern == path) recorder_.note(rule.service, SignalKind::dirs, path + " folder", rel, std::nullopt);
        }
        const std::string ext = RepoWalker::extension(name);
        if (ext.empty()) return;
        for (const auto& service : rules_.matchAll(SignalKind::ext, ext))
            recorder_.note(service, SignalKind::ext, name, rel, std::nullopt);
    }

    void file(const RepoWalker::File& file) {
        // A file read by name that is too large to read gives nothing, as one the walk passed over, but is named.
        if (hasNamedReader(file.name) && file.size >= detectionSizeLimit(file.name)) {
            state_.skipped.push_back({file.rel, SkippedFile::Why::tooLarge});
            return;
        }
        // The name and extension are matched before any reading, so a file that cannot be read
        // still counts by its name.
        for (const auto& service : rules_.matchAll(SignalKind::files, file.name))
            recorder_.note(service, SignalKind::files, file.name, file.rel, std::nullopt);
        if (!file.ext.empty()) {
            for (const auto& service : rules_.matchAll(SignalKind::ext, file.ext))
                recorder_.note(service, SignalKind::ext, file.name, file.rel, std::nullopt);
        }
        // The file is read once, bounded by its detection size limit, and that one read serves the
        // named reader and every later step.
        FileContents contents(file.path, static_cast<std::size_t>(detectionSizeLimit(file.name)));
        // This is true whenever a reader exists for the name, even when the read failed and the
        // failure was noted as skipped.
        const bool readByName = runNamedReader(file, contents, ReaderContext{rules_, state_, recorder_});
        // Only its reader reads a package or runtime file of a megabyte or more; every other step keeps to the
        // limit all other files have.
        if (readByName && contents.bytes() != nullptr && contents.bytes()->size() >= repositoryFileLimit) return;

        const bool isWorkflow = file.rel.starts_with(".github/workflows/");
        if (RepoWalker::isEnvTemplate(file.name)) {
            if (const auto* body = contents.text()) envTemplate(*body, file.rel);
        }
        if (isWorkflow) {
            if (const auto* body = contents.text()) workflow(*body, file.rel);
        }
        if (file.ext == "tf") {
            if (const auto* body = contents.text()) infrastructure(*body, file.rel);
        }
        // A workflow is also scanned for commands. The body is passed both as the text to scan and
        // as the whole file it sits in.
        if (isCommandFile(file, isWorkflow)) {
            if (const auto* body = contents.text()) recorder_.scanCommands(*body, *body, file.rel);
        }
        if (isCodeExtension(file.ext)) {
            if (const auto* body = contents.text()) code(*body, file.rel);
        }
    }

    DetectionState& state() { return state_; }

private:
    void envTemplate(const std::string& body, const std::string& rel) {
        for (const auto& [variable, line] : allPatternLines(envTemplateLinePattern(), body))
            recorder_.note(rules_.match(SignalKind::env, variable), SignalKind::env, variable, rel, line);
    }

    void workflow(const std::string& body, const std::string& rel) {
        for (const auto& [reference, line] : allPatternLines(workflowUsesPattern(), body))
            recorder_.note(rules_.match(SignalKind::actions, reference), SignalKind::actions, reference, rel, line);
    }

    // Each resource type is noted once per file, at the line of its first block.
    void infrastructure(const std::string& body, const std::string& rel) {
        std::unordered_set<std::string> seen;
        for (const auto& [type, line] : allPatternLines(tfResourcePattern(), body)) {
            if (!seen.insert(type).second) continue;
            recorder_.note(rules_.match(SignalKind::terraform, type), SignalKind::terraform, type, rel, line);
        }
    }

    void code(const std::string& body, const std::string& rel) {
        // Files and bytes are counted before the filter runs, so the totals include code files in
        // which no pattern can match.
        ++state_.codeFilesRead;
        state_.bytesRead += static_cast<std::int64_t>(body.size());

        // Most code files name no host, model or environment variable: no pattern runs over them.
        const auto possible = codeFilter_.mayMatch(body);
        // A single line index is shared by the three pattern runs below.
        LazyLineIndex lines(body);
        if (possible[hostPattern]) {
            std::unordered_set<std::string> hosts;
            for (const auto& [host, line] : allPatternLines(urlHostPattern(), body, lines)) {
                // Font asset hosts are passed over, and each other host is noted once per file at
                // its first line.
                if (isAssetHost(host) || !hosts.insert(host).second) continue;
                recorder_.note(rules_.match(SignalKind::hosts, host), SignalKind::hosts, host, rel, line);
            }
        }
        if (possible[modelPattern]) {
            std::unordered_set<std::string> models;
            for (const auto& [id, line] : allPatternLines(modelRegex_, body, lines)) {
                if (!models.insert(id).second) continue;  // this file already placed and noted the id
                // try_emplace creates the model's entry on its first sighting in any file. For a
                // model named in ten files, the locations of the first eight walked files are
                // kept, yet all ten still note it.
                auto& use = state_.models.try_emplace(id, ModelUse{id, {}}).first->second;
                if (use.locations.size() < modelLocationsKept) use.locations.push_back(CodeLocation{rel, line});
                recorder_.note(rules_.match(SignalKind::models, id), SignalKind::models, "model " + id, rel, line);
            }
        }
        if (possible[envPattern]) {
            std::unordered_set<std::string> variables;
            for (const auto& [variable, line] : allPatternLines(envReadPattern(), body, lines)) {
                if (!variables.insert(variable).second) continue;
                recorder_.note(rules_.match(SignalKind::env, variable), SignalKind::env, variable, rel, line);
            }
        }
    }

    // A model id keeps the places of the first eight files that name it.
    static constexpr std::size_t modelLocationsKept = 8;

    const RuleBook& rules_;
    const text::Regex& modelRegex_;
    const CodeSignalFilter& codeFilter_;
    DetectionState state_;
    DetectionRecorder recorder_;
};

}  // namespace

// The fields are initialised in declaration order: rules_ and modelRegex_ read the moved-in
// catalogue_, and codeFilter_ reads modelRegex_, so that order must hold.
StackDetector::StackDetector(Catalogue catalogue)
    : catalogue_(std::move(catalogue)),
      rules_(catalogue_),
      modelRegex_(compileModelPattern(catalogue_.modelPattern)),
      codeFilter_(codePatterns(modelRegex_)) {}

std::vector<PatternLine> StackDetector::all(const text::Regex& pattern, std::string_view text) {
    return allPatternLines(pattern, text);
}

StackReport StackDetector::detect(const std::filesystem::path& folder) const {
    const auto started = std::chrono::steady_clock::now();
    DetectionRun run(rules_, modelRegex_, codeFilter_);
    // walkSizeLimit lets the walk hand on a named file of any size, so that file() can name it as
    // skipped.
    RepoWalker walker(folder, RepoWalker::listFolder, walkSizeLimit);
    walker.walk([&run](const std::string& rel, const std::string& name) { run.folder(rel, name); },
                [&run](const RepoWalker::File& file) { run.file(file); });

    auto& state = run.state();
    // Versions are filled in only after the walk, once every lockfile anywhere in the tree has
    // been read.
    resolveVersions(state.packages, state.resolvedVersions);

    StackReport report;
    report.root = folderName(folder);
    // Findings follow the order in which services were first noted, minus vendors whose product
    // was found. at() needs a finding for each service in that order.
    for (const auto& service : withoutCoveredVendors(state.serviceOrder))
        report.findings.push_back(std::move(state.findings.at(service)));
    report.packages = std::move(state.packages);
    report.runtimes = std::move(state.runtimes);
    for (auto& [name, use] : state.models) report.models.push_back(std::move(use));  // in name order
    report.skippedCheckouts = walker.skippedCheckouts();
    report.skippedFiles = std::move(state.skipped);
    report.filesWalked = walker.walked();
    report.codeFilesRead = state.codeFilesRead;
    report.bytesRead = state.bytesRead;
    // The time covers both the walk and the assembly of the report.
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return report;
}

}  // namespace quillmere
