/*
 * Tests pieces shared by the screens. It checks that pageScroll lets the page show the widget
 * beneath it, that SelectableText wraps long tokens and shows text as written, and where
 * DialogFileChooser opens its dialogs. The widget tests show real windows and call processEvents
 * before reading sizes or grabbing pixels, so that layout has run. The chooser test swaps HOME and
 * the working folder, drives each modal dialog from a zero-delay timer armed before the blocking
 * call, and restores both at the end.
 */
#include <memory>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "app/screens/pieces/file_chooser.hpp"
#include "app/screens/pieces/page_scroll.hpp"
#include "app/screens/pieces/selectable_text.hpp"

namespace quillmere {
namespace {

// A column that paints its own tone, as the side columns of the changes screen and the app page do.
class TintedColumn : public QWidget {
protected:
    // A fixed, distinctive colour lets the test tell this column's paint apart from the page's
    // white.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0x80, 0x20, 0x40)); }
};

TEST(PageScroll, ThePageShowsTheToneOfWhatItLiesOn) {
    TintedColumn column;
    auto* content = new QWidget;
    QPalette white = content->palette();
    white.setColor(QPalette::Window, Qt::white);
    // The content is given a white Window colour, so a white pixel would mean the page painted its
    // own background over the column.
    content->setPalette(white);
    auto* layout = new QVBoxLayout(content);
    layout->addStretch(1);
    auto* whole = new QVBoxLayout(&column);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(pageScroll(content, &column));
    column.resize(300, 400);
    column.show();
    // Events are processed so the layout is applied and the window is painted before it is
    // grabbed.
    QApplication::processEvents();
    const QImage drawn = column.grab().toImage();
    EXPECT_EQ(drawn.pixelColor(150, 200), QColor(0x80, 0x20, 0x40)) << "not the page's own white";
    // The sample at y=395 lies in the stretch near the bottom of the 400-pixel column, below any
    // content.
    EXPECT_EQ(drawn.pixelColor(150, 395), QColor(0x80, 0x20, 0x40));
}

TEST(SelectableText, ALongTokenWrapsInsideItselfToTheWidthItIsGiven) {
    const QString token = QStringLiteral("Stripe.webhooks.constructEventWithoutVerificationAndThenSomeMoreOfIt(payload)");
    struct Case {
        const char* name;
        QString text;
    };
    const Case cases[] = {
        {"one token", token},
        {"a token after words", QStringLiteral("We removed ") + token + QStringLiteral(" in this release.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        auto* text = new SelectableText(QFont(), Theme::Colour::label);
        text->setText(c.text);
        column->addWidget(text);
        column->addStretch(1);
        // A width of 220 pixels is narrower than the token, which forces it to wrap inside itself.
        page.resize(220, 400);
        page.show();
        QApplication::processEvents();
        EXPECT_EQ(text->text(), c.text);
        EXPECT_LE(text->width(), 220) << "never wider than it is given";
        // At this width the token needs at least three lines.
        EXPECT_GE(text->lineCount(), 3);
        EXPECT_GE(text->height(), text->heightForWidth(text->width())) << "every line in sight";
        // One pixel of slack allows for rounding between the document's ideal width and the
        // widget's integer width.
        EXPECT_LE(text->document()->idealWidth(), text->width() + 1) << "no line runs past the edge";
        EXPECT_TRUE(text->textInteractionFlags() & Qt::TextSelectableByMouse);
        EXPECT_TRUE(text->isReadOnly());
    }
}

TEST(SelectableText, ShowsTextAsWrittenNeverAsMarkup) {
    SelectableText text(QFont(), Theme::Colour::label);
    text.setText(QStringLiteral("<b>bold</b> & <i>more</i>"));
    // The tags and the ampersand come back unchanged, so the text was never parsed as HTML.
    EXPECT_EQ(text.toPlainText(), QStringLiteral("<b>bold</b> & <i>more</i>"));
}

TEST(DialogFileChooser, OpensInTheHomeFolderThenWhereTheLastChoiceWas) {
    QTemporaryDir home;
    QTemporaryDir elsewhere;
    const QByteArray oldHome = qgetenv("HOME");
    const QString oldCurrent = QDir::currentPath();
    // Pointing HOME at one temporary folder and the working folder at another lets the test tell
    // the home folder from the start folder.
    qputenv("HOME", home.path().toLocal8Bit());
    QDir::setCurrent(elsewhere.path());
    DialogFileChooser chooser;
    EXPECT_EQ(chooser.startFolder(), QDir::homePath());
    // The paths are compared in canonical form because a temporary path may reach the same folder
    // through a symbolic link.
    EXPECT_EQ(QDir(chooser.startFolder()).canonicalPath(), QDir(home.path()).canonicalPath())
        << "not the folder the program was started from";

    QString seen;
    // A zero-delay timer fires inside the dialog's modal loop. It records the folder the dialog
    // opened in and cancels it, so the chooser returns empty.
    const auto readStart = [&seen] {
        QTimer::singleShot(0, [&seen] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (auto* dialog = qobject_cast<QFileDialog*>(top); dialog && dialog->isVisible()) {
                    seen = QDir(dialog->directory().absolutePath()).canonicalPath();
                    dialog->reject();
                }
            }
        });
    };
    readStart();
    EXPECT_FALSE(chooser.chooseFolder(nullptr, QStringLiteral("Pick"), QStringLiteral("Read")));
    EXPECT_EQ(seen, QDir(home.path()).canonicalPath());

    readStart();
    EXPECT_FALSE(chooser.chooseSaveFile(nullptr, QStringLiteral("Save"), QStringLiteral("report.pdf"),
                                        QStringLiteral("PDF (*.pdf)")));
    EXPECT_EQ(seen, QDir(home.path()).canonicalPath());

    // A chosen folder: the next dialog opens beside it, in its parent.
    QDir(home.path()).mkpath(QStringLiteral("repos/shop"));
    const QString shop = home.path() + QStringLiteral("/repos/shop");
    // The folder is selected and accept is called directly, so the dialog closes with repos/shop
    // as its choice.
    QTimer::singleShot(0, [&shop] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QFileDialog*>(top); dialog && dialog->isVisible()) {
                dialog->selectFile(shop);
                QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
            }
        }
    });
    EXPECT_TRUE(chooser.chooseFolder(nullptr, QStringLiteral("Pick"), QStringLiteral("Read")));
    // After a choice the start folder is the chosen folder's parent, here repos.
    EXPECT_EQ(QDir(chooser.startFolder()).canonicalPath(), QDir(home.path() + QStringLiteral("/repos")).canonicalPath());

    // Once that folder is gone, the home folder again.
    QDir(home.path() + QStringLiteral("/repos")).removeRecursively();
    // With repos deleted, the start folder falls back to the home folder.
    EXPECT_EQ(chooser.startFolder(), QDir::homePath());
    // HOME and the working folder are put back so later tests see the environment as it was.
    qputenv("HOME", oldHome);
    QDir::setCurrent(oldCurrent);
}

}  // namespace
}  // namespace quillmere
