/*
 * Tests CatalogueStore, which keeps a signed catalogue as `catalogue.json` and `catalogue.sig` in
 * one directory. `save` writes both byte for byte and returns a value that tests true on failure.
 * `load` gives back a catalogue only when both files can be read within `maxFileBytes` without
 * blocking, the signature verifies against the given verifier, the edition exceeds the bundled
 * one, and the app version given is new enough for the edition.
 */
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/model/catalogue/catalogue_store.hpp"
#include "core/model/files/read_file.hpp"
#include "core/support/scratch_repository.hpp"
#include "edition_signing.hpp"

namespace quillmere {
namespace {

namespace fs = std::filesystem;
using test_support::editionText;
using test_support::ThrowawayKeys;

// The first serial a stored edition must exceed.
std::int64_t builtInEdition() { return Catalogue::bundled().edition(); }

// A save into a nested folder that does not exist yet succeeds, so `save` creates the path.
TEST(CatalogueStore, SavesTheExactBytesOfBothFilesAndLoadsThem) {
    const test_support::ScratchRepository scratch("quillmere-store");
    const CatalogueStore store{scratch.path() / "share" / "Quillmere"};
    const ThrowawayKeys keys;
    const auto document = editionText(builtInEdition() + 1);
    // The trailing newline is kept, since the file must hold exactly what was passed in.
    const auto signatureFile = keys.sign(document) + "\n";

    ASSERT_FALSE(store.save(document, signatureFile));

    EXPECT_EQ(files::readWholeFile(store.directory / "catalogue.json"), document);
    EXPECT_EQ(files::readWholeFile(store.directory / "catalogue.sig"), signatureFile);
    // With a "1.2" app, the edition from `editionText` counts as new enough.
    const auto loaded = store.load(keys.verifier(), "1.2");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->edition(), builtInEdition() + 1);
    EXPECT_EQ(loaded->vendors.at(0).id, "paykit");
}

TEST(CatalogueStore, ReplacesAStoredPairWithTheNewOne) {
    const test_support::ScratchRepository scratch("quillmere-store");
    const CatalogueStore store{scratch.path()};
    const ThrowawayKeys keys;
    const auto older = editionText(builtInEdition() + 1);
    const auto newer = editionText(builtInEdition() + 2);

    ASSERT_FALSE(store.save(older, keys.sign(older)));
    ASSERT_FALSE(store.save(newer, keys.sign(newer)));

    EXPECT_EQ(store.load(keys.verifier(), "1.2")->edition(), builtInEdition() + 2);
    // After two saves only the two files remain, so replacing the pair leaves nothing else in the
    // folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), fs::directory_iterator()), 2);
}

// A plain file sits where the folder should be, so the folder cannot be created.
TEST(CatalogueStore, SaveReportsAFolderThatCannotBeMade) {
    const test_support::ScratchRepository scratch("quillmere-store");
    scratch.write("Quillmere", "a file where the folder should be");
    const CatalogueStore store{scratch.path() / "Quillmere"};
    // `save` reports the failure and must not touch the existing file.
    EXPECT_TRUE(store.save("{}", "c2ln"));
    EXPECT_EQ(files::readWholeFile(scratch.path() / "Quillmere"), "a file where the folder should be");
}

TEST(CatalogueStore, LoadsNothingUnlessBothFilesReadAndVerify) {
    struct Case {
        const char* name;
        // Lays out the folder, given a signer.
        std::function<void(const test_support::ScratchRepository&, const ThrowawayKeys&)> layOut;
        const char* appVersion;
    };
    // Writes a document with the given serial along with a valid signature for it.
    const auto pair = [](std::int64_t serial) {
        return [serial](const test_support::ScratchRepository& folder, const ThrowawayKeys& keys) {
            const auto document = editionText(serial);
            folder.write("catalogue.json", document);
            folder.write("catalogue.sig", keys.sign(document));
        };
    };
    // The lowest serial that is newer than the bundled edition.
    const auto fresh = builtInEdition() + 1;
    const Case cases[] = {
        {"empty folder", [](const auto&, const auto&) {}, "1.2"},
        {"document without signature",
         [&](const auto& folder, const auto&) { folder.write("catalogue.json", editionText(fresh)); }, "1.2"},
        {"signature without document",
         [&](const auto& folder, const auto& keys) { folder.write("catalogue.sig", keys.sign(editionText(fresh))); },
         "1.2"},
        {"document damaged after signing",
         [&](const auto& folder, const auto& keys) {
             pair(fresh)(folder, keys);
             // One added byte after signing is enough to make the signature fail.
             folder.write("catalogue.json", editionText(fresh) + " ");
         },
         "1.2"},
        {"document where a folder is", [&](const auto& folder, const auto& keys) {
             // Writing into a child path makes `catalogue.json` a directory rather than a file.
             folder.write("catalogue.json/inside", "x");
             folder.write("catalogue.sig", keys.sign(editionText(fresh)));
         },
         "1.2"},
        // Files that are read without waiting on a writer and without taking more than a fetch could have.
        {"document as a pipe nobody writes to",
         [&](const auto& folder, const auto& keys) {
             // A FIFO with no writer would block a plain open or read, so `load` must give up
             // instead.
             ASSERT_EQ(::mkfifo((folder.path() / "catalogue.json").c_str(), 0600), 0);
             folder.write("catalogue.sig", keys.sign(editionText(fresh)));
         },
         "1.2"},
        {"document linked to an endless device",
         [&](const auto& folder, const auto& keys) {
             // The endless source makes `load` stop reading at its size limit rather than run
             // forever.
             fs::create_symlink("/dev/zero", folder.path() / "catalogue.json");
             folder.write("catalogue.sig", keys.sign(editionText(fresh)));
         },
         "1.2"},
        {"signature as a pipe nobody writes to",
         [&](const auto& folder, const auto&) {
             folder.write("catalogue.json", editionText(fresh));
             ASSERT_EQ(::mkfifo((folder.path() / "catalogue.sig").c_str(), 0600), 0);
         },
         "1.2"},
        {"document larger than any fetch",
         [&](const auto& folder, const auto& keys) {
             std::string document = editionText(fresh);
             // The document is padded one byte past the limit and still signed correctly, so its
             // size is the only reason for refusal.
             document.resize(CatalogueStore::maxFileBytes + 1, ' ');
             folder.write("catalogue.json", document);
             folder.write("catalogue.sig", keys.sign(document));
         },
         "1.2"},
        {"edition as old as the built-in catalogue", pair(builtInEdition()), "1.2"},
        {"edition for a newer app", pair(fresh), "1.1.9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const test_support::ScratchRepository scratch("quillmere-store");
        const ThrowawayKeys keys;
        c.layOut(scratch, keys);
        // Each row gets a fresh folder and a fresh key pair, so layouts and signatures never leak
        // between rows.
        EXPECT_EQ(CatalogueStore{scratch.path()}.load(keys.verifier(), c.appVersion), std::nullopt);
    }
}

// A folder that is missing gives nothing back rather than an error.
TEST(CatalogueStore, LoadsNothingFromAFolderThatIsNotThere) {
    const ThrowawayKeys keys;
    EXPECT_EQ(CatalogueStore{"/nonexistent/quillmere-store"}.load(keys.verifier(), "1.2"), std::nullopt);
}

}  // namespace
}  // namespace quillmere
