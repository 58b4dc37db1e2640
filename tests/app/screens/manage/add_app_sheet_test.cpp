#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "app/screens/pieces/wrapping_text.hpp"

#include "app/screens/manage/add_app_sheet.hpp"
#include "app/screens/manage/check_step.hpp"
#include "app/screens/manage/choose_step.hpp"
#include "app/screens/manage/connect_step.hpp"
#include "core/fetch/domain/domain_reader.hpp"
#include "screens/manage/fake_adding_apps.hpp"
#include "support/event_loop.hpp"
#include "support/fake_file_chooser.hpp"

namespace quillmere {
namespace {

using testing::spinFor;
using testing::spinUntil;
using namespace std::chrono_literals;

HTTPResult body(const std::string& text) { return HTTPResponse(200, {}, Bytes(text.begin(), text.end())); }

// The resolver's answer to the domain's mail question names a mail provider of the catalogue; every other
// question finds nothing.
HTTPResult domainAnswer(const std::string& url) {
    if (url.find("name=example.com&type=MX") != std::string::npos)
        return body(R"({"Status":0,"TC":false,"RD":true,"RA":true,"AD":false,"CD":false,)"
                    R"("Question":[{"name":"example.com.","type":15}],)"
                    R"("Answer":[{"name":"example.com.","type":15,"TTL":300,"data":"10 mx.sendgrid.net."}]})");
    if (url.find("/resolve?") != std::string::npos)
        return body(R"({"Status":3,"TC":false,"RD":true,"RA":true,"AD":false,"CD":false,"Question":[]})");
    return HTTPResponse(404, {}, {});
}

// A small repository: its manifest names the payment SDK, its env template only an AI provider's key.
class FixtureRepository {
public:
    FixtureRepository() {
        write("package.json", R"({
  "name": "mossgrove-shop",
  "version": "1.4.0",
  "private": true,
  "dependencies": {
    "stripe": "^14.21.0"
  }
}
)");
        write(".env.example", "OPENAI_API_KEY=\n");
    }
    QString path() const { return folder_.path() + QStringLiteral("/mossgrove-shop"); }

private:
    void write(const std::string& name, const std::string& text) {
        const std::filesystem::path root = path().toStdString();
        std::filesystem::create_directories(root);
        std::ofstream(root / name, std::ios::binary) << text;
    }
    QTemporaryDir folder_;
};

const ServiceRef stripe = ServiceRef::vendor("stripe");
const ServiceRef openai = ServiceRef::vendor("openai");
const ServiceRef sendgrid = ServiceRef::vendor("sendgrid");

class AddAppSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        model.client->answer(domainAnswer);
        chooser.answer = repository.path();
        sheet = std::make_unique<AddAppSheet>(model, chooser, "/home/nobody-here");
        sheet->show();
    }

    void type(QLineEdit* field, const QString& text) {
        field->setFocus();
        QTest::keyClicks(field, text);
    }

    void key(Qt::Key pressed) { QTest::keyClick(sheet.get(), pressed); }

    // Pastes `text` into the field as the user would, line breaks and all.
    void paste(QLineEdit* field, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    }

    QString problem() const { return sheet->problemLine()->isHidden() ? QString() : sheet->problemLine()->text(); }

    // Step 1 filled in with the fixture folder and the domain, then read.
    void readFixture(const QString& domain = QStringLiteral(" HTTPS://Example.COM/path ")) {
        QTest::mouseClick(sheet->chooseStep()->chooseButton(), Qt::LeftButton);
        type(sheet->chooseStep()->domainField(), domain);
        QTest::mouseClick(sheet->rightButton(), Qt::LeftButton);
        ASSERT_TRUE(spinUntil([&] { return sheet->state().step == 2; }));
    }

    // The tick box and detail of the row named `name`.
    std::pair<QCheckBox*, WrappingText*> row(const QString& name) {
        // The page just shown lays itself out first.
        QApplication::processEvents();
        const CheckStep& step = *sheet->checkStep();
        for (std::size_t i = 0; i < step.ticks().size(); ++i)
            if (step.ticks()[i]->accessibleName() == name) return {step.ticks()[i], step.details()[i]};
        ADD_FAILURE() << "no row " << name.toStdString();
        return {nullptr, nullptr};
    }

    void chooseMissed(const QString& title, const QString& product = {}) {
        for (QAction* action : sheet->checkStep()->addMenu()->actions()) {
            if (action->text() != title) continue;
            if (product.isEmpty()) {
                action->trigger();
                return;
            }
            for (QAction* inner : action->menu()->actions())
                if (inner->text() == product) inner->trigger();
        }
    }

    testing::FakeAddingApps model;
    testing::FakeFileChooser chooser;
    FixtureRepository repository;
    std::unique_ptr<AddAppSheet> sheet;
};

TEST_F(AddAppSheetTest, ReadItNeedsANameAndAFolderOrADomain) {
    ChooseStep& step = *sheet->chooseStep();
    EXPECT_FALSE(sheet->rightButton()->isEnabled());
    type(step.nameField(), QStringLiteral("  "));
    type(step.domainField(), QStringLiteral("example.com"));
    EXPECT_FALSE(sheet->rightButton()->isEnabled());
    type(step.nameField(), QStringLiteral("Shop"));
    EXPECT_TRUE(sheet->rightButton()->isEnabled());
    step.domainField()->clear();
    type(step.domainField(), QStringLiteral("x"));
    QTest::keyClick(step.domainField(), Qt::Key_Backspace);
    EXPECT_FALSE(sheet->rightButton()->isEnabled());
    QTest::mouseClick(step.chooseButton(), Qt::LeftButton);
    EXPECT_TRUE(sheet->rightButton()->isEnabled());
    // A typed name stays when a folder is chosen.
    EXPECT_EQ(sheet->state().name, "  Shop");
}

TEST_F(AddAppSheetTest, PickingAFolderAsksForOneAndNamesTheAppAfterIt) {
    ChooseStep& step = *sheet->chooseStep();
    EXPECT_EQ(step.chooseButton()->text(), QStringLiteral("Choose the repo folder…"));
    chooser.answer.reset();
    QTest::mouseClick(step.chooseButton(), Qt::LeftButton);
    EXPECT_FALSE(sheet->state().folder.has_value());

    chooser.answer = repository.path();
    QTest::mouseClick(step.chooseButton(), Qt::LeftButton);
    ASSERT_EQ(chooser.asked.size(), 2u);
    EXPECT_EQ(chooser.asked[1].message, QStringLiteral("Choose the app's repo folder. Quillmere only reads it."));
    EXPECT_EQ(chooser.asked[1].accept, QStringLiteral("Choose"));
    EXPECT_EQ(sheet->state().name, "mossgrove-shop");
    EXPECT_EQ(step.nameField()->text(), QStringLiteral("mossgrove-shop"));
    ASSERT_TRUE(sheet->state().bookmark.has_value());
    EXPECT_EQ(sheet->state().bookmark->path, repository.path().toStdString());
    EXPECT_EQ(step.chooseButton()->text(), QStringLiteral("Choose another…"));
    EXPECT_EQ(step.folderLabel()->text(), repository.path());
    EXPECT_EQ(step.folderLabel()->textFormat(), Qt::PlainText);
}

TEST_F(AddAppSheetTest, ReadsTheRepositoryAndTheDomainOffTheMainThreadAndReviewsWhatItFound) {
    model.client->hold();
    QTest::mouseClick(sheet->chooseStep()->chooseButton(), Qt::LeftButton);
    type(sheet->chooseStep()->domainField(), QStringLiteral(" HTTPS://Example.COM/path "));
    QTest::mouseClick(sheet->rightButton(), Qt::LeftButton);
    // The domain reading is held: the window keeps running, the progress line follows the name as typed.
    spinFor(50ms);
    EXPECT_EQ(sheet->state().step, 1);
    EXPECT_FALSE(sheet->rightButton()->isEnabled());
    EXPECT_EQ(sheet->chooseStep()->domainField()->text(), QStringLiteral("example.com"));
    EXPECT_FALSE(sheet->chooseStep()->progress()->isHidden());
    type(sheet->chooseStep()->nameField(), QStringLiteral(" 2"));
    EXPECT_EQ(sheet->chooseStep()->progressLabel()->text(), QStringLiteral("Reading mossgrove-shop 2…"));
    model.client->release();
    ASSERT_TRUE(spinUntil([&] { return sheet->state().step == 2; }));

    ASSERT_EQ(model.requests.size(), 1u);
    EXPECT_EQ(model.requests[0].domain, "example.com");
    EXPECT_EQ(model.requests[0].folder, std::filesystem::path(repository.path().toStdString()));
    CheckStep& step = *sheet->checkStep();
    EXPECT_EQ(sheet->stepLabel(1)->text(), QStringLiteral("1 · Choose the repo ✓"));
    EXPECT_EQ(sheet->stepLabel(2)->font().weight(), QFont::DemiBold);
    EXPECT_EQ(step.title()->text(), QStringLiteral("mossgrove-shop 2 uses 3 services"));
    EXPECT_TRUE(step.summary()->text().startsWith(QStringLiteral("Read in ")));
    EXPECT_TRUE(step.summary()->text().endsWith(
        QStringLiteral(" and example.com. Your code stayed on this computer. example.com's certificate and "
                       "registration couldn't be read now; Quillmere reads them again once it watches the app.")))
        << step.summary()->text().toStdString();
    ASSERT_EQ(step.ticks().size(), 3u);
    EXPECT_TRUE(row(QStringLiteral("Stripe")).first->isChecked());
    EXPECT_TRUE(row(QStringLiteral("Stripe")).second->text().startsWith(QStringLiteral("stripe@^14.21.0 in package.json:")));
    EXPECT_FALSE(row(QStringLiteral("OpenAI")).first->isChecked());  // only a key name in the env template
    EXPECT_EQ(row(QStringLiteral("OpenAI")).second->text(), QStringLiteral("OPENAI_API_KEY in .env.example:1"));
    EXPECT_EQ(step.ticks()[2]->accessibleName(), QStringLiteral("SendGrid"));
    EXPECT_TRUE(step.ticks()[2]->isChecked());
    EXPECT_EQ(step.details()[2]->text(), QStringLiteral("From the domain · MX mx.sendgrid.net"));
    EXPECT_EQ(sheet->rightButton()->text(), QStringLiteral("Watch 2 services"));
    EXPECT_TRUE(step.certificate()->isHidden());

    // Unticking and adding from the menu.
    QTest::mouseClick(row(QStringLiteral("Stripe")).first, Qt::LeftButton);
    EXPECT_EQ(sheet->rightButton()->text(), QStringLiteral("Watch 1 service"));
    chooseMissed(QStringLiteral("OpenAI"));
    EXPECT_TRUE(row(QStringLiteral("OpenAI")).first->isChecked());
    EXPECT_EQ(step.ticks().size(), 3u);
    EXPECT_EQ(sheet->rightButton()->text(), QStringLiteral("Watch 2 services"));
}

TEST_F(AddAppSheetTest, ADomainWhoseResolverAndRegistryAnswerSomethingElseIsNotReviewedAsRead) {
    // Every question answered with 200 and a JSON object that is no resolver's answer and no registration: an error
    // object from a proxy in front of both services.
    model.client->answer([](const std::string&) {
        return body(R"({"errorCode":503,"title":"Service Unavailable","description":["Try again later."]})");
    });
    readFixture();
    const CheckStep& step = *sheet->checkStep();
    const QString summary = step.summary()->text();
    EXPECT_FALSE(summary.contains(QStringLiteral(" and example.com."))) << summary.toStdString();
    EXPECT_TRUE(summary.endsWith(QStringLiteral(
        " Nothing of example.com could be read now; Quillmere reads it again once it watches the app.")))
        << summary.toStdString();
    ASSERT_TRUE(sheet->state().domainReport.has_value());
    EXPECT_EQ(sheet->state().domainReport->problems,
              (std::vector<std::string>{std::string(DomainReader::dnsUnreadable),
                                        std::string(DomainReader::certificateUnreadable),
                                        std::string(DomainReader::registrationUnreadable)}));
}

TEST_F(AddAppSheetTest, AClickAnywhereOnAFoundRowTicksItAsTheBoxDoes) {
    readFixture();
    const auto [tick, detail] = row(QStringLiteral("Stripe"));
    ASSERT_TRUE(tick->isChecked());
    QLabel* name = nullptr;
    for (QLabel* label : tick->parentWidget()->findChildren<QLabel*>())
        if (label->text() == QStringLiteral("Stripe")) name = label;
    ASSERT_NE(name, nullptr);
    QTest::mouseClick(name, Qt::LeftButton);
    EXPECT_FALSE(tick->isChecked()) << "the service's name";
    EXPECT_EQ(sheet->rightButton()->text(), QStringLiteral("Watch 1 service"));
    QTest::mouseClick(detail, Qt::LeftButton);
    EXPECT_TRUE(tick->isChecked()) << "its evidence";
    QTest::mouseClick(tick->parentWidget(), Qt::LeftButton, {}, QPoint(tick->parentWidget()->width() - 2, 4));
    EXPECT_FALSE(tick->isChecked()) << "the row's free end";
    QTest::mouseClick(tick, Qt::LeftButton);
    EXPECT_TRUE(tick->isChecked()) << "the box itself, once";
    EXPECT_EQ(sheet->rightButton()->text(), QStringLiteral("Watch 2 services"));
}

TEST_F(AddAppSheetTest, TheChooseButtonKeepsItsOwnWidthBeforeAFolderIsChosen) {
    QApplication::processEvents();
    QPushButton* choose = sheet->chooseStep()->chooseButton();
    EXPECT_EQ(choose->text(), QStringLiteral("Choose the repo folder…"));
    EXPECT_EQ(choose->width(), choose->sizeHint().width());
    EXPECT_LT(choose->width(), sheet->chooseStep()->width() / 2);
}

TEST_F(AddAppSheetTest, ALongAppNameWrapsTheReviewTitleInsteadOfCuttingIt) {
    QTest::mouseClick(sheet->chooseStep()->chooseButton(), Qt::LeftButton);
    type(sheet->chooseStep()->nameField(), QStringLiteral("-nextjs-subscription-payments-and-then-some"));
    QTest::mouseClick(sheet->rightButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return sheet->state().step == 2; }));
    QApplication::processEvents();
    QLabel* title = sheet->checkStep()->title();
    EXPECT_TRUE(title->text().contains(QStringLiteral("-and-then-some uses ")));
    EXPECT_TRUE(title->wordWrap());
    EXPECT_LE(title->mapTo(sheet.get(), QPoint()).x() + title->width(), sheet->width());
    EXPECT_GE(title->height(), title->heightForWidth(title->width())) << "every line in sight";
    EXPECT_GT(title->height(), QFontMetrics(title->font()).lineSpacing()) << "on two lines at the sheet's width";
}

TEST_F(AddAppSheetTest, ReturnIsTheRightButtonAtEveryStep) {
    QSignalSpy finished(sheet.get(), &QDialog::finished);
    // Step 1: Return does nothing while "Read it" is disabled.
    key(Qt::Key_Return);
    EXPECT_EQ(sheet->state().step, 1);
    EXPECT_TRUE(model.requests.empty());
    QTest::mouseClick(sheet->chooseStep()->chooseButton(), Qt::LeftButton);
    key(Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return sheet->state().step == 2; }));
    // The left button still goes back a step.
    QTest::mouseClick(sheet->leftButton(), Qt::LeftButton);
    EXPECT_EQ(sheet->state().step, 1);
    EXPECT_EQ(finished.count(), 0);
    key(Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return sheet->state().step == 2; }));
    key(Qt::Key_Return);
    EXPECT_EQ(sheet->state().step, 3);
    key(Qt::Key_Return);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), QDialog::Accepted);
    EXPECT_EQ(model.apps.size(), 1u);
}

TEST_F(AddAppSheetTest, EscapeClosesTheSheetAtTheSecondAndThirdStepsAndAddsNothing) {
    for (int step : {2, 3}) {
        SCOPED_TRACE(step);
        sheet = std::make_unique<AddAppSheet>(model, chooser, "/home/nobody-here");
        sheet->show();
        QSignalSpy finished(sheet.get(), &QDialog::finished);
        QTest::mouseClick(sheet->chooseStep()->chooseButton(), Qt::LeftButton);
        key(Qt::Key_Return);
        ASSERT_TRUE(spinUntil([&] { return sheet->state().step == 2; }));
        if (step == 3) key(Qt::Key_Return);
        ASSERT_EQ(sheet->state().step, step);
        key(Qt::Key_Escape);
        ASSERT_EQ(finished.count(), 1);
        EXPECT_EQ(finished.at(0).at(0).toInt(), QDialog::Rejected);
        EXPECT_FALSE(sheet->isVisible());
        EXPECT_TRUE(model.apps.empty());
    }
}

TEST_F(AddAppSheetTest, EscapeAtTheFirstStepCancelsAndAddsNothing) {
    QSignalSpy finished(sheet.get(), &QDialog::finished);
    type(sheet->chooseStep()->nameField(), QStringLiteral("Shop"));
    key(Qt::Key_Escape);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), QDialog::Rejected);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_TRUE(model.apps.empty());
}

TEST_F(AddAppSheetTest, StartWatchingAddsTheAppAndStoresTheKeyUnderItsId) {
    model.apps.push_back(WatchedApp{"OLD", "mossgrove-shop", {}, {}, {}});
    readFixture();
    chooseMissed(QStringLiteral("GitHub"), QStringLiteral("GitHub Actions"));
    key(Qt::Key_Return);
    ConnectStep& step = *sheet->connectStep();
    EXPECT_EQ(step.title()->text(), QStringLiteral("Connections make it sharper. All optional."));
    EXPECT_FALSE(step.githubCard()->isHidden());
    EXPECT_FALSE(step.stripeCard()->isHidden());
    EXPECT_EQ(step.keyField()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(step.keyField()->placeholderText(), QStringLiteral("rk_live_…"));
    EXPECT_EQ(step.tokenField()->placeholderText(), QStringLiteral("github_pat_…"));
    EXPECT_EQ(step.watched()->text(), QStringLiteral("Stripe, SendGrid and GitHub Actions"));
    QTest::mouseClick(step.tokenLink(), Qt::LeftButton);
    ASSERT_EQ(model.opened.size(), 1u);
    EXPECT_EQ(model.opened[0].path(), QStringLiteral("/settings/personal-access-tokens/new"));
    type(step.keyField(), QStringLiteral("rk_live_abc"));
    type(step.tokenField(), QStringLiteral("github_pat_xyz"));
    QTest::mouseClick(sheet->rightButton(), Qt::LeftButton);

    ASSERT_EQ(model.apps.size(), 2u);
    const WatchedApp& app = model.apps[1];
    EXPECT_EQ(app.name, "mossgrove-shop 2");
    EXPECT_EQ(app.id.size(), 36u);
    EXPECT_EQ(QString::fromStdString(app.id), QString::fromStdString(app.id).toUpper());
    EXPECT_EQ(app.domains, (std::vector<std::string>{"example.com"}));
    EXPECT_EQ(app.endpoints, (std::vector<std::string>{"https://example.com/"}));
    ASSERT_EQ(app.stack.services.size(), 3u);
    for (const UsedService& used : app.stack.services) EXPECT_EQ(used.dnsOnly, used.service == sendgrid);
    ASSERT_EQ(model.bookmarks.size(), 1u);
    ASSERT_TRUE(model.bookmarks[0].has_value());
    EXPECT_EQ(model.bookmarks[0]->path, repository.path().toStdString());
    ASSERT_TRUE(spinUntil([&] { return model.secrets->secrets().size() == 2; })) << "stored off the main thread";
    EXPECT_EQ(model.secrets->secrets(),
              (std::map<std::string, std::string>{{"github", "github_pat_xyz"}, {"stripe:" + app.id, "rk_live_abc"}}));
    EXPECT_TRUE(model.connections.state().problems.empty());
}

TEST_F(AddAppSheetTest, TheThirdStepsScrollBarRunsBesideItsTextAndCardsNeverOverThem) {
    readFixture();
    chooseMissed(QStringLiteral("GitHub"), QStringLiteral("GitHub Actions"));
    key(Qt::Key_Return);
    QApplication::processEvents();
    QApplication::processEvents();
    ConnectStep& step = *sheet->connectStep();
    QScrollArea* scroll = nullptr;
    for (QWidget* up = step.parentWidget(); up && !scroll; up = up->parentWidget()) scroll = qobject_cast<QScrollArea*>(up);
    ASSERT_NE(scroll, nullptr);
    QScrollBar* bar = scroll->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible()) << "both cards make the step taller than the sheet";
    const QRect barAt(bar->mapTo(sheet.get(), QPoint()), bar->size());
    for (QWidget* piece : {static_cast<QWidget*>(step.intro()), step.githubCard(), step.stripeCard(),
                           static_cast<QWidget*>(step.watched())}) {
        const QRect at(piece->mapTo(sheet.get(), QPoint()), piece->size());
        EXPECT_FALSE(barAt.intersects(at)) << piece->metaObject()->className();
        // A clear gap, not a bar against the last letter or a card's border.
        EXPECT_GE(barAt.left() - (at.right() + 1), 8) << piece->metaObject()->className();
    }
}

TEST_F(AddAppSheetTest, AKeyTypedAndThenHiddenIsNotStored) {
    readFixture();
    key(Qt::Key_Return);
    type(sheet->connectStep()->keyField(), QStringLiteral("rk_live_abc"));
    // Back, untick the payment provider: its card goes, and with it the key.
    QTest::mouseClick(sheet->leftButton(), Qt::LeftButton);
    QTest::mouseClick(row(QStringLiteral("Stripe")).first, Qt::LeftButton);
    key(Qt::Key_Return);
    EXPECT_TRUE(sheet->connectStep()->stripeCard()->isHidden());
    EXPECT_EQ(sheet->connectStep()->title()->text(), QStringLiteral("Watched without an account"));
    key(Qt::Key_Return);
    ASSERT_EQ(model.apps.size(), 1u);
    EXPECT_TRUE(model.secrets->secrets().empty());
    EXPECT_TRUE(model.connections.state().stripeApps.empty());
}

TEST_F(AddAppSheetTest, ASecretTheKeyringRefusesLeavesAProblemAndTheAppIsStillAdded) {
    model.secrets->unavailable = true;
    readFixture();
    chooseMissed(QStringLiteral("GitHub"), QStringLiteral("GitHub Actions"));
    key(Qt::Key_Return);
    type(sheet->connectStep()->keyField(), QStringLiteral("rk_live_abc"));
    type(sheet->connectStep()->tokenField(), QStringLiteral("github_pat_xyz"));
    key(Qt::Key_Return);
    ASSERT_EQ(model.apps.size(), 1u);
    const std::string id = model.apps[0].id;
    ASSERT_TRUE(spinUntil([&] { return model.connections.state().problems.size() == 2; }));
    EXPECT_EQ(model.connections.state().problems,
              (std::map<std::string, std::string>{
                  {"github", "The GitHub token you typed isn't in the keyring. Type it again in Settings, under "
                             "Connections."},
                  {"stripe:" + id, "The Stripe key you typed for mossgrove-shop isn't in the keyring. Type it again "
                                   "in Settings, under Connections."}}));
}

TEST_F(AddAppSheetTest, TheReviewKeepsTheCatalogueItWasOpenedWithWhenANewerEditionReplacesIt) {
    readFixture();
    // A newer edition replaces the model's catalogue while the sheet is open; the model lets go of the old one,
    // and so does this test's record of the reading.
    model.requests.clear();
    model.inUse = std::make_shared<const Catalogue>(Catalogue::bundled());
    // The rows are made again, after a pass or when a service is added: they read the catalogue the sheet holds.
    chooseMissed(QStringLiteral("GitHub"), QStringLiteral("GitHub Actions"));
    ASSERT_EQ(sheet->checkStep()->ticks().size(), 4u);
    QCheckBox* added = sheet->checkStep()->ticks().back();
    EXPECT_EQ(added->accessibleName().toStdString(),
              Catalogue::bundled().name(ServiceRef::product("github", "github-actions")));
    EXPECT_TRUE(added->isChecked());
    // A reading started now reads with the newer edition.
    QTest::mouseClick(sheet->leftButton(), Qt::LeftButton);
    key(Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return sheet->state().step == 2; }));
    EXPECT_EQ(model.requests.back().catalogue, model.inUse);
}

TEST_F(AddAppSheetTest, AnAppTheModelRefusesStoresNoSecretAndTheSheetSaysSo) {
    model.refusal = "The saved state could not be read, so nothing is saved this run.";
    readFixture();
    chooseMissed(QStringLiteral("GitHub"), QStringLiteral("GitHub Actions"));
    key(Qt::Key_Return);
    type(sheet->connectStep()->keyField(), QStringLiteral("rk_live_abc"));
    type(sheet->connectStep()->tokenField(), QStringLiteral("github_pat_xyz"));
    key(Qt::Key_Return);
    EXPECT_TRUE(model.apps.empty());
    EXPECT_TRUE(model.secrets->secrets().empty());
    EXPECT_TRUE(model.connections.state().stripeApps.empty());
    EXPECT_FALSE(model.connections.state().hasGitHub);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->state().step, 3);
    EXPECT_EQ(problem(), QStringLiteral("mossgrove-shop was not added. The saved state could not be read, so nothing "
                                        "is saved this run. Nothing was stored, token and key included."));
    EXPECT_EQ(sheet->problemLine()->textFormat(), Qt::PlainText);
    // Going back clears it.
    QTest::mouseClick(sheet->leftButton(), Qt::LeftButton);
    EXPECT_EQ(problem(), QString());
}

TEST_F(AddAppSheetTest, ADomainTypedWhileTheReadingRunsIsCleanedWhenTheAppIsAdded) {
    model.client->hold();
    QTest::mouseClick(sheet->chooseStep()->chooseButton(), Qt::LeftButton);
    type(sheet->chooseStep()->domainField(), QStringLiteral("Example.com"));
    QTest::mouseClick(sheet->rightButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return model.client->requests() > 0; }));
    // The field stays usable while the reading runs.
    type(sheet->chooseStep()->domainField(), QStringLiteral("/Admin Page"));
    EXPECT_EQ(sheet->state().domain, "example.com/Admin Page");
    model.client->release();
    ASSERT_TRUE(spinUntil([&] { return sheet->state().step == 2; }));
    // The review names the domain that was read, not the text typed since.
    EXPECT_TRUE(sheet->checkStep()->summary()->text().contains(
        QStringLiteral(" and example.com. Your code stayed on this computer.")))
        << sheet->checkStep()->summary()->text().toStdString();
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_EQ(model.apps.size(), 1u);
    const WatchedApp& app = model.apps[0];
    EXPECT_EQ(app.domains, (std::vector<std::string>{"example.com"}));
    EXPECT_EQ(app.endpoints, (std::vector<std::string>{"https://example.com/"}));
    // The domain read is the domain kept: what only the domain showed is known to be only in its records.
    for (const UsedService& used : app.stack.services) EXPECT_EQ(used.dnsOnly, used.service == sendgrid);
}

TEST_F(AddAppSheetTest, NoOtherFolderCanBeChosenWhileTheReadingRunsSoTheAppKeepsTheFolderItWasReadFrom) {
    // A second repository that uses none of the first one's services.
    QTemporaryDir other;
    const QString blog = other.path() + QStringLiteral("/blog-b");
    std::filesystem::create_directories(blog.toStdString());
    std::ofstream(std::filesystem::path(blog.toStdString()) / "package.json")
        << R"({"name": "blog-b", "version": "0.1.0", "dependencies": {"marked": "^12.0.0"}})";

    model.client->hold();
    QTest::mouseClick(sheet->chooseStep()->chooseButton(), Qt::LeftButton);
    type(sheet->chooseStep()->domainField(), QStringLiteral("example.com"));
    QTest::mouseClick(sheet->rightButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return model.client->requests() > 0; }));

    chooser.answer = blog;
    EXPECT_FALSE(sheet->chooseStep()->chooseButton()->isEnabled());
    QTest::mouseClick(sheet->chooseStep()->chooseButton(), Qt::LeftButton);
    Q_EMIT sheet->chooseStep()->pickAsked();
    EXPECT_EQ(chooser.asked.size(), 1u) << "no folder panel while the reading runs";
    EXPECT_EQ(sheet->state().folder, repository.path().toStdString());

    model.client->release();
    ASSERT_TRUE(spinUntil([&] { return sheet->state().step == 2; }));
    // Back at the first step, with no reading running, the folder can be changed again.
    QTest::mouseClick(sheet->leftButton(), Qt::LeftButton);
    EXPECT_TRUE(sheet->chooseStep()->chooseButton()->isEnabled());
    key(Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return sheet->state().step == 2; }));
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_EQ(model.apps.size(), 1u);
    ASSERT_TRUE(model.bookmarks[0].has_value());
    EXPECT_EQ(model.bookmarks[0]->path, repository.path().toStdString());
    const auto& services = model.apps[0].stack.services;
    EXPECT_TRUE(std::any_of(services.begin(), services.end(), [](const UsedService& used) { return used.service == stripe; }));
}

TEST_F(AddAppSheetTest, ADomainChangedWhileTheReadingRunsIsNotTakenForTheOneRead) {
    model.client->hold();
    QTest::mouseClick(sheet->chooseStep()->chooseButton(), Qt::LeftButton);
    type(sheet->chooseStep()->domainField(), QStringLiteral("example.com"));
    QTest::mouseClick(sheet->rightButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return model.client->requests() > 0; }));
    sheet->chooseStep()->domainField()->selectAll();
    type(sheet->chooseStep()->domainField(), QStringLiteral("https://Shop.Example/"));
    model.client->release();
    ASSERT_TRUE(spinUntil([&] { return sheet->state().step == 2; }));
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_EQ(model.apps.size(), 1u);
    EXPECT_EQ(model.apps[0].domains, (std::vector<std::string>{"shop.example"}));
    for (const UsedService& used : model.apps[0].stack.services) EXPECT_FALSE(used.dnsOnly);
}

TEST_F(AddAppSheetTest, WhatCannotBeADomainIsRefusedWithASentenceAndStaysTyped) {
    type(sheet->chooseStep()->nameField(), QStringLiteral("Shop"));
    struct Case {
        QString typed;
        QString sentence;
    };
    for (const Case& c : {
             Case{QStringLiteral("example.com:8080"),
                  QStringLiteral("example.com:8080 isn't a domain: leave out the port, as in example.com.")},
             Case{QStringLiteral("https://192.0.2.10/admin"),
                  QStringLiteral("192.0.2.10 is an address, not a domain. Type the domain that leads to it.")},
             Case{QStringLiteral(".."), QStringLiteral(".. can't be a domain. Type one such as example.com.")},
             Case{QStringLiteral("https://"),
                  QStringLiteral("https:// can't be a domain. Type one such as example.com.")},
             Case{QStringLiteral("https://al:hunter2@Example.com/"),
                  QStringLiteral("A domain has no user name or password in front of it. Type the domain alone, as "
                                 "in example.com.")},
         }) {
        sheet->chooseStep()->domainField()->clear();
        type(sheet->chooseStep()->domainField(), c.typed);
        QTest::mouseClick(sheet->rightButton(), Qt::LeftButton);
        EXPECT_EQ(sheet->state().step, 1) << c.typed.toStdString();
        EXPECT_FALSE(sheet->state().reading);
        EXPECT_EQ(problem(), c.sentence);
        EXPECT_EQ(sheet->chooseStep()->domainField()->text(), c.typed);
    }
    EXPECT_TRUE(model.requests.empty());

    // A name in another script is read in its ASCII form, a root dot at its end dropped.
    sheet->chooseStep()->domainField()->clear();
    paste(sheet->chooseStep()->domainField(), QStringLiteral("Bücher.example."));
    QTest::mouseClick(sheet->rightButton(), Qt::LeftButton);
    EXPECT_EQ(problem(), QString());
    ASSERT_EQ(model.requests.size(), 1u);
    EXPECT_EQ(model.requests[0].domain, "xn--bcher-kva.example");
    EXPECT_EQ(sheet->chooseStep()->domainField()->text(), QStringLiteral("xn--bcher-kva.example"));
    ASSERT_TRUE(spinUntil([&] { return sheet->state().step == 2; }));
}

TEST_F(AddAppSheetTest, APastedKeyIsTrimmedAndOneWithABreakInsideIsRefusedWithItsOwnSentence) {
    readFixture();
    key(Qt::Key_Return);
    paste(sheet->connectStep()->keyField(), QStringLiteral("rk_live_ab\ncd"));
    key(Qt::Key_Return);
    EXPECT_TRUE(model.apps.empty());
    EXPECT_TRUE(model.secrets->secrets().empty());
    EXPECT_EQ(sheet->state().step, 3);
    EXPECT_EQ(problem().toStdString(), ConnectionProblems::keyUnusable);
    EXPECT_EQ(sheet->connectStep()->keyField()->text(), QStringLiteral("rk_live_ab\ncd"));

    sheet->connectStep()->keyField()->selectAll();
    paste(sheet->connectStep()->keyField(), QStringLiteral("  rk_live_abcd\r\n"));
    key(Qt::Key_Return);
    ASSERT_EQ(model.apps.size(), 1u);
    ASSERT_TRUE(spinUntil([&] { return !model.secrets->secrets().empty(); }));
    EXPECT_EQ(model.secrets->secrets(),
              (std::map<std::string, std::string>{{"stripe:" + model.apps[0].id, "rk_live_abcd"}}));
    EXPECT_TRUE(model.connections.state().problems.empty());
}

TEST_F(AddAppSheetTest, AKeyPastedWithAnInvisibleCharacterInsideIsRefusedAndOneAtItsEndIsTrimmed) {
    readFixture();
    key(Qt::Key_Return);
    paste(sheet->connectStep()->keyField(), QStringLiteral("rk_live_ab\u2028cd"));
    key(Qt::Key_Return);
    EXPECT_TRUE(model.apps.empty());
    EXPECT_TRUE(model.secrets->secrets().empty());
    EXPECT_EQ(problem().toStdString(), ConnectionProblems::keyUnusable);

    sheet->connectStep()->keyField()->selectAll();
    paste(sheet->connectStep()->keyField(), QStringLiteral("rk_live_abcd\u200B"));
    key(Qt::Key_Return);
    ASSERT_EQ(model.apps.size(), 1u);
    ASSERT_TRUE(spinUntil([&] { return !model.secrets->secrets().empty(); }));
    EXPECT_EQ(model.secrets->secrets(),
              (std::map<std::string, std::string>{{"stripe:" + model.apps[0].id, "rk_live_abcd"}}));
}

TEST_F(AddAppSheetTest, AFolderThatCannotBeReadIsSaidToBeSoNotTakenForAnEmptyOne) {
    QTemporaryDir scratch;
    const QString gone = scratch.path() + QStringLiteral("/gone");
    std::filesystem::create_directories(gone.toStdString());
    chooser.answer = gone;
    QTest::mouseClick(sheet->chooseStep()->chooseButton(), Qt::LeftButton);
    std::filesystem::remove(gone.toStdString());
    QTest::mouseClick(sheet->rightButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return sheet->state().step == 2; }));
    EXPECT_EQ(sheet->checkStep()->title()->text(), QStringLiteral("gone uses 0 services"));
    EXPECT_TRUE(problem().startsWith(QStringLiteral("The repo folder couldn't be read (")));
    EXPECT_TRUE(problem().endsWith(
        QStringLiteral("), so nothing in it was found. Check that you can open it, then go back and read it again.")));

    // A folder that can be read, even an empty one, says nothing of the kind.
    std::filesystem::create_directories(gone.toStdString());
    QTest::mouseClick(sheet->leftButton(), Qt::LeftButton);
    key(Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return sheet->state().step == 2 && !sheet->state().reading; }));
    EXPECT_EQ(problem(), QString());
}

TEST_F(AddAppSheetTest, AManifestSkippedAsTooLargeOrNotParsingIsNamedWithWhyNotTakenForAnAppThatUsesNothing) {
    QTemporaryDir scratch;
    struct Case {
        const char* folder;
        std::string manifest;
        QString problem;
    };
    const Case cases[] = {
        {"broken-shop", R"({"dependencies": {"stripe": "^14.21.0",})",
         QStringLiteral("package.json (it doesn't parse) was skipped, so nothing in it was found. Check it, then go "
                        "back and read it again.")},
        {"huge-shop", R"({"dependencies": {"stripe": "^14.21.0"}})" + std::string(16 * 1024 * 1024, ' '),
         QStringLiteral("package.json (16 MiB or larger, more than Quillmere reads) was skipped, so nothing in it was "
                        "found. Check it, then go back and read it again.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const std::filesystem::path folder = std::filesystem::path(scratch.path().toStdString()) / c.folder;
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "package.json", std::ios::binary) << c.manifest;
        chooser.answer = QString::fromStdString(folder.string());
        QTest::mouseClick(sheet->chooseStep()->chooseButton(), Qt::LeftButton);
        key(Qt::Key_Return);
        ASSERT_TRUE(spinUntil([&] { return sheet->state().step == 2 && !sheet->state().reading; }));
        EXPECT_EQ(sheet->checkStep()->title()->text(), QString::fromStdString(std::string(c.folder) + " uses 0 services"));
        EXPECT_EQ(problem(), c.problem);
        QTest::mouseClick(sheet->leftButton(), Qt::LeftButton);
    }
    // The same folder with its manifest mended says nothing of the kind, and finds what it lists.
    std::ofstream(std::filesystem::path(scratch.path().toStdString()) / "huge-shop" / "package.json", std::ios::binary)
        << R"({"dependencies": {"stripe": "^14.21.0"}})";
    key(Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return sheet->state().step == 2 && !sheet->state().reading; }));
    EXPECT_EQ(problem(), QString());
    EXPECT_EQ(sheet->checkStep()->title()->text(), QStringLiteral("huge-shop uses 1 service"));
}

TEST_F(AddAppSheetTest, TheNameFollowsTheChosenFolderUntilOneIsTyped) {
    QTemporaryDir other;
    const QString blog = other.path() + QStringLiteral("/blog-b");
    std::filesystem::create_directories(blog.toStdString());
    QLineEdit* name = sheet->chooseStep()->nameField();

    QTest::mouseClick(sheet->chooseStep()->chooseButton(), Qt::LeftButton);
    EXPECT_EQ(name->text(), QStringLiteral("mossgrove-shop"));
    // "Choose another…": the name was the first folder's, so it becomes the new one's.
    chooser.answer = blog;
    QTest::mouseClick(sheet->chooseStep()->chooseButton(), Qt::LeftButton);
    EXPECT_EQ(name->text(), QStringLiteral("blog-b"));
    EXPECT_EQ(sheet->state().name, "blog-b");
    key(Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return sheet->state().step == 2; }));
    EXPECT_EQ(sheet->checkStep()->title()->text(), QStringLiteral("blog-b uses 0 services"));

    // A name the user typed stays whatever folder is chosen after it.
    QTest::mouseClick(sheet->leftButton(), Qt::LeftButton);
    name->selectAll();
    type(name, QStringLiteral("Mossgrove Blog"));
    chooser.answer = repository.path();
    QTest::mouseClick(sheet->chooseStep()->chooseButton(), Qt::LeftButton);
    EXPECT_EQ(name->text(), QStringLiteral("Mossgrove Blog"));
    // Emptied by the user, it takes the next folder's name again.
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Backspace);
    chooser.answer = blog;
    QTest::mouseClick(sheet->chooseStep()->chooseButton(), Qt::LeftButton);
    EXPECT_EQ(name->text(), QStringLiteral("blog-b"));
}

TEST_F(AddAppSheetTest, AReadingThatFailsEndsItsBusyStateAndSaysSo) {
    model.failReading = true;
    QTest::mouseClick(sheet->chooseStep()->chooseButton(), Qt::LeftButton);
    QTest::mouseClick(sheet->rightButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return !sheet->state().reading; }));
    EXPECT_EQ(sheet->state().step, 1);
    EXPECT_TRUE(sheet->chooseStep()->progress()->isHidden());
    EXPECT_TRUE(sheet->rightButton()->isEnabled());
    EXPECT_EQ(problem(), QStringLiteral("The reading failed before it finished, so nothing was found. Try again."));
    // Reading again works once the cause is gone.
    model.failReading = false;
    QTest::mouseClick(sheet->rightButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return sheet->state().step == 2; }));
    EXPECT_EQ(problem(), QString());
}

TEST_F(AddAppSheetTest, AReadingThatEndsAfterTheSheetWasCancelledTouchesNothing) {
    model.client->hold();
    QTest::mouseClick(sheet->chooseStep()->chooseButton(), Qt::LeftButton);
    type(sheet->chooseStep()->domainField(), QStringLiteral("example.com"));
    QTest::mouseClick(sheet->rightButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return model.client->requests() > 0; }));
    // Cancel stays usable while the reading runs; the sheet then goes away as the main window lets it.
    key(Qt::Key_Escape);
    EXPECT_FALSE(sheet->isVisible());
    sheet.reset();
    model.client->release();
    spinFor(300ms);
    EXPECT_TRUE(model.apps.empty());
    EXPECT_TRUE(model.secrets->secrets().empty());
    EXPECT_TRUE(model.connections.state().problems.empty());
}

}  // namespace
}  // namespace quillmere
