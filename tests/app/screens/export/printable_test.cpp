/*
 * Tests for turning report markdown into print: `printStyle` gives each line kind its size,
 * weight, bullet and indents, `printable` builds a `QTextDocument` with one block per input line,
 * `withBreakOpportunities` splits long tokens, `pdfData` renders PDF bytes and can be stopped by a
 * flag, and `printedPage` draws one page as an image. The helpers `formatOf`, `blocks`,
 * `drawnLeftToRight` and `copiedText` read the results back from block fragments, line geometry or
 * `pdftotext` output. Any check on line positions first calls `documentSize()`, so the document is
 * laid out before its lines are read.
 */
#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>

#include <gtest/gtest.h>

#include "app/screens/export/printable.hpp"
#include "core/support/growth_in_turns.hpp"
#include "core/watch/reports/markdown_text.hpp"

namespace quillmere {
namespace {

// The character format of the first fragment of `block` whose text is `text`.
std::optional<QTextCharFormat> formatOf(const QTextBlock& block, const QString& text) {
    // Walks the block's fragments in order and returns the format of the first one whose text
    // matches exactly. It gives nullopt when none matches, and callers check that with
    // `ASSERT_TRUE` before reading the format.
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        if (it.fragment().text() == text) return it.fragment().charFormat();
    }
    return std::nullopt;
}

// Collects the blocks in document order so tests can index them. Blank input lines count as empty
// blocks.
std::vector<QTextBlock> blocks(const QTextDocument& document) {
    std::vector<QTextBlock> all;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) all.push_back(block);
    return all;
}

TEST(Printable, StylesEachKindOfLine) {
    struct Case {
        PrintLine::Kind kind;
        PrintStyle style;
    };
    // The fields read as point size, weight, bullet prefix, first-line indent, wrapped-line indent
    // and top margin. Item depth 0 gives 0 and 12, and depth 2 gives 28 and 40. So each level adds
    // 14 to both indents, and wrapped lines stay 12 to the right of the first line.
    const std::vector<Case> cases = {
        {PrintLine::Title{}, {18, QFont::Bold, {}, 0, 0, 0}},
        {PrintLine::Heading{}, {14, QFont::DemiBold, {}, 0, 0, 6}},
        {PrintLine::Text{}, {11, QFont::Normal, {}, 0, 0, 0}},
        {PrintLine::Item{0}, {11, QFont::Normal, QStringLiteral("•  "), 0, 12, 0}},
        {PrintLine::Item{2}, {11, QFont::Normal, QStringLiteral("•  "), 28, 40, 0}},
    };
    // The variant index is streamed so that a failing case shows which kind it was.
    for (const Case& c : cases) EXPECT_EQ(printStyle(c.kind), c.style) << c.kind.index();
}

TEST(Printable, SetsOneBlackParagraphPerLineInItsSizeAndWeight) {
    // The seven input lines, counting the empty one after the final newline, give seven blocks.
    // The `#` and `**` marks are dropped from the text, and `- ` becomes the bullet prefix.
    const auto document = printable("# Report\n\n## Shop\n\n- **4 services** watched\nplain\n");
    const auto all = blocks(*document);
    ASSERT_EQ(all.size(), 7u);
    EXPECT_EQ(all[0].text(), QStringLiteral("Report"));
    EXPECT_EQ(all[1].text(), QString());
    EXPECT_EQ(all[4].text(), QStringLiteral("•  4 services watched"));
    EXPECT_EQ(all[6].text(), QString());

    struct Expected {
        std::size_t block;
        const char* fragment;
        double size;
        int weight;
    };
    // Bold inside an item keeps the item's size of 11 and changes only the weight. Every fragment
    // is black and upright.
    for (const Expected& e : std::vector<Expected>{{0, "Report", 18, QFont::Bold},
                                                   {2, "Shop", 14, QFont::DemiBold},
                                                   {4, "•  ", 11, QFont::Normal},
                                                   {4, "4 services", 11, QFont::Bold},
                                                   {4, " watched", 11, QFont::Normal},
                                                   {5, "plain", 11, QFont::Normal}}) {
        const auto format = formatOf(all[e.block], QString::fromUtf8(e.fragment));
        ASSERT_TRUE(format) << e.fragment;
        EXPECT_EQ(format->fontPointSize(), e.size) << e.fragment;
        EXPECT_EQ(format->fontWeight(), e.weight) << e.fragment;
        EXPECT_EQ(format->foreground().color(), QColor(Qt::black)) << e.fragment;
        EXPECT_FALSE(format->fontItalic()) << e.fragment;
    }
    // The heading's space above it is a block top margin, not an empty line.
    EXPECT_EQ(all[2].blockFormat().topMargin(), 6);
}

TEST(Printable, IndentsAnItemsFirstLineByDepthAndItsWrappedLinesAfterTheBullet) {
    std::string words;
    for (int i = 0; i < 40; ++i) words += "wrapping ";
    // Four leading spaces make an item of depth 2, so its indents are 28 and 40. The forty
    // repeated words force the item to wrap onto at least two lines.
    const auto document = printable("    - " + words);
    // Called for its side effect: it lays the document out, so the block's `QTextLayout` has lines
    // to measure.
    document->documentLayout()->documentSize();
    const QTextBlock item = document->begin();
    const QTextLayout* layout = item.layout();
    ASSERT_GE(layout->lineCount(), 2);
    // A line's drawn x is the layout's position plus the line's own offset. The first line starts
    // at the depth indent and the wrapped line starts after the bullet.
    EXPECT_DOUBLE_EQ(layout->position().x() + layout->lineAt(0).x(), 28);
    EXPECT_DOUBLE_EQ(layout->position().x() + layout->lineAt(1).x(), 40);
    // The first line plus its indent must fit in `printWidth`, with half a point allowed for
    // rounding.
    EXPECT_LE(layout->lineAt(0).naturalTextWidth() + 28, printWidth + 0.5);
}

TEST(Printable, PutsSpaceAboveAHeading) {
    const auto document = printable("text\n## Heading");
    const auto all = blocks(*document);
    ASSERT_EQ(all.size(), 2u);
    auto* layout = document->documentLayout();
    const QRectF text = layout->blockBoundingRect(all[0]);
    const QRectF heading = layout->blockBoundingRect(all[1]);
    // The gap between the two blocks is the heading's 6-point top margin alone, so plain text adds
    // no bottom margin.
    EXPECT_NEAR(heading.top() - text.bottom(), 6, 0.01);
}

TEST(Printable, SetsInlineMarkupInTheLinesFont) {
    // A code span takes one point less than its line: 13 in a 14-point heading, where it keeps the
    // DemiBold weight, and 10 in an 11-point item. Emphasis is italic at the line's own size.
    const auto document = printable("## Calls `charges.create`\n- *soon* and `x`");
    const auto all = blocks(*document);
    ASSERT_EQ(all.size(), 2u);

    const auto code = formatOf(all[0], QStringLiteral("charges.create"));
    ASSERT_TRUE(code);
    EXPECT_EQ(code->fontFamilies().toStringList(), QStringList{QStringLiteral("JetBrains Mono")});
    EXPECT_EQ(code->fontPointSize(), 13);
    EXPECT_EQ(code->fontWeight(), QFont::DemiBold);

    const auto emphasised = formatOf(all[1], QStringLiteral("soon"));
    ASSERT_TRUE(emphasised);
    EXPECT_TRUE(emphasised->fontItalic());
    EXPECT_EQ(emphasised->fontPointSize(), 11);
    const auto smallCode = formatOf(all[1], QStringLiteral("x"));
    ASSERT_TRUE(smallCode);
    EXPECT_EQ(smallCode->fontPointSize(), 10);
}

TEST(Printable, KeepsWhatIsNotInlineMarkupAsTyped) {
    // Only headings, `-` items and inline marks are interpreted. An unclosed `**`, a numbered step
    // and a quote keep their marks, and `1.` does not make a `QTextList`. A link prints only its
    // label.
    const auto document = printable("**unclosed\n1. step\n> quote\n[docs](https://example.com)");
    const auto all = blocks(*document);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].text(), QStringLiteral("**unclosed"));
    EXPECT_EQ(all[1].text(), QStringLiteral("1. step"));
    EXPECT_EQ(all[1].textList(), nullptr);
    EXPECT_EQ(all[2].text(), QStringLiteral("> quote"));
    EXPECT_EQ(all[3].text(), QStringLiteral("docs"));
}

// Where each character of `word` in the block's first line is drawn, left to right or not.
bool drawnLeftToRight(const QTextBlock& block, const QString& word) {
    // A word that is missing counts as not left to right, so a lost word fails the positive check.
    const int at = static_cast<int>(block.text().indexOf(word));
    if (at < 0) return false;
    // Only the block's first line is checked. Each character boundary must lie strictly to the
    // right of the one before.
    const QTextLine line = block.layout()->lineAt(0);
    for (int i = 1; i < word.size(); ++i)
        if (line.cursorToX(at + i) <= line.cursorToX(at + i - 1)) return false;
    return true;
}

TEST(Printable, ARightToLeftOverrideInOutsideTextDoesNotTurnTheWordsAfterIt) {
    // The title starts with U+202E, a right-to-left override. Through `Reports::literal` its
    // effect stays inside the title. The raw form below shows that, without it, the override also
    // reverses the report's own words after it.
    const std::string title = "\u202EAPI down";
    const std::string after = " \u00B7 Checkout calls the API.";
    const auto isolated = printable("- 27 Oct \u00B7 " + Reports::literal(title) + after);
    isolated->documentLayout()->documentSize();
    EXPECT_TRUE(drawnLeftToRight(isolated->begin(), QStringLiteral("Checkout")));
    // The same title written as it came turns the report's own sentence around.
    const auto raw = printable("- 27 Oct \u00B7 " + title + after);
    raw->documentLayout()->documentSize();
    EXPECT_FALSE(drawnLeftToRight(raw->begin(), QStringLiteral("Checkout")));
}

TEST(Printable, OutsideTextWithMarksPrintsAsTyped) {
    // `Reports::literal` escapes the marks, so stars, links, tags, backticks, underscores and a
    // trailing backslash all print exactly as given, after the bullet and its two spaces.
    const auto document = printable("- " + Reports::literal("2*3*4 [a](javascript:x) <b>c</b> `d` _e_ \\") + "\n");
    EXPECT_EQ(document->begin().text(), QStringLiteral("\u2022  2*3*4 [a](javascript:x) <b>c</b> `d` _e_ \\"));
}

TEST(Printable, GivesTokensLongerThanALineABreakOpportunityEveryFewCharacters) {
    const QChar zw(0x200B);
    struct Case {
        QString text;
        qsizetype tokenBefore;
        QString written;
        qsizetype tokenAfter;
    };
    // `tokenBefore` is the length of the unbroken run carried in from earlier text, and
    // `tokenAfter` is its length afterwards. A space resets it ("are" leaves 3). The cases place
    // breaks at the 80th and 88th character of a run: 90 letters get a zero-width space after 80
    // and after 88. "xy" with 79 carried in breaks before y and ends at 81.
    const QString eighty(80, QLatin1Char('a'));
    const std::vector<Case> cases = {
        {QStringLiteral("short words stay as they are"), 0, QStringLiteral("short words stay as they are"), 3},
        {eighty, 0, eighty, 80},
        {eighty + QStringLiteral("bcdefghijk"), 0, eighty + zw + QStringLiteral("bcdefghi") + zw + QStringLiteral("jk"), 90},
        {QStringLiteral("xy"), 79, QStringLiteral("x") + zw + QStringLiteral("y"), 81},
        {eighty + QStringLiteral(" next"), 0, eighty + QStringLiteral(" next"), 4},
        // No break between the halves of a pair, nor before a mark.
        {QStringLiteral("\U0001F600x"), 79, QStringLiteral("\U0001F600x"), 82},
        {QStringLiteral("\u0301x"), 80, QStringLiteral("\u0301x"), 82},
    };
    for (const Case& c : cases) {
        qsizetype token = c.tokenBefore;
        // `token` is updated in place, so a run can carry across calls.
        EXPECT_EQ(withBreakOpportunities(c.text, token), c.written) << c.text.left(20).toStdString();
        EXPECT_EQ(token, c.tokenAfter) << c.text.left(20).toStdString();
    }
}

TEST(Printable, AnUnbreakableRunWrapsWithinThePrintWidth) {
    // 4000 brackets contain no natural break. The inserted break opportunities must let the item
    // wrap onto at least ten lines, and each line's right edge must stay within `printWidth`.
    const auto document = printable("- " + std::string(4000, '['));
    document->documentLayout()->documentSize();
    const QTextLayout* layout = document->begin().layout();
    ASSERT_GE(layout->lineCount(), 10);
    for (int line = 0; line < layout->lineCount(); ++line)
        EXPECT_LE(layout->lineAt(line).naturalTextWidth() + layout->lineAt(line).x(), printWidth + 0.5) << line;
}

TEST(Printable, AStoppedLayoutEndsWithNothing) {
    // A flag already set when rendering starts yields empty bytes. A clear flag yields a complete
    // PDF, checked by its `%PDF` header.
    const std::atomic<bool> stop(true);
    EXPECT_TRUE(pdfData("# Report\n\n- one\n", &stop).isEmpty());
    const std::atomic<bool> going(false);
    EXPECT_TRUE(pdfData("# Report\n\n- one\n", &going).startsWith("%PDF"));
}

using test_support::fastestInTurns;
using test_support::linearRatioLimit;

// Outside text (a vendor's title, up to 16 MiB) may be styled every few bytes or hold no break at all: laying it
// out takes time in proportion to its length, so four times the text takes about four times as long, never
// sixteen.
TEST(Printable, LayingOutHostileLinesTakesTimeInProportionToTheirLength) {
    // Each line is `unit` repeated up to half of `n` bytes (or all of it when `then` is empty),
    // with `then` filling the rest.
    struct Shape {
        const char* name;
        const char* unit;
        const char* then;
        // Long enough that the time grows with the square of the length when it does.
        std::size_t n;
    };
    const std::vector<Shape> shapes = {
        {"a styled run every few bytes", "**a** `b` [c](d) _e_ ", "", 12 * 1024},
        {"one run of brackets", "[", "", 32 * 1024},
        {"digits then dots", "7", ".", 32 * 1024},
        {"prose", "Elevated **API** error rates in `eu-west` ", "", 12 * 1024},
    };
    const auto report = [](const Shape& shape, std::size_t bytes) {
        std::string line;
        const std::string unit = shape.unit;
        const std::string then = shape.then;
        // For "digits then dots" at 32 KiB, this gives 16384 sevens followed by 16384 dots.
        const std::size_t half = then.empty() ? bytes : bytes / 2;
        while (line.size() < half) line += unit;
        while (line.size() < bytes) line += then;
        return "# Report\n\n- " + line + "\n";
    };
    for (const Shape& shape : shapes) {
        const std::string small = report(shape, shape.n);
        const std::string large = report(shape, 4 * shape.n);
        // `fastestInTurns` times both renderings over 4 turns. The ratio of the large time to the
        // small one must stay below `linearRatioLimit` for every shape.
        const auto [once, fourTimes] = fastestInTurns([&] { EXPECT_FALSE(pdfData(small).isEmpty()); },
                                                      [&] { EXPECT_FALSE(pdfData(large).isEmpty()); }, 4);
        EXPECT_LT(fourTimes / once, linearRatioLimit)
            << shape.name << ": " << once << " s, then " << fourTimes << " s";
    }
}

// The text a reader copies out of the PDF: pdftotext over the bytes, its lines joined by spaces.
QString copiedText(const QByteArray& pdf) {
    // The temporary folder and its PDF are removed when this returns. A failed write returns an
    // empty string, which the caller's `ASSERT_FALSE` catches.
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("report.pdf")));
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) return {};
    file.close();
    QProcess process;
    // `-raw` keeps the text in content-stream order, `-` sends it to standard output, and
    // `simplified()` then joins the lines with single spaces. The wait is at most 30 seconds.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), file.fileName(), QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

// Every character the page shows is in the text copied from it: the fonts' contextual forms (a hyphen between
// digits, a bracket before a capital) would otherwise be drawn with glyphs that map back to no character.
TEST(Printable, TextCopiedFromThePdfHoldsEveryCharacterThePageShows) {
    const std::vector<QString> lines = {
        QStringLiteral("Shop uses claude-3-5-sonnet-20240620 (Anthropic) since 2024-06-20."),
        QStringLiteral("(A) [B] {C} 3-5 A-B 10:30 2\u00D73 \u201CQuoted\u201D 1/2"),
        QStringLiteral("Strong (X-1) and emphasis (Y-2) and code (Z-3-4)."),
    };
    // The third item puts the same kind of text inside bold, italic and code marks. The copied
    // text must hold it with the marks gone.
    const std::string markdown = "# Report (A-1)\n\n- " + lines[0].toStdString() + "\n- " +
                                 lines[1].toStdString() +
                                 "\n- **Strong (X-1)** and *emphasis (Y-2)* and `code (Z-3-4)`.\n";
    const QString copied = copiedText(pdfData(markdown));
    ASSERT_FALSE(copied.isEmpty()) << "pdftotext read the PDF";
    EXPECT_TRUE(copied.contains(QStringLiteral("Report (A-1)"))) << copied.toStdString();
    for (const QString& line : lines) EXPECT_TRUE(copied.contains(line)) << copied.toStdString();
}

TEST(Printable, DrawsPagesBlackOnWhite) {
    // The page is 595 by 842 pixels. A corner pixel must be white.
    const QImage page = printedPage("# Report\n\nSome text", 0, 1);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.size(), QSize(595, 842));
    EXPECT_EQ(page.pixelColor(10, 10), QColor(Qt::white));
    bool dark = false;
    // Looks for any pixel darker than lightness 60 near the top left, where the title is drawn.
    for (int y = 48; y < 80 && !dark; ++y) {
        for (int x = 48; x < 200 && !dark; ++x) dark = page.pixelColor(x, y).lightness() < 60;
    }
    EXPECT_TRUE(dark);
    // A one-page report has no page at index 1, so the image is null.
    EXPECT_TRUE(printedPage("# Report", 1, 1).isNull());
}

}  // namespace
}  // namespace quillmere
