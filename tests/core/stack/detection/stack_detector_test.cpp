/*
 * Runs StackDetector end to end on small repositories written into a scratch folder, using the
 * test catalogue plus a few extra technology rules. The table test reduces each report to text
 * lines so that evidence order, caps and pruning can be compared whole. The other tests check
 * packages, runtimes, counters, size limits, skipped manifests, the root name, the static all
 * helper, and that a model pattern that does not compile ends the program.
 */
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/stack/detection/stack_detector.hpp"
#include "core/support/scratch_repository.hpp"
#include "test_catalogue.hpp"

namespace quillmere {
namespace {

using Files = std::vector<std::pair<std::string, std::string>>;
using Lines = std::vector<std::string>;

Technology technology(std::string id, Detect detect) {
    Technology made;
    made.id = id;
    // The id is copied into made.id before being moved into the name, so both fields hold it.
    made.name = std::move(id);
    made.detect = std::move(detect);
    return made;
}

// The test catalogue, plus rules for folder extensions, a file name that is also an extension rule,
// and the web-font hosts.
Catalogue edgeCatalogue() {
    auto catalogue = test_support::detectionTestCatalogue();
    Detect xcode;
    xcode.ext = std::vector<std::string>{"xcodeproj"};
    catalogue.technologies.push_back(technology("xcode", xcode));
    Detect gradle;
    gradle.files = std::vector<std::string>{"build.gradle"};
    gradle.ext = std::vector<std::string>{"gradle"};
    catalogue.technologies.push_back(technology("gradle", gradle));
    Detect fonts;
    // The second host is a bare domain; the table shows cdn.gstatic.com still reported under it,
    // while the two asset host names are passed over.
    fonts.hosts = std::vector<std::string>{"fonts.googleapis.com", "gstatic.com"};
    catalogue.technologies.push_back(technology("webfonts", fonts));
    return catalogue;
}

// Each finding as "service: evidence; evidence", then each model as "model id: file:line, file:line".
Lines summary(const StackReport& report) {
    Lines lines;
    for (const auto& finding : report.findings) {
        // Each evidence piece shows its kind's raw value, then its own description, and pieces are
        // joined with semicolons; model locations are joined with commas.
        std::string line = finding.service.description() + ":";
        for (std::size_t n = 0; n < finding.evidence.size(); ++n) {
            line += (n == 0 ? " " : "; ") + std::string(rawValue(finding.evidence[n].kind)) + " " +
                    finding.evidence[n].description();
        }
        lines.push_back(line);
    }
    for (const auto& model : report.models) {
        std::string line = "model " + model.name + ":";
        for (std::size_t n = 0; n < model.locations.size(); ++n)
            line += (n == 0 ? " " : ", ") + model.locations[n].description();
        lines.push_back(line);
    }
    return lines;
}

StackReport detectFiles(const Files& files) {
    test_support::ScratchRepository scratch;
    const auto root = scratch.path() / "repo";
    // Created first so the root exists even when no file is given or every file is skipped.
    std::filesystem::create_directories(root);
    for (const auto& [rel, content] : files) test_support::ScratchRepository::write(root, rel, content);
    // detect runs while scratch is still in scope, so the files are there; the report is returned
    // by value.
    return StackDetector(edgeCatalogue()).detect(root);
}

Files modelInTenFiles() {
    Files files;
    for (int n = 0; n < 10; ++n)
        files.emplace_back("src/m0" + std::to_string(n) + ".py", "import ai\nai.ask('mc-large-2')\nai.ask('mc-large-2')\n");
    return files;
}

TEST(StackDetector, FollowsTheEvidenceAndSignalRules) {
    struct Case {
        const char* name;
        Files files;
        Lines expected;
    };
    const Case cases[] = {
        {"a sixth piece of evidence is dropped",
         {{"src/a1.ts", "'https://api.paykit.test'"}, {"src/a2.ts", "'https://api.paykit.test'"},
          {"src/a3.ts", "'https://api.paykit.test'"}, {"src/a4.ts", "'https://api.paykit.test'"},
          {"src/a5.ts", "'https://api.paykit.test'"}, {"src/a6.ts", "'https://api.paykit.test'"}},
         {"paykit: hosts api.paykit.test in src/a1.ts:1; hosts api.paykit.test in src/a2.ts:1; "
          "hosts api.paykit.test in src/a3.ts:1; hosts api.paykit.test in src/a4.ts:1; hosts api.paykit.test in src/a5.ts:1"}},
        {"the same detail in the same file is recorded once across kinds",
         {{"build.gradle", "plugins {}"}},
         {"technology:gradle: files build.gradle in build.gradle"}},
        {"environment evidence stands after the first evidence of other kinds",
         {{".env.example", "MAILER_API_KEY=\nMAILER_FROM=\n"},
          {"package.json", "{\n  \"dependencies\": {\n    \"mailer-sdk\": \"2.0.0\"\n  }\n}\n"}},
         {"mailer: packages mailer-sdk@2.0.0 in package.json:3; env MAILER_API_KEY in .env.example:1; "
          "env MAILER_FROM in .env.example:2"}},
        {"five environment variables do not crowd out the package the app is built on",
         {{".env.example", "MAILER_API_KEY=\nMAILER_FROM=\nMAILER_HOST=\nMAILER_PORT=\nMAILER_REGION=\n"},
          {"package.json", "{\n  \"dependencies\": {\n    \"mailer-sdk\": \"2.0.0\"\n  }\n}\n"}},
         {"mailer: packages mailer-sdk@2.0.0 in package.json:3; env MAILER_API_KEY in .env.example:1; "
          "env MAILER_FROM in .env.example:2; env MAILER_HOST in .env.example:3; env MAILER_PORT in .env.example:4"}},
        {"a product replaces its vendor, at the product's place",
         {{"src/a.ts", "'https://eu.cloudco.test'"}, {"src/b.ts", "'https://api.paykit.test'"},
          {"z/main.tf", "resource \"cloudco_db\" \"x\" {}"}},
         {"paykit: hosts api.paykit.test in src/b.ts:1", "technology:terraform: ext main.tf in z/main.tf",
          "cloudco/db: terraform cloudco_db in z/main.tf:1"}},
        {"a vendor found alone stays",
         {{"src/a.ts", "'https://eu.cloudco.test'"}},
         {"cloudco: hosts eu.cloudco.test in src/a.ts:1"}},
        {"a model id keeps the first line of its first eight files",
         modelInTenFiles(),
         {"modelco: models model mc-large-2 in src/m00.py:2; models model mc-large-2 in src/m01.py:2; "
          "models model mc-large-2 in src/m02.py:2; models model mc-large-2 in src/m03.py:2; "
          "models model mc-large-2 in src/m04.py:2",
          "model mc-large-2: src/m00.py:2, src/m01.py:2, src/m02.py:2, src/m03.py:2, src/m04.py:2, src/m05.py:2, "
          "src/m06.py:2, src/m07.py:2"}},
        {"a folder rule matches from the repository root only",
         {{"app/infra/notes.txt", "x"}, {"infra/notes.txt", "x"}},
         {"cloudco: dirs infra/ folder in infra"}},
        {"a folder whose extension has a rule counts like a file",
         {{"Golden.xcodeproj/project.pbxproj", "x"}, {"ios/Other.XcodeProj/project.pbxproj", "x"}},
         {"technology:xcode: ext Golden.xcodeproj in Golden.xcodeproj; ext Other.XcodeProj in ios/Other.XcodeProj"}},
        {"task files, makefiles and justfiles are scanned for commands, MAKEFILE is not",
         {{"MAKEFILE", "hostctl deploy"}, {"Makefile", "x:\n\thostctl deploy"}, {"TASKFILE.yaml", "hostctl deploy"},
          {"Taskfile.yml", "tasks:\n  ship: hostctl deploy"}, {"justfile", "hostctl deploy"},
          {"notes.md", "hostctl deploy"}},
         {"hostco: commands `hostctl deploy` in Makefile:2; commands `hostctl deploy` in TASKFILE.yaml:1; "
          "commands `hostctl deploy` in Taskfile.yml:2; commands `hostctl deploy` in justfile:1"}},
        {"manifest commands count only inside the scripts, at the line of their first mention",
         {{"package.json",
           "{\n  \"description\": \"hostctl deploy, not docker compose\",\n  \"scripts\": {\n"
           "    \"ship\": \"hostctl deploy\"\n  },\n  \"notes\": \"docker compose up\"\n}\n"}},
         {"hostco: commands `hostctl deploy` in package.json:2"}},
        {"a host gives one piece of evidence per file, at its first line",
         {{"src/a.ts", "x\n'https://api.paykit.test/a'\n'https://api.paykit.test/b'\n"},
          {"src/b.py", "'https://api.paykit.test/c'\n"}},
         {"paykit: hosts api.paykit.test in src/a.ts:2; hosts api.paykit.test in src/b.py:1"}},
        {"the web-font service's two hosts are passed over",
         {{"src/a.ts", "'https://fonts.googleapis.com/css' 'https://fonts.gstatic.com/s' 'https://cdn.gstatic.com/x'"}},
         {"technology:webfonts: hosts cdn.gstatic.com in src/a.ts:1"}},
        {"a resource type counts once per file",
         {{"infra/db.tf", "resource \"cloudco_db\" \"a\" {}\nresource \"cloudco_db\" \"b\" {}\n"},
          {"ops/more.tf", "\nresource \"cloudco_db\" \"c\" {}\n"}},
         {"technology:terraform: ext db.tf in infra/db.tf; ext more.tf in ops/more.tf",
          "cloudco/db: terraform cloudco_db in infra/db.tf:1; terraform cloudco_db in ops/more.tf:2"}},
        {"workflow files give actions and commands whatever their extension; scripts give commands only; a "
         "sub-folder's own workflows folder is not the repository's",
         {{".github/workflows/ship.txt", "steps:\n  - uses: hostco/ship@v1\n  - run: hostctl deploy\n"},
          {"ci/run.sh", "# uses: actions/checkout@v4\nhostctl deploy\n"},
          {"web/.github/workflows/ship.yml", "steps:\n  - uses: hostco/ship@v2\n  - run: hostctl deploy\n"}},
         {"hostco: actions hostco/ship in .github/workflows/ship.txt:2; commands `hostctl deploy` in "
          ".github/workflows/ship.txt:3; commands `hostctl deploy` in ci/run.sh:2"}},
        {"environment variables read in code count once per file",
         {{"src/a.ts", "process.env.MODELCO_API_KEY\nprocess.env.MODELCO_API_KEY\nimport.meta.env.MODELCO_URL\n"}},
         {"modelco: env MODELCO_API_KEY in src/a.ts:1; env MODELCO_URL in src/a.ts:3"}},
        {"files the walk never hands on give nothing",
         {{".env", "PAYKIT_KEY=1\n"}, {"node_modules/x/index.js", "'https://api.paykit.test'"},
          {"src/big.ts", "'https://api.paykit.test'" + std::string(1'000'000, ' ')}},
         {}},
    };
    for (const auto& c : cases) EXPECT_EQ(summary(detectFiles(c.files)), c.expected) << c.name;
}

TEST(StackDetector, ReportsPackagesAndRuntimesEvenWhenNoRuleKnowsThem) {
    const auto report = detectFiles({
        {"package.json", "{\"engines\": {\"node\": \"20\"}, \"dependencies\": {\"left-pad\": \"1.0.0\"}}"},
        {".nvmrc", "v20.11.0\n"},
        {"src/a.ts", "const x = 1;\n"},
        {"src/b.txt", "https://api.paykit.test\n"},
    });
    // The only host sits in a .txt file, which is not read as code, and nothing else matches a
    // rule, so there are no findings.
    EXPECT_TRUE(report.findings.empty());
    ASSERT_EQ(report.packages.size(), 1u);
    EXPECT_EQ(report.packages[0].name, "left-pad");
    // The .nvmrc version comes before the engines entry in the expected order.
    ASSERT_EQ(report.runtimes.size(), 2u);
    EXPECT_EQ(report.runtimes[0].version, "v20.11.0");
    EXPECT_EQ(report.runtimes[1].version, "20");
    // Every file walked counts, whether it was read or not.
    EXPECT_EQ(report.filesWalked, 4);
    EXPECT_EQ(report.codeFilesRead, 1);  // only the code file counts, not the manifest or the text file
    // 13 is the length of "const x = 1;\n", the one code file read; the bytes of the manifest,
    // .nvmrc and the text file are not counted.
    EXPECT_EQ(report.bytesRead, 13);
}

// A lockfile as npm writes it (version 3), padded with generated packages to at least `size` bytes, that
// locks paykit at `version` after all of them.
std::string lockfile(std::size_t size, const std::string& version) {
    std::string text =
        "{\n  \"name\": \"shop\",\n  \"version\": \"1.0.0\",\n  \"lockfileVersion\": 3,\n  \"requires\": true,\n"
        "  \"packages\": {\n    \"\": {\n      \"name\": \"shop\",\n      \"version\": \"1.0.0\",\n"
        "      \"dependencies\": {\n        \"paykit\": \"^4.2.0\"\n      }\n    },\n";
    const std::string integrity = "sha512-" + std::string(86, 'Q') + "==";
    // Entries are added until the text reaches size, so the paykit entry that follows always lies
    // past the padding, and a reader must get through all of it to resolve the version.
    for (int n = 0; text.size() < size; ++n) {
        const std::string name = "dep-" + std::to_string(n);
        // Release numbers cycle from 1.0.0 to 1.0.39, so neighbouring entries differ.
        const std::string release = "1.0." + std::to_string(n % 40);
        text += "    \"node_modules/" + name + "\": {\n      \"version\": \"" + release + "\",\n      \"resolved\": "
                "\"https://registry.npmjs.org/" + name + "/-/" + name + "-" + release + ".tgz\",\n      \"integrity\": \"" +
                integrity + "\",\n      \"dev\": true\n    },\n";
    }
    return text + "    \"node_modules/paykit\": {\n      \"version\": \"" + version +
           "\",\n      \"license\": \"MIT\"\n    }\n  }\n}\n";
}

TEST(StackDetector, LockfilesOverAMegabyteResolveVersionsUpToTheirOwnLimit) {
    const std::string manifest = "{\n  \"dependencies\": {\n    \"paykit\": \"^4.2.0\"\n  }\n}\n";
    struct Case {
        const char* name;
        std::size_t size;
        std::optional<std::string> resolved;
    };
    // At 1.2 MB the lockfile is read and paykit resolves to 4.2.1. At 17 MiB it is over the
    // lockfile reader's limit and no version is resolved, though the manifest's package is still
    // reported.
    const Case cases[] = {
        {"an ordinary lockfile of 1.2 MB", 1'200'000, "4.2.1"},
        {"a lockfile of 17 MiB", 17 * 1024 * 1024, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto report = detectFiles({{"package.json", manifest}, {"package-lock.json", lockfile(c.size, "4.2.1")}});
        ASSERT_EQ(report.packages.size(), 1u);
        EXPECT_EQ(report.packages[0].resolved, c.resolved);
        // Both files count as walked whether or not the lockfile was read.
        EXPECT_EQ(report.filesWalked, 2);
    }
}

TEST(StackDetector, PackageFilesOverAMegabyteAreReadOnlyByTheirReaders) {
    // Over 1,100,000 bytes of comment padding puts each file over a megabyte.
    const std::string padding = "\n// " + std::string(1'100'000, '-') + "\n";
    const auto report = detectFiles({
        {"Package.swift", "let package = Package(dependencies: [\n"
                          "  .package(url: \"https://github.com/paykit/paykit-swift.git\", from: \"1.0.0\"),\n"
                          "])\nlet docs = \"https://api.paykit.test\"" + padding},
        {"src/big.ts", "'https://api.paykit.test'" + padding},
    });
    ASSERT_EQ(report.packages.size(), 1u);
    // The package name is the last part of the dependency URL, without .git.
    EXPECT_EQ(report.packages[0].name, "paykit-swift");
    // Neither file is read as code: the host in them is not evidence.
    EXPECT_EQ(report.codeFilesRead, 0);
    EXPECT_TRUE(report.findings.empty());
}

TEST(StackDetector, AManifestTooLargeToReadOrThatDoesNotParseIsNamedAsSkipped) {
    const std::string manifest = "{\n  \"dependencies\": {\n    \"paykit\": \"^4.2.0\"\n  }\n}\n";
    // 16 MiB of trailing spaces after a valid manifest makes it too large while leaving it valid
    // JSON.
    const std::string tooLarge = manifest + std::string(16 * 1024 * 1024, ' ');
    struct Case {
        const char* name;
        Files files;
        std::vector<SkippedFile> skipped;
    };
    // substr(0, 30) cuts the object off partway, a top-level list is refused as well, and a lone
    // 0xE9 byte is not valid UTF-8; each of these gives doesntParse.
    const Case cases[] = {
        {"a manifest read whole", {{"package.json", manifest}}, {}},
        {"a manifest of 16 MiB and more", {{"package.json", tooLarge}}, {{"package.json", SkippedFile::Why::tooLarge}}},
        {"a lockfile of 16 MiB and more beside a manifest read whole",
         {{"package.json", manifest}, {"package-lock.json", tooLarge}},
         {{"package-lock.json", SkippedFile::Why::tooLarge}}},
        {"a manifest cut short", {{"package.json", manifest.substr(0, 30)}},
         {{"package.json", SkippedFile::Why::doesntParse}}},
        {"a manifest whose top is a list", {{"web/package.json", "[" + manifest + "]"}},
         {{"web/package.json", SkippedFile::Why::doesntParse}}},
        {"a manifest that isn't UTF-8", {{"package.json", "{\"name\": \"caf\xE9\"}"}},
         {{"package.json", SkippedFile::Why::doesntParse}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto report = detectFiles(c.files);
        EXPECT_EQ(report.skippedFiles, c.skipped);
        // One package is expected whenever the manifest itself was read, which includes the case
        // where only the lockfile was skipped.
        const bool manifestRead = c.skipped.empty() || c.skipped.front().file == "package-lock.json";
        EXPECT_EQ(report.packages.size(), manifestRead ? 1u : 0u);
    }
}

TEST(StackDetector, AFolderThatCannotBeReadGivesAnEmptyReportNamedAfterIt) {
    test_support::ScratchRepository scratch;
    const StackDetector detector(edgeCatalogue());
    const auto missing = detector.detect(scratch.path() / "gone-app");
    // Even for a folder that does not exist, the root is the last part of the path.
    EXPECT_EQ(missing.root, "gone-app");
    EXPECT_TRUE(missing.findings.empty());
    EXPECT_TRUE(missing.packages.empty());
    EXPECT_TRUE(missing.runtimes.empty());
    EXPECT_TRUE(missing.models.empty());
    EXPECT_TRUE(missing.skippedCheckouts.empty());
    EXPECT_EQ(missing.filesWalked, 0);
    EXPECT_EQ(missing.codeFilesRead, 0);
    EXPECT_EQ(missing.bytesRead, 0);

    scratch.write("plain-file", "https://api.paykit.test");
    // A path to a plain file rather than a folder also gives no findings, though the file names a
    // known host.
    EXPECT_TRUE(detector.detect(scratch.path() / "plain-file").findings.empty());
}

TEST(StackDetector, RootIsTheFolderOwnNameHoweverThePathEnds) {
    test_support::ScratchRepository scratch;
    std::filesystem::create_directories(scratch.path() / "my-app");
    const StackDetector detector(edgeCatalogue());
    EXPECT_EQ(detector.detect(scratch.path() / "my-app").root, "my-app");
    // A trailing slash, a final dot and a final .. are all expected to reduce to the folder's own
    // name.
    EXPECT_EQ(detector.detect((scratch.path() / "my-app").string() + "/").root, "my-app");
    EXPECT_EQ(detector.detect(scratch.path() / "my-app" / ".").root, "my-app");
    EXPECT_EQ(detector.detect(scratch.path() / "my-app" / "src" / "..").root, "my-app");
}

TEST(StackDetector, AllGivesCapturesWithTheLineWhereTheWholeMatchBegins) {
    const auto pattern = text::Regex::builtIn(R"((?m)^\s*([A-Z]+)=)");
    const auto found = StackDetector::all(pattern, "A=1\n\n\nB=2\nlower=3\n");
    const std::vector<PatternLine> expected = {{"A", 1}, {"B", 2}};
    EXPECT_EQ(found, expected);
    const auto whole = text::Regex::builtIn("mc-[a-z]+");
    const std::vector<PatternLine> wholeMatches = {{"mc-a", 1}, {"mc-b", 2}};
    // A pattern with no group gives the whole match as the captured text.
    EXPECT_EQ(StackDetector::all(whole, "mc-a\nmc-b"), wholeMatches);
}

TEST(StackDetectorDeathTest, AModelPatternThatDoesNotCompileStopsTheProgram) {
    Catalogue broken;
    // The unclosed group keeps the pattern from compiling, so constructing the detector must end
    // the process with that message.
    broken.modelPattern = "mc-(";
    EXPECT_DEATH(StackDetector{broken}, "model pattern does not compile");
}

}  // namespace
}  // namespace quillmere
