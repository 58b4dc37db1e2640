/*
 * Checks IncidentView's widgets, built through NoticeSetup, which holds the inputs, a poster and a
 * file chooser and builds views from them. Tests change setup.inputs before building a view, or
 * before calling refresh(), and then read the chip, reasons, touches line, link and notice panel.
 * The notice panel's channels are tested in turn: posting in demo mode, copying to the clipboard,
 * and saving a banner file, including failed saves. Layout and outline contrast are measured from
 * widget geometry and rendered pixels.
 */
#include "app/screens/incident/incident_view.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "app/screens/app_page/lead_paragraph.hpp"
#include "app/screens/incident/notice_panel.hpp"
#include "app/screens/pieces/dot.hpp"
#include "app/screens/pieces/segmented_control.hpp"
#include "app/screens/pieces/verdict_chip.hpp"
#include "app/screens/pieces/text_pieces.hpp"
#include "app/screens/theme/contrast.hpp"
#include "app/screens/theme/theme.hpp"
#include "app/screens/theme/themed.hpp"
#include "screens/incident/notice_setup.hpp"

namespace quillmere {
namespace {

using namespace testing;

// The colour drawn in the middle of the chip's dot.
QRgb chipDot(VerdictChip& chip) {
    // Returns 0 when the chip has no Dot child.
    const auto* dot = chip.findChild<Dot*>();
    if (dot == nullptr) return 0;
    // Renders the chip and reads the pixel at the dot's centre. The mask drops the alpha byte so
    // only RGB is compared.
    return chip.grab().toImage().pixelColor(dot->geometry().center()).rgb() & 0xFFFFFF;
}

// Applies the same RGB mask as chipDot, so the two results can be compared directly.
QRgb themed(Theme::Colour colour, const QWidget& widget) { return Theme::colour(colour, widget).rgb() & 0xFFFFFF; }

// keyClicks sends real key events to the focused field, so edit signals fire as they would for a
// user, which setText would not trigger.
void type(QWidget* field, const QString& text) {
    field->setFocus();
    QTest::keyClicks(field, text);
}

TEST(IncidentView, ShowsTheIncidentAsTheModelHasIt) {
    struct Case {
        const char* name;
        std::function<void(IncidentInputs&)> change;
        std::function<void(IncidentView&)> expect;
    };
    const std::vector<Case> cases = {
        {"might have", [](IncidentInputs&) {},
         [](IncidentView& view) {
             EXPECT_EQ(view.chip()->text().toStdString(), "Might have · Shop");
             EXPECT_TRUE(view.chip()->amber());
             // Compares rendered pixels, not a stored colour, so the check holds for what is
             // actually painted.
             EXPECT_EQ(chipDot(*view.chip()), themed(Theme::Colour::mightHave, *view.chip()))
                 << "might have is one colour in the chip, the strips and the lanes";
             EXPECT_EQ(view.title()->text().toStdString(), "Elevated API errors");
             EXPECT_EQ(view.subtitle()->text().toStdString(), "Stripe · 28 Oct · still open");
             ASSERT_EQ(view.reasonTexts().size(), 3U);
             EXPECT_EQ(view.reasonTexts()[1]->text().toStdString(), "Your side · Checkout calls the Payments API.");
             EXPECT_EQ(view.reasonColours()[1], Theme::Colour::secondary);
             EXPECT_EQ(view.reasonTexts()[2]->text().toStdString(), "The rest of Shop · Anthropic and Vercel · normal");
             EXPECT_TRUE(view.touches()->isVisible());
             EXPECT_EQ(view.touchesLine()->text().toStdString(), "Checkout");
             EXPECT_TRUE(view.notice()->isVisible());
             EXPECT_TRUE(view.link()->isVisible());
         }},
        {"touched services no longer in the stack",
         [](IncidentInputs& in) { in.assessment->touched = {ServiceRef::vendor("fastly")}; },
         [](IncidentView& view) {
             // Unlike "missing app", the section stays, and only its line of names is hidden.
             EXPECT_TRUE(view.touches()->isVisible()) << "the heading and the caption stay";
             EXPECT_FALSE(view.touchesLine()->isVisible());
         }},
        {"missing app", [](IncidentInputs& in) { in.app.reset(); },
         [](IncidentView& view) {
             // Without an app: two reasons, no touches section and no notice, but the vendor link
             // stays.
             EXPECT_EQ(view.reasonTexts().size(), 2U);
             EXPECT_FALSE(view.touches()->isVisible());
             EXPECT_FALSE(view.notice()->isVisible());
             EXPECT_TRUE(view.link()->isVisible());
         }},
        {"no components", [](IncidentInputs& in) { in.assessment->incident.components.clear(); },
         [](IncidentView& view) {
             EXPECT_EQ(view.reasonTexts()[0]->text().toStdString(), "Stripe's status page · names no component");
         }},
        {"unknown vendor", [](IncidentInputs& in) { in.assessment->incident.vendor = "nowhere-corp"; },
         [](IncidentView& view) {
             EXPECT_EQ(view.subtitle()->text().toStdString(), "nowhere-corp · 28 Oct · still open");
             EXPECT_EQ(view.reasonTexts()[0]->text().toStdString(), "nowhere-corp's status page · Payments and Checkout");
         }},
        {"not you", [](IncidentInputs& in) { in.assessment->verdict = IncidentVerdict::notYou("Only the EU."); },
         [](IncidentView& view) {
             EXPECT_EQ(view.chip()->text().toStdString(), "Not you · Shop");
             EXPECT_FALSE(view.chip()->amber());
             EXPECT_EQ(chipDot(*view.chip()), themed(Theme::Colour::indigo, *view.chip()));
             EXPECT_EQ(view.reasonColours()[1], Theme::Colour::secondary);
             EXPECT_FALSE(view.notice()->isVisible());
         }},
        {"affecting",
         [](IncidentInputs& in) { in.assessment->verdict = IncidentVerdict::affecting("Checkout calls it."); },
         [](IncidentView& view) {
             EXPECT_TRUE(view.chip()->amber());
             EXPECT_EQ(chipDot(*view.chip()), themed(Theme::Colour::needsYou, *view.chip()));
         }},
        {"resolved", [](IncidentInputs& in) { in.assessment->incident.resolved = hoursBefore(1); },
         [](IncidentView& view) {
             EXPECT_EQ(view.subtitle()->text().toStdString(), "Stripe · 28 Oct · resolved");
             // Once resolved, the notice switches to the all-clear draft.
             EXPECT_EQ(view.notice()->heading()->text().toStdString(), "The all-clear");
             // Judged might have: it is not said to have stopped the app.
             EXPECT_EQ(view.notice()->titleField()->text().toStdString(), "Shop is working normally");
         }},
        {"file address", [](IncidentInputs& in) { in.assessment->incident.url = "file:///etc/passwd"; },
         [](IncidentView& view) { EXPECT_FALSE(view.link()->isVisible()); }},
        {"markup in outside texts",
         [](IncidentInputs& in) { in.assessment->incident.title = "<b>Outage</b> & more"; },
         [](IncidentView& view) {
             // Plain text format makes the markup appear literally instead of being rendered.
             EXPECT_EQ(view.title()->textFormat(), Qt::PlainText);
             EXPECT_EQ(view.title()->text().toStdString(), "<b>Outage</b> & more");
         }},
    };
    // Each case gets a fresh setup, and the view is built after the change, so the first build
    // already reflects it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NoticeSetup setup;
        c.change(setup.inputs);
        auto view = setup.view();
        c.expect(*view);
    }
}

TEST(IncidentView, TheVendorLinkAsksToOpenItsAddress) {
    NoticeSetup setup;
    auto view = setup.view();
    QSignalSpy opened(view.get(), &IncidentView::openAsked);
    // A click on the link emits openAsked with the incident's address; nothing is opened here.
    QTest::mouseClick(view->link(), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0][0].toUrl(), QUrl(QStringLiteral("https://status.stripe.com/incidents/9")));
}

TEST(IncidentView, TypedNoticeSurvivesRefreshesUntilTheIncidentResolves) {
    NoticeSetup setup;
    // In demo mode the action posts nothing and reports that in the outcome line.
    setup.inputs.isDemo = true;
    auto view = setup.view();
    NoticePanel& panel = *view->notice();
    EXPECT_EQ(panel.titleField()->text().toStdString(), "Checkout may not work for a while");

    // Clearing and then typing replaces the default draft with the user's own text.
    panel.titleField()->clear();
    type(panel.titleField(), QStringLiteral("Card payments are slow"));
    panel.messageField()->clear();
    type(panel.messageField(), QStringLiteral("We are on it."));
    QTest::mouseClick(panel.actionButton(), Qt::LeftButton);
    EXPECT_EQ(panel.outcome()->text().toStdString(), "Sample data: nothing was posted.");
    // A later update and an extra component change the incident but must not overwrite the typed
    // draft.
    setup.inputs.assessment->incident.updated = hoursBefore(0.5);
    setup.inputs.assessment->incident.components.push_back("Billing");
    view->refresh();
    EXPECT_EQ(panel.titleField()->text().toStdString(), "Card payments are slow");
    EXPECT_EQ(panel.messageField()->toPlainText().toStdString(), "We are on it.");
    EXPECT_TRUE(panel.outcome()->isVisible());

    // Resolving the incident discards the typed draft for the all-clear text, hides the outcome
    // and leaves nothing posted.
    setup.inputs.assessment->incident.resolved = hoursBefore(0.1);
    view->refresh();
    EXPECT_EQ(panel.titleField()->text().toStdString(), "Shop is working normally");
    EXPECT_EQ(panel.messageField()->toPlainText().toStdString(),
              "Checkout and everything else in Shop work as usual. Thank you for your patience.");
    EXPECT_FALSE(panel.outcome()->isVisible());
    EXPECT_FALSE(panel.posted());

    // Another incident's screen starts from its own draft.
    IncidentInputs other = incidentInputs(stripeIncident());
    // A new id gets a separate draft. With nothing touched, the default title names the app rather
    // than a service.
    other.assessment->incident.id = "stripe:10";
    other.assessment->touched = {};
    // The lambda captures other by value, so the view reads its own copy.
    IncidentView next([other] { return other; }, &setup.poster, &setup.chooser);
    EXPECT_EQ(next.notice()->titleField()->text().toStdString(), "Shop may be having problems");
}

TEST(IncidentView, CopyPutsTheTitleTwoLineBreaksAndTheMessage) {
    NoticeSetup setup;
    auto view = setup.view();
    NoticePanel& panel = *view->notice();
    // The channel buttons belong to the shared SegmentedControl, checked through the parent's
    // type.
    EXPECT_NE(qobject_cast<SegmentedControl*>(panel.channelButton(NoticeChannel::copy)->parentWidget()), nullptr)
        << "the shared segmented picker";
    QTest::mouseClick(panel.channelButton(NoticeChannel::copy), Qt::LeftButton);
    EXPECT_EQ(panel.actionButton()->text().toStdString(), "Copy the notice");
    // The title holds markup and the message a line break, to show both are copied verbatim.
    panel.titleField()->setText(QStringLiteral("Title <b>"));
    panel.messageField()->setPlainText(QStringLiteral("Line one\nline two"));

    QTest::mouseClick(panel.actionButton(), Qt::LeftButton);

    // The clipboard holds the title, a blank line, then the message, with no escaping.
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "Title <b>\n\nLine one\nline two");
    EXPECT_EQ(panel.actionButton()->text().toStdString(), "Copied");
    type(panel.titleField(), QStringLiteral(" more"));
    // Typing after the copy does not put the button's label back.
    EXPECT_EQ(panel.actionButton()->text().toStdString(), "Copied");
}

TEST(IncidentView, SavesTheBannerFileOrSaysWhyNot) {
    // QTemporaryDir removes the folder and its contents at the end of the test.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("status-banner.json"));
    NoticeSetup setup;
    auto view = setup.view();
    NoticePanel& panel = *view->notice();
    QTest::mouseClick(panel.channelButton(NoticeChannel::banner), Qt::LeftButton);
    EXPECT_EQ(panel.actionButton()->text().toStdString(), "Save the banner file…");

    // Cancelled: nothing written, nothing said.
    QTest::mouseClick(panel.actionButton(), Qt::LeftButton);
    // The chooser has no answer yet, so the save is treated as cancelled after one question.
    EXPECT_EQ(setup.chooser.asked.size(), 1U);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(panel.bannerProblem()->isVisible());

    // With a chosen path the file is written. The checks look for keys in the saved JSON rather
    // than its exact layout.
    setup.chooser.answer = path;
    QTest::mouseClick(panel.actionButton(), Qt::LeftButton);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray saved = written.readAll();
    written.close();
    EXPECT_TRUE(saved.contains("\"app\": \"Shop\"")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("\"state\": \"active\""));
    EXPECT_FALSE(panel.bannerProblem()->isVisible());

    // Saving a banner does not count as posting.
    EXPECT_FALSE(panel.posted());
}

// Whether this process is kept out of a folder without write permission (the superuser is not).
bool permissionsHold(const QString& folder) {
    QFile probe(QDir(folder).filePath(QStringLiteral("probe")));
    const bool wrote = probe.open(QIODevice::WriteOnly);
    if (wrote) probe.remove();
    return !wrote;
}

TEST(IncidentView, AFailedBannerSaveLeavesTheOldFileAndSaysWhy) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("status-banner.json"));
    NoticeSetup setup;
    auto view = setup.view();
    NoticePanel& panel = *view->notice();
    QTest::mouseClick(panel.channelButton(NoticeChannel::banner), Qt::LeftButton);
    // Only the start and end of the message are checked; the reason between the brackets is not.
    const auto expectFailureLine = [&panel] {
        EXPECT_TRUE(panel.bannerProblem()->isVisible());
        EXPECT_TRUE(panel.bannerProblem()->text().startsWith(QStringLiteral("The banner file couldn't be saved (")))
            << panel.bannerProblem()->text().toStdString();
        EXPECT_TRUE(panel.bannerProblem()->text().endsWith(QStringLiteral("). Nothing was written.")));
        EXPECT_FALSE(panel.posted()) << "the status page's outcome line is left alone";
    };

    // A name taken by a folder cannot be replaced by a file, whoever runs this.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("taken.json")));
    setup.chooser.answer = folder.filePath(QStringLiteral("taken.json"));
    QTest::mouseClick(panel.actionButton(), Qt::LeftButton);
    expectFailureLine();
    // The failed save leaves the existing folder in place.
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("taken.json"))).isDir());

    // A read-only folder: the file already there stays byte for byte.
    {
        // The inner scope closes the QFile, so the old bytes are on disk before the folder is made
        // read-only.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("{\"old\": true}\n");
    }
    // Owner may read and enter the folder but not write, so no file in it can be created or
    // replaced.
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Probed before the save. When permissions are not enforced, the save may succeed, so the
    // checks below run only when enforced.
    const bool enforced = permissionsHold(folder.path());
    setup.chooser.answer = path;
    QTest::mouseClick(panel.actionButton(), Qt::LeftButton);
    // Write permission is restored so QTemporaryDir can delete the folder afterwards.
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (enforced) {
        QFile kept(path);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("{\"old\": true}\n"));
        expectFailureLine();
    }
}

TEST(IncidentView, ItsColumnStartsAtTheLeadingEdgeAndIsAtMost820Wide) {
    NoticeSetup setup;
    auto view = setup.view();
    // Widths of 1060, 780 and 1600: two narrow layouts and one wide enough to test the 820 cap.
    for (const int width : {1280 - 220, 1000 - 220, 1600}) {
        SCOPED_TRACE(width);
        view->resize(width, 800);
        // Lets the layout apply the resize before geometry is read.
        QApplication::processEvents();
        for (QWidget* piece : {static_cast<QWidget*>(view->title()), static_cast<QWidget*>(view->notice())}) {
            const QRect placed(piece->mapTo(view.get(), QPoint()), piece->size());
            EXPECT_EQ(placed.left(), 36);
            EXPECT_LE(placed.width(), 820);
        }
        // The link lines up with the text above it: no button margin before its words.
        QPushButton* link = view->link();
        EXPECT_EQ(link->mapTo(view.get(), QPoint()).x(), 36);
        // The link is at most its text's advance plus one pixel for rounding, so it has no button
        // padding.
        EXPECT_LE(link->width(), std::ceil(QFontMetricsF(link->font()).horizontalAdvance(link->text())) + 1);
    }
}

TEST(IncidentView, TheOutcomeLineTakesTheRowBesideTheButton) {
    NoticeSetup setup;
    setup.inputs.isDemo = true;
    auto view = setup.view();
    view->resize(1000 - 220, 800);
    NoticePanel& panel = *view->notice();
    // Demo mode makes the default action show its outcome line without posting.
    QTest::mouseClick(panel.actionButton(), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(panel.outcome()->isVisible());
    const QFontMetrics metrics(panel.outcome()->font());
    // The label is tall enough for its text at its current width.
    EXPECT_GE(panel.outcome()->height(), panel.outcome()->heightForWidth(panel.outcome()->width()));
    // Shorter than two line spacings means the text fits on a single line.
    EXPECT_LT(panel.outcome()->height(), 2 * metrics.lineSpacing()) << "one line while the row has room";
    EXPECT_GE(panel.outcome()->width(), metrics.horizontalAdvance(panel.outcome()->text()));
    // The button stays at its size hint while the outcome line takes the rest of the row.
    EXPECT_EQ(panel.actionButton()->width(), panel.actionButton()->sizeHint().width()) << "the button keeps its width";
}

TEST(IncidentView, TheNoticeMessageFieldHasAVisibleOutlineInEveryAppearance) {
    NoticeSetup setup;
    auto view = setup.view();
    view->resize(1000 - 220, 800);
    for (const Appearance appearance : {Appearance::light, Appearance::dark, Appearance::highContrastLight,
                                        Appearance::highContrastDark}) {
        SCOPED_TRACE(static_cast<int>(appearance));
        // Setting the palette restyles the view. processEvents lets the new colours reach the
        // rendering.
        view->setPalette(Theme::palette(appearance));
        QApplication::processEvents();
        NoticePanel& panel = *view->notice();
        QWidget* box = panel.messageField()->parentWidget();
        ASSERT_NE(box, nullptr);
        const QImage shot = panel.grab().toImage();
        // Samples the left edge of the box around the message field, halfway down.
        const QPoint edge = box->mapTo(&panel, QPoint(0, box->height() / 2));
        const QColor outline = shot.pixelColor(edge);
        // Four pixels further left is taken as the card's background.
        const QColor card = shot.pixelColor(edge - QPoint(4, 0));
        // The outline must reach at least a 3:1 contrast ratio against the card in each
        // appearance.
        EXPECT_GE(Theme::contrastRatio(outline, card), 3.0)
            << outline.name().toStdString() << " on " << card.name().toStdString();
    }
}

}  // namespace
}  // namespace quillmere
