/*
 * Tests filterSuffix and DialogFileChooser's save flow by driving real QFileDialog widgets. Each
 * test arms whenShown callbacks before the blocking chooseSaveFile call, because the modal
 * dialog's own event loop is what runs their timers. The callbacks type a name, press Save, answer
 * any overwrite QMessageBox and record its text. Together the tests check that a name typed with
 * no suffix, or with a dot of its own, gets the filter's suffix. They also check that the
 * overwrite question names that suffixed file.
 */
#include <functional>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/screens/pieces/file_chooser.hpp"

namespace quillmere {
namespace {

// The suffix is taken from the first pattern inside the parentheses, after its "*.". A bare "*" or
// an empty filter gives an empty suffix, and a compound pattern such as "*.tar.gz" keeps both
// parts.
TEST(FileChooser, GivesTheSuffixOfTheFiltersFirstPattern) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"PDF (*.pdf)", "pdf"},
        {"Markdown (*.md)", "md"},
        {"JSON (*.json *.txt)", "json"},
        {"Archives (*.tar.gz)", "tar.gz"},
        {"All files (*)", ""},
        {"", ""},
    };
    // Streaming the filter into the expectation names the failing case in the test output.
    for (const auto& [filter, suffix] : cases)
        EXPECT_EQ(filterSuffix(QString::fromUtf8(filter)), QString::fromUtf8(suffix)) << filter;
}

// Runs `act` on the first visible top-level widget of type T once one shows, checking every few milliseconds.
// Opens `folder` in the dialog, types `name` into its name field and presses its Save button.
void typeAndSave(QFileDialog* dialog, const QString& folder, const QString& path) {
    // The folder is set before the name is typed, so the typed name resolves inside the temporary
    // folder.
    dialog->setDirectory(folder);
    // Both children are found by their object names, so this only works on the widget-based
    // dialog; the ASSERTs return from this helper when either is missing.
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(name, nullptr);
    ASSERT_NE(buttons, nullptr);
    // The field is cleared first because the dialog opens with the suggested name already in it;
    // the typed text would otherwise be added to that name.
    name->clear();
    QTest::keyClicks(name, path);
    QTest::mouseClick(buttons->button(QDialogButtonBox::Save), Qt::LeftButton);
}

// Each failed search arms a fresh timer for itself, so polling goes on until a visible T appears
// and never stops on its own.
template <class T>
void whenShown(std::function<void(T*)> act) {
    // The callback is captured by value because the timer fires after whenShown has returned.
    QTimer::singleShot(10, [act] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<T*>(widget); found != nullptr && found->isVisible()) {
                act(found);
                return;
            }
        }
        // No visible T was found yet, so the search is tried again 10 ms later.
        whenShown<T>(act);
    });
}

// With an existing notes.md, typing "notes" under the Markdown filter must raise the overwrite
// question for notes.md. Answering No must make the chooser return nothing.
TEST(FileChooser, ANameTypedWithoutItsSuffixIsAskedAboutAsTheFileThatWillBeWritten) {
    QTemporaryDir folder;
    const QString existing = folder.filePath(QStringLiteral("notes.md"));
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept\n");
    }
    QString question;
    // The message-box watcher is armed inside the dialog callback and before Save is pressed.
    // Pressing Save opens the box modally, and only that box's loop can run the watcher.
    whenShown<QFileDialog>([&](QFileDialog* dialog) {
        whenShown<QMessageBox>([&](QMessageBox* box) {
            question = box->text();
            QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
        });
        typeAndSave(dialog, folder.path(), QStringLiteral("notes"));
        // After No, the dialog is closed here so that chooseSaveFile returns.
        dialog->reject();
    });
    DialogFileChooser chooser;
    const auto chosen = chooser.chooseSaveFile(nullptr, QStringLiteral("Export Report"),
                                               QStringLiteral("Quillmere report.md"), QStringLiteral("Markdown (*.md)"));
    EXPECT_EQ(chosen, std::nullopt);
    EXPECT_TRUE(question.startsWith(QStringLiteral("notes.md already exists."))) << question.toStdString();
}

// A name with a dot of its own ("report.v2") gets no suffix from the dialog, but one is added after it: the
// question is about that file, and the answer is the file that will be written.
TEST(FileChooser, ANameWithADotIsAskedAboutWithTheSuffixItWillBeWrittenWith) {
    struct Case {
        QMessageBox::StandardButton answer;
        std::optional<QString> chosen;
    };
    // The two answers both run against a fresh folder: No must give no file, and Yes must give the
    // existing report.v2.md in that folder.
    for (const Case& c : {Case{QMessageBox::No, std::nullopt}, Case{QMessageBox::Yes, QStringLiteral("report.v2.md")}}) {
        QTemporaryDir folder;
        const QString existing = folder.filePath(QStringLiteral("report.v2.md"));
        {
            QFile file(existing);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("kept\n");
        }
        QString question;
        whenShown<QFileDialog>([&](QFileDialog* dialog) {
            whenShown<QMessageBox>([&](QMessageBox* box) {
                question = box->text();
                QTest::mouseClick(box->button(c.answer), Qt::LeftButton);
            });
            typeAndSave(dialog, folder.path(), QStringLiteral("report.v2"));
            // Depending on the answer the dialog may already be closed after Save, so it is
            // rejected only while it is still showing.
            if (dialog->isVisible()) dialog->reject();
        });
        DialogFileChooser chooser;
        const auto chosen = chooser.chooseSaveFile(nullptr, QStringLiteral("Export Report"),
                                                   QStringLiteral("Quillmere report.md"),
                                                   QStringLiteral("Markdown (*.md)"));
        EXPECT_TRUE(question.startsWith(QStringLiteral("report.v2.md already exists."))) << question.toStdString();
        // The expected file is resolved against this pass's temporary folder, since each pass has
        // a different path.
        EXPECT_EQ(chosen, c.chosen ? std::optional(folder.filePath(*c.chosen)) : std::nullopt);
    }
}

// No file exists here, so no question is asked, and "report.v2" comes back as report.v2.pdf under
// the PDF filter.
TEST(FileChooser, ANameWithADotIsGivenTheSuffix) {
    QTemporaryDir folder;
    whenShown<QFileDialog>(
        [&](QFileDialog* dialog) { typeAndSave(dialog, folder.path(), QStringLiteral("report.v2")); });
    DialogFileChooser chooser;
    const auto chosen = chooser.chooseSaveFile(nullptr, QStringLiteral("Export Report"),
                                               QStringLiteral("Quillmere report.pdf"), QStringLiteral("PDF (*.pdf)"));
    EXPECT_EQ(chosen, folder.filePath(QStringLiteral("report.v2.pdf")));
}

// "notes" comes back with the PDF filter's suffix as notes.pdf.
TEST(FileChooser, ANameTypedWithoutItsSuffixIsGivenIt) {
    QTemporaryDir folder;
    whenShown<QFileDialog>(
        [&](QFileDialog* dialog) { typeAndSave(dialog, folder.path(), QStringLiteral("notes")); });
    DialogFileChooser chooser;
    const auto chosen = chooser.chooseSaveFile(nullptr, QStringLiteral("Export Report"),
                                               QStringLiteral("Quillmere report.pdf"), QStringLiteral("PDF (*.pdf)"));
    EXPECT_EQ(chosen, folder.filePath(QStringLiteral("notes.pdf")));
}

}  // namespace
}  // namespace quillmere
