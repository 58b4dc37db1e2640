/*
 * Checks the screens' small drawn pieces by value and by pixels. The look functions cellLook and
 * dotLook are compared with exact colours for each state and appearance. StripView, Dot,
 * VerdictChip and HairlineRow are shown in an appearance's palette through drawn() and sampled at
 * fixed pixels. Colours are compared with alpha masked off, and mostly exactly. The text pieces
 * are checked for capitals, plain-text formats, tooltips that render a label as written, and where
 * WrappingText breaks inside a code span.
 */
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <QLabel>
#include <QTextDocument>
#include <QWidget>

#include <gtest/gtest.h>

#include "app/screens/pieces/dot.hpp"
#include "app/screens/pieces/hairline_row.hpp"
#include "app/screens/pieces/strip_view.hpp"
#include "app/screens/pieces/text_pieces.hpp"
#include "app/screens/pieces/verdict_chip.hpp"
#include "app/screens/pieces/wrapping_text.hpp"
#include "app/screens/theme/contrast.hpp"
#include "app/screens/theme/theme.hpp"
#include "core/watch/overview/strip.hpp"

namespace quillmere {
namespace {

using Theme::Colour;

// The text a tooltip shows: rich text as rendered, anything else as it is.
QString shownText(const QString& toolTip) {
    // Text that Qt would not treat as rich is already what the tooltip shows. Otherwise it is
    // rendered through QTextDocument, so escaped markup compares equal to the raw label.
    if (!Qt::mightBeRichText(toolTip)) return toolTip;
    QTextDocument document;
    document.setHtml(toolTip);
    return document.toPlainText();
}

// The alpha byte is masked off, so 0xFF1B662E compares equal to the hex constant 0x1B662E.
QRgb rgb(const QColor& colour) { return colour.rgb() & 0xFFFFFF; }

// A tolerance of 3 per channel absorbs antialiasing on drawn edges.
void expectNear(const QColor& drawn, const QColor& expected, const std::string& what) {
    EXPECT_NEAR(drawn.red(), expected.red(), 3) << what;
    EXPECT_NEAR(drawn.green(), expected.green(), 3) << what;
    EXPECT_NEAR(drawn.blue(), expected.blue(), 3) << what;
}

StripDay day(int index, DayState state, std::string label) {
    // Consecutive indices give consecutive dates counted from a default Date.
    return StripDay{Date{} + std::chrono::days(index), state, std::move(label)};
}

// A window of its own in an appearance, at a fixed size, drawn once over the window colour.
QImage drawn(QWidget& widget, Appearance appearance, QSize size) {
    // The palette is set before showing, so the grab paints the widget over that appearance's
    // window colour.
    widget.setPalette(Theme::palette(appearance));
    widget.resize(size);
    widget.show();
    return widget.grab().toImage();
}

TEST(TextPieces, SectionLabelsAreInCapitalsAndTitlesShowTheirTextAsItIs) {
    SectionLabel section(QStringLiteral("Runs on · straße"));
    // Upper-casing expands "ß" to "SS", so the label gets longer than its source.
    EXPECT_EQ(section.text(), QStringLiteral("RUNS ON · STRASSE"));
    section.setHeading(QStringLiteral("calls"));
    EXPECT_EQ(section.text(), QStringLiteral("CALLS"));

    ScreenTitle title(QStringLiteral("<b>Shop</b>"));
    EXPECT_EQ(title.textFormat(), Qt::PlainText);
    EXPECT_EQ(title.font().pixelSize(), 34);
    // The spacing of −0.68 is 34 × −0.02; a tolerance of 0.02 allows for font rounding.
    EXPECT_NEAR(title.font().letterSpacing(), -0.68, 0.02);
    EXPECT_EQ(section.textFormat(), Qt::PlainText);
}

TEST(StripView, CellsTakeTheirStateColourAndWithIncreasedContrastABorder) {
    struct Case {
        DayState state;
        Appearance appearance;
        QRgb fill;
        std::optional<double> borderOpacity;
    };
    const std::vector<Case> cases{
        {DayState::normal, Appearance::light, 0x1B662E, std::nullopt},
        {DayState::needsYou, Appearance::dark, 0xFFA110, std::nullopt},
        {DayState::mightHave, Appearance::light, 0xB26A00, std::nullopt},
        {DayState::off, Appearance::dark, 0x75757B, std::nullopt},
        {DayState::normal, Appearance::highContrastLight, 0x144921, 0.35},
        {DayState::mightHave, Appearance::highContrastDark, 0xFFE3BB, 0.9},
        {DayState::off, Appearance::highContrastLight, 0x6E6E74, 0.9},
    };
    for (const Case& c : cases) {
        const CellLook look = cellLook(c.state, c.appearance);
        EXPECT_EQ(rgb(look.fill), c.fill);
        ASSERT_EQ(look.border.has_value(), c.borderOpacity.has_value()) << static_cast<int>(c.state);
        if (!look.border) continue;
        // The border takes the appearance's label colour, and its opacity varies by case: 0.35 on
        // a normal day, 0.9 on the others listed here.
        EXPECT_EQ(rgb(*look.border), rgb(Theme::colour(Colour::label, c.appearance)));
        EXPECT_NEAR(look.border->alphaF(), *c.borderOpacity, 0.01);
    }
    // A day only some services were read on: the colour of a day not read, its lower half that of a normal day.
    for (const Appearance appearance : {Appearance::light, Appearance::dark, Appearance::highContrastDark}) {
        const CellLook partly = cellLook(DayState::partial, appearance);
        // A partly read day is filled like an unread day, and its lower half takes the normal-day
        // fill.
        EXPECT_EQ(rgb(partly.fill), rgb(cellLook(DayState::off, appearance).fill));
        ASSERT_TRUE(partly.lowerHalf);
        EXPECT_EQ(rgb(*partly.lowerHalf), rgb(cellLook(DayState::normal, appearance).fill));
        // The normal state has no lower half, so the split look belongs to the partial state only.
        EXPECT_FALSE(cellLook(DayState::normal, appearance).lowerHalf);
    }
    // A day only an incident not counted ran on: hollow, its mark the outline, in every appearance.
    for (const Appearance appearance : {Appearance::light, Appearance::dark, Appearance::highContrastLight}) {
        const CellLook hollow = cellLook(DayState::notCounted, appearance);
        // A hollow cell is fully transparent, so only its border, wider than one pixel, marks it.
        EXPECT_EQ(hollow.fill.alpha(), 0);
        ASSERT_TRUE(hollow.border);
        EXPECT_EQ(rgb(*hollow.border), rgb(Theme::colour(Colour::notCounted, appearance)));
        EXPECT_GT(hollow.borderWidth, 1.0);
    }
}

TEST(StripView, DrawsOneCellADayInOrder) {
    StripView strip(StripGeometry{12, 4, 2, 2});
    strip.setDays({day(0, DayState::normal, "1 Dec: normal"), day(1, DayState::needsYou, "2 Dec: Stripe, affected"),
                   day(2, DayState::mightHave, "3 Dec: might have"), day(3, DayState::off, "4 Dec: no reading")});
    const QImage image = drawn(strip, Appearance::light, strip.sizeHint());
    // The size hint is 22 by 12: four 4-pixel cells plus three 2-pixel gaps.
    ASSERT_EQ(strip.sizeHint(), QSize(4 * 4 + 3 * 2, 12));
    // The middle of each 4-pixel cell, 6 pixels apart.
    const std::vector<QRgb> expected{0x1B662E, 0xC63300, 0xB26A00, 0x8C8C91};
    // The sample x = i·6 + 2 lands inside cell i, and y = 6 sits halfway down the 12-pixel strip.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rgb(image.pixelColor(i * 6 + 2, 6)), expected[i]) << "cell " << i;
    // Column 5 falls in the gap between cell 0 (x 0–3) and cell 1 (x 6–9), where the white window
    // shows through.
    EXPECT_EQ(rgb(image.pixelColor(5, 6)), 0xFFFFFFu) << "the gap between cells stays empty";
}

// While offline the strips are dimmed: the cells look it, yet each still reads against the window and its
// neighbours, in every appearance.
TEST(StripView, DimmedCellsLookDimmedYetReadAgainstTheWindowAndOneAnother) {
    for (const Appearance appearance : {Appearance::light, Appearance::dark, Appearance::highContrastLight,
                                        Appearance::highContrastDark}) {
        SCOPED_TRACE(static_cast<int>(appearance));
        StripView strip(StripGeometry{12, 4, 2, 2});
        strip.setDays({day(0, DayState::normal, "normal"), day(1, DayState::needsYou, "affected"),
                       day(2, DayState::mightHave, "might have"), day(3, DayState::off, "no reading")});
        // The undimmed image is grabbed first so each dimmed cell can be compared with its own
        // plain colour.
        const QImage plain = drawn(strip, appearance, strip.sizeHint());
        strip.setDimmed(true);
        EXPECT_TRUE(strip.dimmed());
        const QImage dimmed = strip.grab().toImage();
        const QColor window = Theme::colour(Colour::window, appearance);
        std::vector<QColor> cells;
        for (int i = 0; i < 4; ++i) {
            const QColor cell = dimmed.pixelColor(i * 6 + 2, 6);
            EXPECT_NE(rgb(cell), rgb(plain.pixelColor(i * 6 + 2, 6))) << "cell " << i << " is not dimmed";
            // Each dimmed cell must still reach a contrast ratio of 3 against the window colour.
            EXPECT_GE(Theme::contrastRatio(cell, window), 3.0) << "cell " << i;
            cells.push_back(cell);
        }
        // Every pair of cells must keep a ratio of at least 1.2, so neighbouring states stay apart
        // when dimmed.
        for (std::size_t i = 0; i < cells.size(); ++i)
            for (std::size_t j = i + 1; j < cells.size(); ++j)
                EXPECT_GE(Theme::contrastRatio(cells[i], cells[j]), 1.2) << "cells " << i << " and " << j;
    }
}

TEST(StripView, EachCellIsNamedByItsDayAndTheStripBySummary) {
    StripView strip(StripGeometry{12, std::nullopt, 2, 2});
    // Even an empty strip is named, with the summary of no days.
    EXPECT_EQ(strip.accessibleName().toStdString(), Strip::summary({})) << "an empty strip";
    const std::vector<StripDay> days{day(0, DayState::normal, "1 Dec: normal"),
                                     day(1, DayState::needsYou, "2 Dec: Stripe, affected Shop")};
    strip.setDays(days);
    strip.setDimmed(true);
    // The strip's direct children are its cells, one per day and in day order.
    const auto cells = strip.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(cells.size(), 2);
    EXPECT_EQ(shownText(cells[0]->toolTip()), QStringLiteral("1 Dec: normal"));
    EXPECT_EQ(shownText(cells[1]->toolTip()), QStringLiteral("2 Dec: Stripe, affected Shop"));
    EXPECT_EQ(cells[1]->accessibleName(), QStringLiteral("2 Dec: Stripe, affected Shop"));
    EXPECT_EQ(strip.accessibleName().toStdString(), Strip::summary(days));

    // The same days again keep the same cells; other days make new ones.
    strip.setDays({day(0, DayState::needsYou, "1 Dec: affected"), day(1, DayState::normal, "2 Dec: normal")});
    // The same number of days reuses the very same cell widgets, and only their tooltips and names
    // change.
    EXPECT_EQ(strip.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly), cells);
    EXPECT_EQ(shownText(cells[0]->toolTip()), QStringLiteral("1 Dec: affected"));
    strip.setDays({day(5, DayState::normal, "6 Dec: normal")});
    // A list of a different length leaves exactly one cell for its one day.
    EXPECT_EQ(strip.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
}

TEST(StripView, ADaysTooltipShowsOutsideTextAsWritten) {
    StripView strip(StripGeometry{12, std::nullopt, 2, 2});
    const QString markup = QStringLiteral("2 Dec: <b>Payments</b> & <a href=\"x\">Webhooks</a> degraded\nat 14:00");
    strip.setDays({day(1, DayState::needsYou, markup.toStdString())});
    const auto cells = strip.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(cells.size(), 1);
    // Qt would render a tooltip that looks like markup; what it renders is the label, tags and ampersand included.
    EXPECT_EQ(shownText(cells[0]->toolTip()).simplified(), markup.simplified());
    // The accessible name keeps the label byte for byte, including its newline.
    EXPECT_EQ(cells[0]->accessibleName(), markup);
}

TEST(StripView, WithoutAWidthTheCellsShareTheStrip) {
    StripView strip(StripGeometry{20, std::nullopt, 4, 3});
    strip.setDays({day(0, DayState::normal, "a"), day(1, DayState::needsYou, "b")});
    // At 104 pixels the two cells split the width between them, so x = 25 and x = 78 fall near the
    // middles of the two halves.
    const QImage image = drawn(strip, Appearance::dark, QSize(104, 20));
    EXPECT_EQ(rgb(image.pixelColor(25, 10)), 0x2DAA4Cu);
    EXPECT_EQ(rgb(image.pixelColor(78, 10)), 0xFFA110u);
}

TEST(Dot, OnlyAFilledDotGetsTheContrastBorder) {
    EXPECT_FALSE(dotLook(Colour::normal, false, Appearance::light).border);
    // A ring gets no border even in a high-contrast appearance.
    EXPECT_FALSE(dotLook(Colour::normal, true, Appearance::highContrastDark).border);
    const DotLook filled = dotLook(Colour::needsYou, false, Appearance::highContrastLight);
    ASSERT_TRUE(filled.border);
    // The border is 0x1D1D1F at 80% opacity.
    EXPECT_EQ(rgb(*filled.border), 0x1D1D1Fu);
    EXPECT_NEAR(filled.border->alphaF(), 0.8, 0.01);

    Dot ring(Colour::needsYou, true);
    const QImage image = drawn(ring, Appearance::light, QSize(dotSize, dotSize));
    EXPECT_EQ(ring.size(), QSize(8, 8));
    // The middle of a ring is the white light window, so nothing is filled inside it.
    EXPECT_EQ(rgb(image.pixelColor(4, 4)), 0xFFFFFFu) << "a ring is hollow";
    // A blue channel below 0x40 at the left edge shows the ring's orange rather than the white
    // behind it.
    EXPECT_LT(image.pixelColor(0, 4).blue(), 0x40) << "the ring's edge is orange, all but its smoothing";

    // The mark of an incident not counted is hollow wherever it is drawn.
    EXPECT_TRUE(dotLook(Colour::notCounted, false, Appearance::highContrastDark).ring);
    EXPECT_FALSE(dotLook(Colour::notCounted, false, Appearance::highContrastDark).border);

    Dot solid(Colour::needsYou, false);
    expectNear(drawn(solid, Appearance::light, QSize(dotSize, dotSize)).pixelColor(4, 4), QColor(0xC63300),
               "a filled dot's middle");
}

TEST(VerdictChip, AmberAndIndigoChipsTakeTheirOwnColours) {
    struct Case {
        bool amber;
        QRgb background;
        QRgb text;
    };
    for (const Case& c : {Case{true, 0xFFF4E5, 0x8A4B00}, Case{false, 0xEEEEFC, 0x4F4CC9}}) {
        VerdictChip chip(QStringLiteral("Breaks you"), c.amber);
        const QImage image = drawn(chip, Appearance::light, chip.sizeHint());
        // The sample two pixels down the horizontal middle reads the chip's background.
        EXPECT_EQ(rgb(image.pixelColor(chip.width() / 2, 2)), c.background) << c.amber;
        const auto* word = chip.findChild<QLabel*>();
        ASSERT_NE(word, nullptr);
        EXPECT_EQ(rgb(word->palette().color(QPalette::WindowText)), c.text);
        EXPECT_EQ(word->font().pixelSize(), 12);
        EXPECT_EQ(word->textFormat(), Qt::PlainText);
    }
    VerdictChip chip(QStringLiteral("Needs a look"), false);
    // The verdict switches to amber before the dark palette arrives, so the label must take
    // amber's dark-appearance text colour, 0xFFD08A.
    chip.setVerdict(QStringLiteral("Breaks you"), true);
    chip.setPalette(Theme::palette(Appearance::dark));
    EXPECT_EQ(rgb(chip.findChild<QLabel*>()->palette().color(QPalette::WindowText)), 0xFFD08Au);
}

TEST(WrappingText, ACodeSpanWrapsBetweenThePartsOfACallBeforeInsideAName) {
    // Letters, digits and underscores count as parts of a name; a break between two of them would
    // split a name.
    const auto wordy = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    WrappingText text(Theme::font(Theme::Font::body), Colour::label);
    text.setTextWithCode(
        QStringLiteral("Replace `stripe.webhooks.constructEventWithoutVerification(payload)` before June"));
    // The backticks are gone from the shown text.
    EXPECT_EQ(text.text(), QStringLiteral("Replace stripe.webhooks.constructEventWithoutVerification(payload) before June"));
    for (const int width : {320, 420}) {
        // Each width is resized to its own heightForWidth, so every line is laid out and read
        // back.
        text.resize(width, text.heightForWidth(width));
        const std::vector<QString> lines = text.lines();
        ASSERT_GE(lines.size(), 2U) << width;
        QString joined;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            joined += lines[i];
            if (i + 1 == lines.size()) continue;
            // Breaks may fall only where a name character meets punctuation such as "." or "(",
            // never between two name characters.
            EXPECT_FALSE(!lines[i].isEmpty() && !lines[i + 1].isEmpty() && wordy(lines[i].back()) &&
                         wordy(lines[i + 1].front()))
                << "wrapped inside a name at " << width << ": " << lines[i].toStdString();
        }
        // The lines join back into the whole text, so a break neither drops nor adds a character.
        EXPECT_EQ(joined, text.text());
    }
    // A name wider than the line still wraps inside itself rather than run past the edge.
    text.resize(80, text.heightForWidth(80));
    // At 80 pixels no part of the call fits on a line, so it is cut into more than four lines.
    EXPECT_GT(text.lineCount(), 4);
}

TEST(HairlineRow, DrawsTheLineBelowOnlyOnTheLastRow) {
    QWidget list;
    auto* content = new QLabel(QStringLiteral("Stripe"));
    content->setFixedHeight(20);
    HairlineRow row(content, false, &list);
    row.setPalette(Theme::palette(Appearance::light));
    row.adjustSize();
    // The height is a 1-pixel hairline, 13 pixels above the 20-pixel content and 13 below it.
    EXPECT_EQ(row.height(), 1 + 13 + 20 + 13);
    EXPECT_FALSE(row.last());
    const QImage open = drawn(row, Appearance::light, row.size());
    // The top row of pixels is the hairline colour 0xECECEF.
    EXPECT_EQ(rgb(open.pixelColor(10, 0)), 0xECECEFu);
    // A row that is not last has no line along its bottom edge.
    EXPECT_NE(rgb(open.pixelColor(10, open.height() - 1)), 0xECECEFu);

    row.setLast(true);
    // adjustSize is called again because becoming last adds one pixel for the line below.
    row.adjustSize();
    EXPECT_EQ(row.height(), 1 + 13 + 20 + 13 + 1);
    const QImage closed = row.grab().toImage();
    EXPECT_EQ(rgb(closed.pixelColor(10, closed.height() - 1)), 0xECECEFu);
}

}  // namespace
}  // namespace quillmere
