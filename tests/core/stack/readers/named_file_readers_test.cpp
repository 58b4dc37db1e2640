/*
 * Tests the readers chosen by exact file name: package.json, package-lock.json, Package.swift,
 * Package.resolved, requirements.txt, Dockerfile, the version files and Info.plist. Each test
 * makes a fresh ReaderBench and runs a reader, either through runNamedReader on a fixture file or
 * directly on an inline text. It then compares what landed in bench.state (packages, runtimes,
 * resolvedVersions) and in bench.sink (notes, scans) with the expected values. Separate tests
 * check that quotedLines agrees with quotedLine and finds many quoted names in one pass, and that
 * the reader table is looked up by exact name.
 */
#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/stack/readers/named_file_readers.hpp"
#include "core/stack/readers/dockerfile_reader.hpp"
#include "core/stack/readers/npm_readers.hpp"
#include "core/stack/readers/reader_text.hpp"
#include "core/stack/readers/requirements_reader.hpp"
#include "core/stack/readers/swift_readers.hpp"
#include "core/stack/walk/repository_file.hpp"
#include "recording_sink.hpp"

#include "test_paths.hpp"

namespace quillmere {
namespace {

using test_support::ReaderBench;
using Note = test_support::RecordingSink::Note;
using Resolved = std::unordered_map<std::string, std::string>;

// Every fixture these tests read sits under this folder, in one subfolder per format.
const std::filesystem::path fixtures = std::filesystem::path(QUILLMERE_FIXTURES_DIR) / "stack" / "readers";
// Expected service on a note whose package the rule book matched; notes without a match carry
// std::nullopt instead.
const auto paykit = ServiceRef::vendor("paykit");

// The fixture `folder/name` as the walk would hand it on, with `folder/name` as its relative path.
RepoWalker::File fixtureFile(const std::string& folder, const std::string& name) {
    // The relative path is built as folder + "/" + name, so the expected rel strings below, such
    // as "npm/package.json", follow from it.
    const auto path = fixtures / folder / name;
    // file_size is taken here, while path still names a real file; a later change to path leaves
    // this size as it was.
    return RepoWalker::File{path, folder + "/" + name, name, RepoWalker::extension(name),
                            static_cast<std::int64_t>(std::filesystem::file_size(path))};
}

// Runs the named reader for `file` as the detector does, over the file's own contents.
bool runReader(const RepoWalker::File& file, ReaderBench& bench) {
    // runNamedReader's result only says whether some reader claims the file's name; the tests
    // check what the reader found separately, through bench.
    FileContents contents(file.path);
    return runNamedReader(file, contents, bench.context());
}

std::string fixtureText(const std::string& folder, const std::string& name) {
    // value() assumes the fixture can be read; the tests use this whole text to compare against
    // what the readers pass on.
    return readRepositoryFile(fixtures / folder / name).value();
}

// Packages come section by section, sorted by byte within a section: "@" < "Z" < "l" < "p", so
// Zeta sorts before left-pad. A package with no version shows as "name@?" in its note detail.
TEST(PackageJsonReader, ReadsSectionsInOrderWithNamesSortedAndQuotedLines) {
    ReaderBench bench;
    ASSERT_TRUE(runReader(fixtureFile("npm", "package.json"), bench));

    const std::string rel = "npm/package.json";
    EXPECT_EQ(bench.state.packages, (std::vector<PackageUse>{
                                        {"npm", "@paykit/react", "2.1.0", std::nullopt, rel},
                                        {"npm", "Zeta", std::nullopt, std::nullopt, rel},
                                        {"npm", "left-pad", std::nullopt, std::nullopt, rel},
                                        {"npm", "paykit", "^4.2.0", std::nullopt, rel},
                                        {"npm", "paykit", "^4.2.0", std::nullopt, rel},
                                        {"npm", "typescript", "~5.4.0", std::nullopt, rel},
                                        {"npm", "fsevents", "*", std::nullopt, rel},
                                    }));
    // "paykit" is first quoted among the keywords on line 3, before its dependency entries.
    EXPECT_EQ(bench.sink.notes, (std::vector<Note>{
                                    {paykit, SignalKind::packages, "@paykit/react@2.1.0", rel, 11},
                                    {std::nullopt, SignalKind::packages, "Zeta@?", rel, 13},
                                    {std::nullopt, SignalKind::packages, "left-pad@?", rel, 12},
                                    {paykit, SignalKind::packages, "paykit@^4.2.0", rel, 3},
                                    {paykit, SignalKind::packages, "paykit@^4.2.0", rel, 3},
                                    {std::nullopt, SignalKind::packages, "typescript@~5.4.0", rel, 16},
                                    {std::nullopt, SignalKind::packages, "fsevents@*", rel, 21},
                                }));
    // The node engine becomes a single nodejs runtime, tied to the line where it is written.
    EXPECT_EQ(bench.state.runtimes, (std::vector<RuntimeUse>{{"nodejs", ">=20.11", rel, 4}}));
    const std::string whole = fixtureText("npm", "package.json");
    // Script bodies are joined with "\n" into one scan, which also carries the whole manifest text
    // and its relative path.
    EXPECT_EQ(bench.sink.scans, (std::vector<test_support::RecordingSink::Scan>{
                                    {"tsc -p .\nfly deploy --remote-only", whole, rel}}));
    // A manifest declares ranges only; resolved versions come from lockfiles.
    EXPECT_TRUE(bench.state.resolvedVersions.empty());
}

// Each case leaves no notes. Each case except the last also leaves no packages, runtimes or scans.
// One non-text script drops the whole scripts section, but an empty scripts object still gives one
// scan.
TEST(PackageJsonReader, IgnoresWhatIsNotAManifestObject) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t packages;
        std::size_t runtimes;
        std::size_t scans;
    };
    // Invalid UTF-8 anywhere rejects the whole document, not just the member that holds it.
    const Case cases[] = {
        {"not JSON", "{\"dependencies\": {\"paykit\": \"1\"", 0, 0, 0},
        {"top-level array", R"([{"dependencies": {"paykit": "1"}}])", 0, 0, 0},
        {"invalid UTF-8", "{\"dependencies\": {\"pay\xFFkit\": \"1\"}}", 0, 0, 0},
        {"a script that is not text", R"({"scripts": {"a": "fly deploy", "b": 1}})", 0, 0, 0},
        {"scripts as a list", R"({"scripts": ["fly deploy"]})", 0, 0, 0},
        {"node engine that is not text", R"({"engines": {"node": 20}})", 0, 0, 0},
        {"sections of other types", R"({"dependencies": ["paykit"], "devDependencies": null})", 0, 0, 0},
        {"empty scripts", R"({"scripts": {}})", 0, 0, 1},
    };
    // SCOPED_TRACE puts the case name on any failure, since all cases share one loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReaderBench bench;
        readPackageJson(c.text, "package.json", bench.context());
        EXPECT_EQ(bench.state.packages.size(), c.packages);
        EXPECT_EQ(bench.state.runtimes.size(), c.runtimes);
        EXPECT_EQ(bench.sink.scans.size(), c.scans);
        EXPECT_TRUE(bench.sink.notes.empty());
    }
}

// Duplicate keys are settled by their last value at every level. Trace of case two: b ends as an
// object, so it has no declared version; a ends as "3"; the result is in name order, a before b.
TEST(PackageJsonReader, TakesWhatTheParsedDocumentHolds) {
    using Declared = std::vector<std::pair<std::string, std::optional<std::string>>>;
    struct Case {
        const char* name;
        std::string text;
        Declared packages;
        std::optional<std::string> node;
        std::optional<std::string> scripts;  // the joined bodies handed to the command scan, if any
    };
    // In case six, "a" is 1 and then "tsc", so its last body is text and the section survives,
    // giving "tsc\nfly deploy".
    const Case cases[] = {
        {"a section given twice counts with its last value",
         R"({"dependencies": {"a": "1"}, "dependencies": {"b": "2"}, "devDependencies": {"c": "3"},
             "devDependencies": null})",
         {{"b", "2"}}, std::nullopt, std::nullopt},
        {"a package given twice counts once with its last value, in name order",
         R"({"dependencies": {"b": "1", "a": "1", "b": {"version": "2"}, "a": "3"}})",
         {{"a", "3"}, {"b", std::nullopt}}, std::nullopt, std::nullopt},
        {"members of other objects and deeper levels are not packages",
         R"({"name": "app", "other": {"x": "1"}, "dependencies": {"a": {"dependencies": {"x": "1"}},
             "b": ["c", "2"]}, "files": ["dependencies", {"dependencies": {"y": "1"}}]})",
         {{"a", std::nullopt}, {"b", std::nullopt}}, std::nullopt, std::nullopt},
        {"the last node engine counts",
         R"({"engines": {"node": 18, "npm": ">=9", "node": ">=20"}})", {}, ">=20", std::nullopt},
        {"an engines member given twice counts with its last value",
         R"({"engines": {"node": ">=20"}, "engines": {"npm": ">=9"}})", {}, std::nullopt, std::nullopt},
        {"scripts in name order, each with its last body",
         R"({"scripts": {"b": "fly deploy", "a": 1, "a": "tsc"}})", {}, std::nullopt, "tsc\nfly deploy"},
        {"the last scripts member decides",
         R"({"scripts": {"a": "tsc"}, "scripts": {"b": 1}})", {}, std::nullopt, std::nullopt},
        {"a document broken after its sections gives nothing",
         R"({"dependencies": {"a": "1"}, "scripts": {"b": "tsc"}, "name": )", {}, std::nullopt, std::nullopt},
        {"text after the document gives nothing", R"({"dependencies": {"a": "1"}} {})", {}, std::nullopt,
         std::nullopt},
        {"escaped names and versions are read as text",
         R"({"dependencies": {"\u0040scope/caf\u00e9": "1.0.0-\"rc\""}})",
         {{"@scope/caf\xC3\xA9", "1.0.0-\"rc\""}}, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReaderBench bench;
        readPackageJson(c.text, "package.json", bench.context());
        Declared packages;
        // Only name and declared version are compared here; ecosystem and path were checked by the
        // fixture test above.
        for (const auto& use : bench.state.packages) packages.emplace_back(use.name, use.declared);
        EXPECT_EQ(packages, c.packages);
        std::optional<std::string> node;
        if (!bench.state.runtimes.empty()) node = bench.state.runtimes.front().version;
        EXPECT_EQ(node, c.node);
        // Whatever the duplicates, one document gives at most one node runtime and at most one
        // scan.
        EXPECT_LE(bench.state.runtimes.size(), 1U);
        std::optional<std::string> scripts;
        if (!bench.sink.scans.empty()) scripts = bench.sink.scans.front().text;
        EXPECT_EQ(scripts, c.scripts);
        EXPECT_LE(bench.sink.scans.size(), 1U);
    }
}

// Only lockfiles whose packages object is keyed by node_modules paths feed versions, keyed as
// "npm:" + package name; the npm-v1 fixture feeds none.
TEST(PackageLockReader, FeedsTopLevelPackagesOfNewLockfilesOnly) {
    ReaderBench bench;
    ASSERT_TRUE(runReader(fixtureFile("npm", "package-lock.json"), bench));
    // Resolved versions go only into state.resolvedVersions, never into packages or notes.
    EXPECT_EQ(bench.state.resolvedVersions, (Resolved{{"npm:paykit", "4.2.1"}, {"npm:@paykit/react", "2.1.0"}}));

    ReaderBench old;
    ASSERT_TRUE(runReader(fixtureFile("npm-v1", "package-lock.json"), old));
    EXPECT_TRUE(old.state.resolvedVersions.empty());

    // A later lockfile overwrites the earlier one's entries; neither adds packages or evidence.
    readPackageLock(R"({"packages": {"node_modules/paykit": {"version": "4.3.0"}}})", bench.context());
    // Feeding the same bench again replaces the paykit entry in place, here 4.2.1 -> 4.3.0.
    EXPECT_EQ(bench.state.resolvedVersions.at("npm:paykit"), "4.3.0");
    EXPECT_TRUE(bench.state.packages.empty());
    EXPECT_TRUE(bench.sink.notes.empty());
}

// b ends with an object that has no version, and c ends with a number, so neither appears, even
// though each had "1.0.0" earlier. d ends with "4.0.0", so it counts.
TEST(PackageLockReader, TakesWhatTheParsedDocumentHolds) {
    struct Case {
        const char* name;
        std::string text;
        Resolved expected;
    };
    // A single fault anywhere in the text, such as a syntax error, a number like 1e400 or trailing
    // text, rejects the whole lockfile. The "" key and members nested below a package are skipped.
    const Case cases[] = {
        {"a key given twice counts with its last value",
         R"({"packages": {"node_modules/a": {"version": "1.0.0"}, "node_modules/a": {"version": "2.0.0"},
             "node_modules/b": {"version": "1.0.0"}, "node_modules/b": {"resolved": "x"},
             "node_modules/c": {"version": "1.0.0", "version": 3}, "node_modules/d": {"version": 3, "version": "4.0.0"}}})",
         {{"npm:a", "2.0.0"}, {"npm:d", "4.0.0"}}},
        {"only the last packages member counts",
         R"({"packages": {"node_modules/a": {"version": "1.0.0"}}, "packages": {"node_modules/b": {"version": "2.0.0"}}})",
         {{"npm:b", "2.0.0"}}},
        {"a last packages member that is not an object gives nothing",
         R"({"packages": {"node_modules/a": {"version": "1.0.0"}}, "packages": []})", {}},
        {"versions are read only at their own level",
         R"({"node_modules/x": {"version": "9"}, "packages": {"node_modules/a": {"dependencies": {"version": "9"},
             "engines": ["version", "9"], "version": "1.0.0"}, "node_modules/b": ["version", "9"],
             "": {"version": "9"}, "node_modules/c": {"version": {"major": 1}}}})",
         {{"npm:a", "1.0.0"}}},
        {"a document broken after its packages gives nothing",
         R"({"packages": {"node_modules/a": {"version": "1.0.0"}}, "name": )", {}},
        {"a number too large for a double gives nothing",
         R"({"packages": {"node_modules/a": {"version": "1.0.0"}}, "size": 1e400})", {}},
        {"text after the document gives nothing",
         R"({"packages": {"node_modules/a": {"version": "1.0.0"}}} {})", {}},
        {"a top level that is not an object gives nothing",
         R"([{"packages": {"node_modules/a": {"version": "1.0.0"}}}])", {}},
        {"escaped names and versions are read as text",
         R"({"packages": {"node_modules/\u0040scope/caf\u00e9": {"version": "1.0.0-\"rc\""}}})",
         {{"npm:@scope/caf\xC3\xA9", "1.0.0-\"rc\""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReaderBench bench;
        readPackageLock(c.text, bench.context());
        EXPECT_EQ(bench.state.resolvedVersions, c.expected);
    }
}

TEST(PackageSwiftReader, TakesEveryAddressAndTheFirstMacOSPlatform) {
    ReaderBench bench;
    ASSERT_TRUE(runReader(fixtureFile("swift", "Package.swift"), bench));

    const std::string rel = "swift/Package.swift";
    EXPECT_EQ(bench.state.packages, (std::vector<PackageUse>{
                                        {"swift", "PayKit-Swift", std::nullopt, std::nullopt, rel},
                                        {"swift", "swift-argument-parser", std::nullopt, std::nullopt, rel},
                                        {"swift", "mylab-helper", std::nullopt, std::nullopt, rel},
                                        {"swift", "Sdk-1.2.zip", std::nullopt, std::nullopt, rel},
                                    }));
    // The rule book is asked with the whole address, so the organisation in it counts.
    EXPECT_EQ(bench.sink.notes, (std::vector<Note>{
                                    {paykit, SignalKind::swift, "PayKit-Swift", rel, 8},
                                    {std::nullopt, SignalKind::swift, "swift-argument-parser", rel, 9},
                                    {std::nullopt, SignalKind::swift, "mylab-helper", rel, 10},
                                    {std::nullopt, SignalKind::swift, "Sdk-1.2.zip", rel, 13},
                                }));
    EXPECT_EQ(bench.state.runtimes, (std::vector<RuntimeUse>{{"macos", "10.15", rel, 6}}));

    ReaderBench bare;
    // A manifest with no dependencies and no platforms gives no packages and no runtimes.
    readPackageSwift("let package = Package(name: \"Bare\")\n", "Package.swift", bare.context());
    EXPECT_TRUE(bare.state.packages.empty());
    EXPECT_TRUE(bare.state.runtimes.empty());
}

// Every ".git" goes in one pass over the name, also from an address of megabytes of them (the CTest timeout
// guards against an erase per occurrence; the time is measured in reader_scaling_bench); a ".git" that the
// removal brings together stays.
TEST(PackageSwiftReader, RemovesEveryGitOfTheNameInOnePass) {
    // Builds an address of about four megabytes by appending ".git" until it reaches 4,000,000
    // bytes.
    std::string hostile = "https://example.com/";
    while (hostile.size() < 4'000'000) hostile += ".git";
    struct Case {
        std::string address;
        std::string name;
    };
    // In ".g.gitit", removing the inner ".git" joins ".g" and "it" into ".git", which stays.
    // "x.git.git" loses both suffixes.
    const Case cases[] = {
        {hostile + "Kit.git", "Kit"},
        {"https://example.com/a/.g.gitit", ".git"},
        {"https://example.com/a/x.git.git", "x"},
    };
    for (const auto& c : cases) {
        // The expected name serves as the trace label, because the address of the first case is
        // too large to print.
        SCOPED_TRACE(c.name);
        ReaderBench bench;
        readPackageSwift(".package(url: \"" + c.address + "\", from: \"1.0.0\")\n", "Package.swift", bench.context());
        ASSERT_EQ(bench.state.packages.size(), 1u);
        EXPECT_EQ(bench.state.packages[0].name, c.name);
    }
}

// Keys are "swift:" plus the pin's identity. The v1 fixture feeds nothing, as the npm v1 lockfile
// did.
TEST(PackageResolvedReader, FeedsPinnedVersionsOfNewFormatsOnly) {
    ReaderBench bench;
    ASSERT_TRUE(runReader(fixtureFile("swift", "Package.resolved"), bench));
    EXPECT_EQ(bench.state.resolvedVersions,
              (Resolved{{"swift:paykit-swift", "4.1.0"}, {"swift:swift-argument-parser", "1.3.0"}}));

    ReaderBench old;
    ASSERT_TRUE(runReader(fixtureFile("swift-v1", "Package.resolved"), old));
    EXPECT_TRUE(old.state.resolvedVersions.empty());

    // Pins must be a list made only of objects.
    ReaderBench mixed;
    // One entry that is not an object, "b", drops every pin, including the valid one before it.
    readPackageResolved(R"({"pins": [{"identity": "a", "state": {"version": "1.0.0"}}, "b"]})", mixed.context());
    EXPECT_TRUE(mixed.state.resolvedVersions.empty());
}

// Only exact "==" pins give a version, and that version fills both declared and resolved. The
// notes' line numbers skip the lines that give no package.
TEST(RequirementsReader, ReadsNamesPinsAndLineNumbersWhateverTheLineEnds) {
    ReaderBench bench;
    ASSERT_TRUE(runReader(fixtureFile("python", "requirements.txt"), bench));

    const std::string rel = "python/requirements.txt";
    EXPECT_EQ(bench.state.packages, (std::vector<PackageUse>{
                                        {"pypi", "flask", std::nullopt, std::nullopt, rel},
                                        {"pypi", "requests", "2.31.0", "2.31.0", rel},
                                        {"pypi", "paykit", "4.2.0", "4.2.0", rel},
                                        {"pypi", "pinned", "1.0", "1.0", rel},
                                        {"pypi", "paykit-extras", std::nullopt, std::nullopt, rel},
                                    }));
    EXPECT_EQ(bench.sink.notes, (std::vector<Note>{
                                    {std::nullopt, SignalKind::pypi, "flask", rel, 3},
                                    {std::nullopt, SignalKind::pypi, "requests", rel, 4},
                                    {paykit, SignalKind::pypi, "paykit", rel, 5},
                                    {std::nullopt, SignalKind::pypi, "pinned", rel, 7},
                                    {paykit, SignalKind::pypi, "paykit-extras", rel, 8},
                                }));

    // The same file with line feeds alone reads the same.
    std::string text = fixtureText("python", "requirements.txt");
    // With every '\r' removed, the fixture must give the same packages and the same line numbers.
    std::erase(text, '\r');
    // A fresh bench keeps the first run's results separate for the comparison.
    ReaderBench unix;
    readRequirements(text, rel, unix.context());
    EXPECT_EQ(unix.state.packages, bench.state.packages);
    EXPECT_EQ(unix.sink.notes, bench.sink.notes);
}

// The version is whatever follows the first "==", cut at a ';' marker or a space. "a===1.0" thus
// keeps "=1.0", "a==" gives an empty string, and ranges give no version.
TEST(RequirementsReader, CutsPinnedVersionsAtMarkersAndSpaces) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"a==1.0;python_version<'3.9'", "1.0"},
        {"a==1.0==2.0", "1.0"},
        {"a===1.0", "=1.0"},
        {"a>=1.0,<2", std::nullopt},
        {"a~=1.0", std::nullopt},
        {"a==", ""},
    };
    for (const auto& [line, version] : cases) {
        ReaderBench bench;
        readRequirements(line, "requirements.txt", bench.context());
        ASSERT_EQ(bench.state.packages.size(), 1u) << line;
        EXPECT_EQ(bench.state.packages[0].name, "a") << line;
        EXPECT_EQ(bench.state.packages[0].declared, version) << line;
        EXPECT_EQ(bench.state.packages[0].resolved, version) << line;
    }
}

// Only node and python base images count, each with its full tag as the version; a Dockerfile adds
// no notes.
TEST(DockerfileReader, TakesNodeAndPythonBaseImagesWithWholeTags) {
    ReaderBench bench;
    ASSERT_TRUE(runReader(fixtureFile("docker", "Dockerfile"), bench));
    const std::string rel = "docker/Dockerfile";
    EXPECT_EQ(bench.state.runtimes, (std::vector<RuntimeUse>{
                                        {"nodejs", "20.11-alpine3.19", rel, 2},
                                        {"python", "3.12-slim", rel, 5},
                                        {"nodejs", "18", rel, 6},
                                    }));
    EXPECT_TRUE(bench.sink.notes.empty());
}

// A lone '\r' ends a line for reading, so the second FROM is still found.
TEST(DockerfileReader, StartsALineAfterACarriageReturnAlone) {
    ReaderBench bench;
    readDockerfile("FROM node:20.11\rFROM python:3.12\r", "Dockerfile", bench.context());
    // Only line feeds count for line numbers, so both stand on line 1.
    EXPECT_EQ(bench.state.runtimes, (std::vector<RuntimeUse>{
                                        {"nodejs", "20.11", "Dockerfile", 1},
                                        {"python", "3.12", "Dockerfile", 1},
                                    }));
}

// For every name, including a duplicate "mailer", an empty name and the substring "ail", the
// one-pass lookup must match the per-name lookup.
TEST(QuotedLines, GiveTheLineOfTheFirstQuotedMentionOfEachName) {
    const std::string whole =
        "{\n"
        "  \"description\": \"uses \\\"paykit\\\" and \\\"a\\\"b\\\"\",\n"  // "uses \"paykit\" and \"a\"b\""
        "  \"keywords\": [\"mailer\", \"\"],\n"
        "  \"dependencies\": {\"paykit\": \"1\", \"mailer\": \"2\", \"a\\\"b\": \"3\", \"zeta\": 4}\n"
        "}\n";
    // The line index is built once over the whole text and shared by both lookups.
    const LineIndex lines(whole);
    const std::vector<std::string> names = {"paykit", "mailer", "a\"b", "zeta", "", "absent", "ail", "mailer",
                                            "mailer\", \""};
    const auto found = quotedLines(whole, lines, names);
    for (const auto& name : names) {
        const auto entry = found.find(name);
        // A name missing from the map stands for "no quoted mention", which is how quotedLine
        // reports it as an empty optional.
        const std::optional<int> line = entry == found.end() ? std::nullopt : std::optional<int>(entry->second);
        EXPECT_EQ(line, quotedLine(whole, lines, name)) << name;
    }
    EXPECT_EQ(found.at("paykit"), 4);  // \"paykit\" in the description ends in a backslash, so it is no mention
    EXPECT_EQ(found.at("mailer"), 3);
    EXPECT_EQ(found.at("zeta"), 4);
    EXPECT_EQ(found.at("mailer\", \""), 3);  // a name with quotes of its own is found too
    // "ail" occurs only inside "mailer" and is never quoted on its own, so it has no line.
    EXPECT_FALSE(found.contains("absent"));
    EXPECT_FALSE(found.contains("ail"));
}

// A manifest of megabytes whose package names all hold a double quote of their own is read in one pass,
// not searched once per name (the CTest timeout guards against that; the time is measured in
// reader_scaling_bench). Written escaped, those names never stand in double quotes as they are; the one
// whose quoted form stands in the text outside any string is found there.
TEST(QuotedLines, FindsManyNamesWithDoubleQuotesInOnePass) {
    // 100,000 names, each holding an escaped double quote, e.g. pkg\"0.
    constexpr int names = 100'000;
    std::string manifest = "{\n  \"config\": {\"a\":\"b\"},\n  \"dependencies\": {\n";
    for (int i = 0; i < names; ++i) manifest += "    \"pkg\\\"" + std::to_string(i) + "\": \"1.0.0\",\n";
    manifest += "    \"a\\\":\\\"b\": \"2.0.0\"\n  }\n}\n";
    ReaderBench bench;
    readPackageJson(manifest, "package.json", bench.context());
    // Every package gets a note, whether or not a line was found for it.
    ASSERT_EQ(bench.sink.notes.size(), static_cast<std::size_t>(names + 1));
    EXPECT_EQ(bench.sink.notes.front().detail, "a\":\"b@2.0.0");  // names come in byte order
    EXPECT_EQ(bench.sink.notes.front().line, 2);
    // Byte order puts pkg"0 next; pkg"10 sorts before pkg"2, so no other index can come here.
    EXPECT_EQ(bench.sink.notes[1].detail, "pkg\"0@1.0.0");
    // All the escaped names lack a quoted mention, so their notes carry no line.
    const bool noneQuoted = std::all_of(bench.sink.notes.begin() + 1, bench.sink.notes.end(),
                                        [](const Note& note) { return !note.line.has_value(); });
    EXPECT_TRUE(noneQuoted);
}

// All three files go through one bench. The .node-version fixture adds no runtime, yet its reader
// still reports the file as read.
TEST(VersionFileReaders, TakeTheTrimmedTextAsWritten) {
    ReaderBench bench;
    for (const char* name : {".nvmrc", ".node-version", ".python-version"}) {
        ASSERT_TRUE(runReader(fixtureFile("versions", name), bench));
    }
    EXPECT_EQ(bench.state.runtimes, (std::vector<RuntimeUse>{
                                        {"nodejs", "v20.11.0", "versions/.nvmrc", 1},
                                        {"python", "3.12.1", "versions/.python-version", 1},
                                    }));
}

// Both the XML and the binary list give a macos runtime without a line number. The plist-setting
// fixture adds no runtime, though its run still returns true.
TEST(InfoPlistReader, ReadsTheMinimumSystemVersionOfXmlAndBinaryLists) {
    ReaderBench bench;
    for (const char* folder : {"plist-xml", "plist-binary", "plist-setting"}) {
        ASSERT_TRUE(runReader(fixtureFile(folder, "Info.plist"), bench));
    }
    EXPECT_EQ(bench.state.runtimes, (std::vector<RuntimeUse>{
                                        {"macos", "13.0", "plist-xml/Info.plist", std::nullopt},
                                        {"macos", "12.3", "plist-binary/Info.plist", std::nullopt},
                                    }));
}

// A repeated row would never be reached: the first row with a name wins.
TEST(NamedFileReaders, EachNameOfTheTableFindsItsOwnRow) {
    // An empty table would let the loop below pass without checking anything.
    ASSERT_FALSE(namedFileReaders().empty());
    // The check compares addresses, so each row's own name must lead back to that exact row.
    for (const auto& reader : namedFileReaders()) EXPECT_EQ(namedFileReader(reader.name), &reader) << reader.name;
}

// Matching is exact and case-sensitive: changing case, adding a suffix or giving an empty name
// finds no reader.
TEST(NamedFileReaders, RunOnlyForTheExactNames) {
    for (const char* name : {"package.json", "package-lock.json", "Package.swift", "Package.resolved", "requirements.txt",
                             "Dockerfile", ".nvmrc", ".node-version", ".python-version", "Info.plist"}) {
        EXPECT_TRUE(hasNamedReader(name)) << name;
    }
    for (const char* name : {"Package.json", "dockerfile", "Dockerfile.dev", "requirements-dev.txt", "info.plist",
                             "yarn.lock", ""}) {
        EXPECT_FALSE(hasNamedReader(name)) << name;
    }

    ReaderBench bench;
    auto other = fixtureFile("npm", "package.json");
    // A file whose name has no reader returns false, even when its contents would parse.
    other.name = "composer.json";
    EXPECT_FALSE(runReader(other, bench));

    // A named file that cannot be read counts as read and contributes nothing.
    auto missing = fixtureFile("npm", "package.json");
    // Only the path changes here; the name still finds the package.json reader, and the size stays
    // the one taken from the real fixture.
    missing.path = fixtures / "npm" / "missing" / "package.json";
    // The read failure is absorbed: the run still returns true, with nothing added to packages or
    // notes.
    EXPECT_TRUE(runReader(missing, bench));
    EXPECT_TRUE(bench.state.packages.empty());
    EXPECT_TRUE(bench.sink.notes.empty());
}

}  // namespace
}  // namespace quillmere
