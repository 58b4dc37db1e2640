/*
 * Checks that ModelSettings reports a failed page opening through the app model's banner. The
 * injected opener records each page and returns whether a browser started, and only a false return
 * puts the failure text into the banner.
 */
#include <vector>

#include <QUrl>

#include <gtest/gtest.h>

#include "app/model/app_model.hpp"
#include "app/screens/manage/connect_step.hpp"
#include "app/screens/settings/model_settings.hpp"
#include "support/model_setup.hpp"

namespace quillmere {
namespace {

TEST(ModelSettings, MakeATokenSaysInTheBannerWhenNoBrowserStarts) {
    testing::ModelParts parts;
    AppModel model(parts.setup());
    std::vector<QUrl> opened;
    bool starts = true;
    ModelSettings settings(model, {}, [&](const QUrl& page) {
        opened.push_back(page);
        return starts;
    });
    settings.openWebPage(newTokenPage());
    EXPECT_FALSE(model.banner());
    // Flipping the captured flag makes the second call report failure, so the banner can only come
    // from that call.
    starts = false;
    settings.openWebPage(newTokenPage());
    ASSERT_EQ(opened.size(), 2u);
    ASSERT_TRUE(model.banner());
    EXPECT_EQ(model.banner()->text,
              "Quillmere couldn't open " + newTokenPage().toString().toStdString() + ": no web browser could be started.");
}

}  // namespace
}  // namespace quillmere
