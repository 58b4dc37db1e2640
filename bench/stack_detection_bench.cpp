#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/model/catalogue/catalogue.hpp"
#include "core/stack/detection/detection_patterns.hpp"
#include "core/stack/detection/detection_recorder.hpp"
#include "core/stack/detection/stack_detector.hpp"
#include "core/stack/readers/npm_readers.hpp"
#include "core/stack/readers/reader_context.hpp"
#include "core/stack/signals/detection_state.hpp"

namespace {

namespace fs = std::filesystem;

// A generated repository of 10,000 files in 250 folders (seeded, so every run walks the same tree):
// mostly code with a sprinkling of hosts, environment reads and model ids, plus manifests, workflows,
// shell scripts, infrastructure files, notes and a skipped dependency folder. Removed at exit.
class GeneratedRepository {
public:
    GeneratedRepository() {
        root_ = fs::temp_directory_path() / ("quillmere-detection-bench-" + std::to_string(::getpid())) / "bench-app";
        std::mt19937 random(20261214);
        const std::vector<std::string> codeLines = {
            "import { handler } from './handler';\n",
            "export function add(a: number, b: number) { return a + b; }\n",
            "const response = await fetch(`https://api.stripe.com/v1/charges/${id}`);\n",
            "const key = process.env.OPENAI_API_KEY;\n",
            "const model = \"gpt-4o-mini\";\n",
            "client.messages.create({ model: 'claude-3-5-sonnet-20241022' });\n",
            "const docs = 'https://docs.example.org/guide/intro';\n",
            "if (value === undefined) { throw new Error('missing value'); }\n",
            "for (const item of items) { total += item.price * item.quantity; }\n",
            "// TODO: tidy this up once the new API is out\n",
            "const fonts = 'https://fonts.googleapis.com/css2?family=Inter';\n",
            "KEY = os.getenv(\"ANTHROPIC_API_KEY\")\n",
            "\n",
        };
        const std::vector<std::string> codeExts = {"ts", "tsx", "js", "py", "go", "swift"};
        std::uniform_int_distribution<std::size_t> pickLine(0, codeLines.size() - 1);
        std::uniform_int_distribution<int> lineCount(20, 160);
        std::uniform_int_distribution<int> kind(0, 99);

        for (int n = 0; n < fileCount; ++n) {
            const std::string folder = "src/area" + std::to_string(n % 50) + "/part" + std::to_string(n % 5);
            const int which = kind(random);
            std::string name;
            std::string body;
            if (which < 80) {
                name = "file" + std::to_string(n) + "." + codeExts[static_cast<std::size_t>(n) % codeExts.size()];
                const int lines = lineCount(random);
                for (int line = 0; line < lines; ++line) body += codeLines[pickLine(random)];
            } else if (which < 85) {
                name = "deploy" + std::to_string(n) + ".sh";
                body = "#!/bin/sh\nset -eu\nnpm run build\nvercel deploy --prod\n";
            } else if (which < 90) {
                name = "main" + std::to_string(n) + ".tf";
                body = "resource \"google_storage_bucket\" \"b\" {}\nresource \"aws_s3_bucket\" \"c\" {}\n";
            } else if (which < 93) {
                name = "package.json";
                body = "{\"dependencies\": {\"stripe\": \"^14.0.0\", \"openai\": \"^4.0.0\", \"left-pad\": \"1.3.0\"},"
                       " \"scripts\": {\"deploy\": \"vercel deploy\"}}";
            } else {
                name = "notes" + std::to_string(n) + ".md";
                body = "# Notes\nSee https://api.github.com for details.\n";
            }
            write(folder + "/" + name, body);
        }
        for (int n = 0; n < 200; ++n) write("node_modules/dep" + std::to_string(n) + "/index.js", codeLines[2]);
        write(".github/workflows/ci.yml", "steps:\n  - uses: actions/checkout@v4\n  - run: vercel deploy\n");
    }
    ~GeneratedRepository() {
        std::error_code ignored;
        fs::remove_all(root_.parent_path(), ignored);
    }

    const fs::path& root() const { return root_; }

    static constexpr int fileCount = 10'000;

private:
    void write(const std::string& rel, const std::string& body) {
        fs::create_directories((root_ / rel).parent_path());
        std::ofstream(root_ / rel, std::ios::binary) << body;
    }

    fs::path root_;
};

const GeneratedRepository& repository() {
    static const GeneratedRepository generated;
    return generated;
}

// One whole detection over the generated tree with the built-in catalogue. Reports files walked per
// second and code bytes read per second.
void DetectGeneratedTree(benchmark::State& state) {
    const auto& repo = repository();
    const quillmere::StackDetector detector(quillmere::Catalogue::bundled());
    std::int64_t files = 0;
    std::int64_t bytes = 0;
    for (auto _ : state) {
        const auto report = detector.detect(repo.root());
        files += report.filesWalked;
        bytes += report.bytesRead;
        benchmark::DoNotOptimize(report.findings.data());
    }
    state.counters["files/s"] = benchmark::Counter(static_cast<double>(files), benchmark::Counter::kIsRate);
    state.counters["MB/s"] = benchmark::Counter(static_cast<double>(bytes) / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(DetectGeneratedTree)->Unit(benchmark::kMillisecond)->UseRealTime();

// The environment-template line pattern over 80,000 blank lines: every line start scans the rest of the
// blank run, which only the JIT makes cheap.
void EnvTemplateOverBlankLines(benchmark::State& state) {
    const std::string text(80'000, '\n');
    for (auto _ : state) {
        benchmark::DoNotOptimize(quillmere::StackDetector::all(quillmere::envTemplateLinePattern(), text));
    }
}
BENCHMARK(EnvTemplateOverBlankLines)->Unit(benchmark::kMillisecond);

// The package manifest reader over `manifest` once per iteration, with the built-in catalogue.
void readManifestRepeatedly(benchmark::State& state, const std::string& manifest) {
    const quillmere::RuleBook rules(quillmere::Catalogue::bundled());
    for (auto _ : state) {
        quillmere::DetectionState detection;
        quillmere::DetectionRecorder recorder(rules, detection);
        quillmere::readPackageJson(manifest, "package.json", quillmere::ReaderContext{rules, detection, recorder});
        benchmark::DoNotOptimize(detection.packages.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(manifest.size()));
}

// A package manifest just under the size limit with about 70,000 dependencies: every one needs the line
// of its first quoted mention, which must not cost a search of the whole manifest each.
void PackageManifestNearTheSizeLimit(benchmark::State& state) {
    std::string manifest = "{\"dependencies\": {";
    for (int n = 0; manifest.size() < 990'000; ++n) manifest += "\"p" + std::to_string(1'000'000 + n) + "\":\"1\",";
    manifest += "\"z\":\"1\"}}";
    readManifestRepeatedly(state, manifest);
}
BENCHMARK(PackageManifestNearTheSizeLimit)->Unit(benchmark::kMillisecond);

// A package manifest of 8 MB as npm writes it (two-space indent, about 160,000 scoped and plain
// dependencies over the four sections, scripts and engines), well within the 16 MiB a manifest may have.
void PackageManifestOfEightMegabytes(benchmark::State& state) {
    std::string manifest = "{\n  \"name\": \"app\",\n  \"version\": \"1.0.0\",\n  \"private\": true,\n"
                           "  \"scripts\": {\n    \"build\": \"tsc -p .\",\n    \"deploy\": \"vercel deploy --prod\",\n"
                           "    \"test\": \"jest\"\n  },\n  \"engines\": {\n    \"node\": \">=18\"\n  }";
    const std::array<const char*, 4> sections = {"dependencies", "devDependencies", "optionalDependencies",
                                                 "peerDependencies"};
    for (std::size_t section = 0; section < sections.size(); ++section) {
        manifest += ",\n  \"" + std::string(sections[section]) + "\": {\n";
        const std::size_t until = 2'000'000 * (section + 1);
        for (int n = 0; manifest.size() < until; ++n) {
            const std::string name = (n % 3 == 0 ? "@scope" + std::to_string(n % 97) + "/pkg-" : "pkg-") +
                                     std::to_string(n) + "-" + std::to_string(section);
            manifest += "    \"" + name + "\": \"^" + std::to_string(n % 19) + "." + std::to_string(n % 7) + ".0\",\n";
        }
        manifest += "    \"zz\": \"1.0.0\"\n  }";
    }
    manifest += "\n}\n";
    readManifestRepeatedly(state, manifest);
}
BENCHMARK(PackageManifestOfEightMegabytes)->Unit(benchmark::kMillisecond);

// A package manifest of 8 MB that is mostly other members (a long "contributors" list and a large config
// object) with about forty dependencies.
void PackageManifestOfEightMegabytesMostlyOtherMembers(benchmark::State& state) {
    std::string manifest = "{\n  \"name\": \"app\",\n  \"contributors\": [\n";
    for (int n = 0; manifest.size() < 4'000'000; ++n) {
        manifest += "    {\"name\": \"Person " + std::to_string(n) + "\", \"email\": \"p" + std::to_string(n) +
                    "@example.org\", \"url\": \"https://example.org/~p" + std::to_string(n) + "\"},\n";
    }
    manifest += "    {\"name\": \"Last\"}\n  ],\n  \"config\": {\n";
    for (int n = 0; manifest.size() < 8'000'000; ++n) {
        manifest += "    \"key" + std::to_string(n) + "\": {\"enabled\": true, \"limit\": " + std::to_string(n) +
                    ", \"tags\": [\"a\", \"b\"]},\n";
    }
    manifest += "    \"last\": null\n  },\n  \"dependencies\": {\n";
    for (int n = 0; n < 40; ++n) manifest += "    \"pkg-" + std::to_string(n) + "\": \"^1.0.0\",\n";
    manifest += "    \"zz\": \"1.0.0\"\n  }\n}\n";
    readManifestRepeatedly(state, manifest);
}
BENCHMARK(PackageManifestOfEightMegabytesMostlyOtherMembers)->Unit(benchmark::kMillisecond);

// A lockfile of 10 MB as npm writes it (about 30,000 packages): its versions feed the resolved-version table.
void PackageLockOfTenMegabytes(benchmark::State& state) {
    std::string lockfile = "{\n  \"name\": \"app\",\n  \"lockfileVersion\": 3,\n  \"requires\": true,\n  \"packages\": {\n";
    for (int n = 0; lockfile.size() < 10'000'000; ++n) {
        const std::string name = "dep-" + std::to_string(n);
        const std::string version = "1." + std::to_string(n % 17) + "." + std::to_string(n % 40);
        lockfile += "    \"node_modules/" + name + "\": {\n      \"version\": \"" + version + "\",\n      \"resolved\": "
                    "\"https://registry.npmjs.org/" + name + "/-/" + name + "-" + version + ".tgz\",\n      \"integrity\": "
                    "\"sha512-" + std::string(86, 'Q') + "==\",\n      \"dev\": true,\n      \"dependencies\": {\n"
                    "        \"tslib\": \"^2.4.0\"\n      }\n    },\n";
    }
    lockfile += "    \"node_modules/z\": {\n      \"version\": \"1.0.0\"\n    }\n  }\n}\n";
    const quillmere::RuleBook rules(quillmere::Catalogue::bundled());
    for (auto _ : state) {
        quillmere::DetectionState detection;
        quillmere::DetectionRecorder recorder(rules, detection);
        quillmere::readPackageLock(lockfile, quillmere::ReaderContext{rules, detection, recorder});
        benchmark::DoNotOptimize(detection.resolvedVersions.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(lockfile.size()));
}
BENCHMARK(PackageLockOfTenMegabytes)->Unit(benchmark::kMillisecond);

}  // namespace
