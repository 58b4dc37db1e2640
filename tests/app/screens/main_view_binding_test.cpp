#include <memory>
#include <optional>

#include <QLabel>

#include <gtest/gtest.h>

#include "app/model/app_model.hpp"
#include "app/screens/main/main_view.hpp"
#include "app/screens/main/main_view_binding.hpp"
#include "app/screens/sidebar/sidebar_view.hpp"
#include "support/event_loop.hpp"
#include "support/model_setup.hpp"

namespace quillmere {
namespace {

class MainViewBindingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Options options;
        options.demo = true;
        model = std::make_unique<AppModel>(parts.setup(options));
        model->start();
        ASSERT_TRUE(testing::spinUntil([&] { return model->view().has_value(); }));
        bindToModel(view, *model);
    }

    testing::ModelParts parts;
    std::unique_ptr<AppModel> model;
    MainView view;
};

TEST_F(MainViewBindingTest, DrawsTheModelAndRedrawsOnItsChanges) {
    const std::size_t apps = model->apps().size();
    ASSERT_GT(apps, 1u);
    EXPECT_EQ(view.sidebar()->rows().size(), 5 + apps) << "the five screens, then one row per app";
    EXPECT_TRUE(view.sidebar()->footer()->text().startsWith(QStringLiteral("Sample data")));

    model->remove(model->apps().front().id);
    EXPECT_EQ(view.sidebar()->rows().size(), 5 + apps - 1);
}

TEST_F(MainViewBindingTest, WritesWhatTheUserAsksForBackToTheModel) {
    Q_EMIT view.screenChosen(Screen::of(Screen::Kind::needs));
    EXPECT_EQ(model->screen(), Screen::of(Screen::Kind::needs));

    model->setBanner(Banner{Banner::Kind::info, "Checked"});
    Q_EMIT view.bannerDismissed();
    EXPECT_EQ(model->banner(), std::nullopt) << "\"Done\" clears the banner";

    Q_EMIT view.leaveSampleAsked();
    EXPECT_FALSE(model->isDemo());
}

}  // namespace
}  // namespace quillmere
