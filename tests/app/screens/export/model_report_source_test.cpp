#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/model/app_model.hpp"
#include "app/screens/export/model_report_source.hpp"
#include "app/screens/export/printable.hpp"
#include "support/event_loop.hpp"
#include "support/model_setup.hpp"

namespace quillmere {
namespace {

class ModelReports : public ::testing::Test {
protected:
    void SetUp() override {
        Options options;
        options.demo = true;
        model = std::make_unique<AppModel>(parts.setup(options));
        model->start();
        ASSERT_TRUE(testing::spinUntil([&] { return model->view().has_value(); }));
    }

    testing::ModelParts parts;
    std::unique_ptr<AppModel> model;
};

TEST_F(ModelReports, DateTheReportByTheSampleClockWhileTheSampleShows) {
    ASSERT_TRUE(model->demoNow());
    const ModelReportSource source(*model);
    EXPECT_EQ(source.reportNow(), *model->demoNow());
    EXPECT_EQ(source.apps().size(), model->apps().size());
}

TEST_F(ModelReports, WriteAwayFromTheMainThreadAndKeepAFailureUntilDone) {
    ModelReportSource source(*model);
    QTemporaryDir folder;
    std::optional<std::optional<QString>> written;
    std::optional<bool> madeOnMainThread;
    source.writeFile(
        folder.filePath(QStringLiteral("a.md")),
        [&] {
            madeOnMainThread = QThread::currentThread() == qApp->thread();
            return QByteArray("# a\n");
        },
        [&](std::optional<QString> failure) { written = failure; });
    ASSERT_TRUE(testing::spinUntil([&] { return written.has_value(); }));
    EXPECT_EQ(*written, std::nullopt);
    EXPECT_EQ(madeOnMainThread, false);
    QFile file(folder.filePath(QStringLiteral("a.md")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("# a\n"));

    source.showFailure("Quillmere couldn't save a.md (No space left on device). Nothing was changed.");
    ASSERT_TRUE(model->banner());
    EXPECT_EQ(model->banner()->kind, Banner::Kind::info);
    EXPECT_TRUE(model->banner()->untilDone);
    EXPECT_EQ(model->banner()->text, "Quillmere couldn't save a.md (No space left on device). Nothing was changed.");
}

TEST_F(ModelReports, LayOutAPdfAwayFromTheMainThread) {
    ModelReportSource source(*model);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("a.pdf"));
    std::optional<std::optional<QString>> written;
    source.writeFile(
        path, [] { return pdfData("# Report\n\n- **4 services** watched\n"); },
        [&](std::optional<QString> failure) { written = failure; });
    ASSERT_TRUE(testing::spinUntil([&] { return written.has_value(); }));
    EXPECT_EQ(*written, std::nullopt);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("%PDF"));
}

}  // namespace
}  // namespace quillmere
