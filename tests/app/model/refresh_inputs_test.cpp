#include <filesystem>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/model/refresh_inputs.hpp"
#include "app/platform/repos/folder_bookmark.hpp"
#include "core/watch/sample/demo.hpp"
#include "support/scratch_settings.hpp"
#include "support/watched_app.hpp"

namespace quillmere {
namespace {

WatchedApp app(std::string id, std::string name) { return testing::watchedApp(std::move(id), std::move(name)); }

TEST(CodeSearchFor, TheSampleSearchesItsOwnCodeByAppName) {
    testing::ScratchSettings scratch;
    CodeIndex code(scratch.path());
    const auto search = codeSearchFor(true, code);
    const std::string symbol = "Stripe.constructEventWithoutVerification";
    const auto found = search(app("not-an-id", "Brambleton"), {symbol}, {"stripe"});
    ASSERT_TRUE(found);
    EXPECT_EQ(found->at(symbol), (std::vector<CodeLocation>{{"src/routes/webhooks.ts", 10}}));
    EXPECT_EQ(search(app("x", "Orchard"), {symbol}, {}), std::optional<SymbolLocations>(SymbolLocations{}));
}

TEST(CodeSearchFor, LiveAppsAreSearchedInTheirRepositoryById) {
    testing::ScratchSettings scratch;
    QTemporaryDir repository;
    std::vector<std::filesystem::path> searched;
    CodeIndex code(scratch.path(), {},
                   [&searched](const std::vector<std::string>& symbols, const std::filesystem::path& folder,
                               const std::vector<std::string>&, int) {
                       searched.push_back(folder);
                       return std::optional<SymbolLocations>(SymbolLocations{{symbols.front(), {{"a.ts", 3}}}});
                   });
    code.setBookmark(bookmarkFolder(repository.path().toStdString()), "ID-1");
    const auto search = codeSearchFor(false, code);

    const auto found = search(app("ID-1", "Brambleton"), {"charges"}, {"stripe"});
    ASSERT_TRUE(found);
    EXPECT_EQ(found->at("charges"), (std::vector<CodeLocation>{{"a.ts", 3}}));
    ASSERT_EQ(searched.size(), 1u);
    EXPECT_EQ(searched[0], std::filesystem::path(repository.path().toStdString()));
    EXPECT_EQ(search(app("ID-2", "Brambleton"), {"charges"}, {"stripe"}), std::nullopt)
        << "matched by id, not by name";
}

TEST(SampleShown, QuietMovesTheMomentNineDaysOnAndDropsTheSideSignals) {
    const auto snapshot = Demo::snapshot();
    ASSERT_FALSE(snapshot.observations.empty());

    const auto shown = sampleShown(snapshot, false);
    EXPECT_EQ(shown.now, snapshot.now);
    EXPECT_EQ(shown.apps, snapshot.apps);
    EXPECT_EQ(shown.state, snapshot.state);
    EXPECT_EQ(shown.observations, snapshot.observations);

    const auto quiet = sampleShown(snapshot, true);
    EXPECT_EQ(quiet.now, movedBy(snapshot.now, std::chrono::hours(24 * 9)));
    EXPECT_EQ(quiet.apps, snapshot.apps);
    EXPECT_TRUE(quiet.observations.empty());
}

}  // namespace
}  // namespace quillmere
