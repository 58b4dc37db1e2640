// The publishing scripts and the verifier must agree on the key and signature formats: a pair made by
// scripts/catalogue-keygen and a signature made by scripts/catalogue-sign verify here.

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/model/catalogue/catalogue_verifier.hpp"
#include "core/support/scratch_repository.hpp"
#include "edition_signing.hpp"

#include "test_paths.hpp"

namespace quillmere {
namespace {

namespace fs = std::filesystem;

// The scripts directory comes as a compiled-in path from test_paths.hpp.
const fs::path scripts = QUILLMERE_SCRIPTS_DIR;

// Standard output of a shell command that exits with 0; no value otherwise.
std::optional<std::string> run(const std::string& command) {
    // Standard error is discarded so script messages do not mix with the test output.
    FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string output;
    char buffer[256];
    while (const auto count = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, count);
    // A non-zero exit status gives no value even if the command printed something.
    return ::pclose(pipe) == 0 ? std::optional(output) : std::nullopt;
}

// Wraps the path in single quotes so spaces in it survive the shell.
std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

TEST(SigningScripts, SignEditionsThatTheMadeKeyVerifies) {
    const test_support::ScratchRepository scratch("quillmere-signing");
    const auto keyFile = scratch.path() / "keys" / "signing.pem";
    // The key generator writes the private key to the file and prints the public key text on
    // standard output.
    const auto publicKey = run(quoted(scripts / "catalogue-keygen") + " " + quoted(keyFile));
    ASSERT_TRUE(publicKey.has_value());
    EXPECT_EQ(publicKey->size(), 45u);  // 44 base64 characters and a line end
    // Masking with perms::all keeps only the permission bits, which must be exactly owner read and
    // write.
    EXPECT_EQ(fs::status(keyFile).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

    const auto document = test_support::editionText(8);
    scratch.write("catalogue.json", document);
    // Signs the same document twice: once with the key file as an argument, and once with the key
    // on standard input.
    const auto fromFile = run(quoted(scripts / "catalogue-sign") + " " + quoted(scratch.path() / "catalogue.json") +
                              " " + quoted(keyFile));
    const auto fromInput = run(quoted(scripts / "catalogue-sign") + " " + quoted(scratch.path() / "catalogue.json") +
                               " < " + quoted(keyFile));
    ASSERT_TRUE(fromFile.has_value());
    // Ed25519 signatures are deterministic, so both ways of passing the key must give identical
    // output.
    EXPECT_EQ(fromInput, fromFile);

    // The printed key ends with a newline, which withKeySetting trims away.
    const auto verifier = CatalogueVerifier::withKeySetting(*publicKey);
    ASSERT_TRUE(verifier.key.has_value());
    EXPECT_TRUE(verifier.verify(document, *fromFile, 7, "1.2").ok());
    // Appending one newline changes the signed bytes, so the signature no longer matches.
    EXPECT_FALSE(verifier.verify(document + "\n", *fromFile, 7, "1.2").ok());
}

TEST(SigningScripts, KeyGenerationNeverOverwritesNorWritesIntoARepository) {
    const test_support::ScratchRepository scratch("quillmere-signing");
    const auto keyFile = scratch.path() / "signing.pem";
    scratch.write("signing.pem", "existing");
    // The key file already exists, so the generator must exit with an error.
    EXPECT_EQ(run(quoted(scripts / "catalogue-keygen") + " " + quoted(keyFile)), std::nullopt);
    // Still 8 bytes, the length of "existing", so the file was not touched.
    EXPECT_EQ(fs::file_size(keyFile), 8u);

    const auto repository = scratch.path() / "repository";
    // Creates a git repository inside the scratch folder.
    ASSERT_TRUE(run("git init -q " + quoted(repository)).has_value());
    const auto insideRepository = repository / "keys" / "signing.pem";
    // A key path inside a git working tree is refused, even when the folder is missing.
    EXPECT_EQ(run(quoted(scripts / "catalogue-keygen") + " " + quoted(insideRepository)), std::nullopt);
    EXPECT_FALSE(fs::exists(insideRepository));
}

}  // namespace
}  // namespace quillmere
