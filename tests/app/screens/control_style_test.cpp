/*
 * Renders themed Qt controls offscreen in each of four appearances and measures the contrast ratio
 * of captured pixels against their backgrounds. This checks the theme's style for prominent
 * buttons, outlines of unticked controls, ticked marks, field padding, overlay scroll bars, tab
 * marks and the segmented control. Styled swaps the application's style and palette for its
 * lifetime. Host places one control in a window of a chosen background, lays it out, paints it and
 * grabs it. strongest scans a rectangle for the highest contrast any pixel reaches. In the themed
 * tests a Styled object is created before the Host, so the Host is destroyed first and the control
 * goes before the style is reset.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "app/screens/pieces/page_scroll.hpp"
#include "app/screens/pieces/prominent_button.hpp"
#include "app/screens/pieces/segmented_control.hpp"
#include "app/screens/theme/contrast.hpp"
#include "app/screens/theme/control_style.hpp"
#include "app/screens/theme/theme.hpp"

namespace quillmere {
namespace {

using Theme::Colour;

// The appearances every themed test loops over; nameOf labels failures with them.
const std::vector<Appearance> appearances{Appearance::light, Appearance::dark, Appearance::highContrastLight,
                                          Appearance::highContrastDark};

// Gives a readable label for failure messages; "?" covers a value outside the four named cases.
std::string nameOf(Appearance appearance) {
    switch (appearance) {
    case Appearance::light: return "light";
    case Appearance::dark: return "dark";
    case Appearance::highContrastLight: return "high contrast light";
    case Appearance::highContrastDark: return "high contrast dark";
    }
    return "?";
}

// The application's style and the theme's palette of one appearance for as long as it lives; then Fusion and the
// palette from before again, as the other tests expect.
class Styled {
public:
    // The palette in use is kept before any change, so the destructor can put it back together
    // with Fusion.
    explicit Styled(Appearance appearance) : before_(QApplication::palette()) {
        QApplication::setStyle(Theme::makeStyle());
        QApplication::setPalette(Theme::palette(appearance));
    }
    ~Styled() {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(before_);
    }
    // Copying is deleted so that only one object restores the style and palette.
    Styled(const Styled&) = delete;
    Styled& operator=(const Styled&) = delete;

private:
    QPalette before_;
};

// A window of one background colour holding one control, shown offscreen.
class Host : public QWidget {
public:
    // A control added to the layout is reparented to the Host, so the Host deletes it; the tests
    // create controls with new and never free them. Auto-fill makes the grab show the background
    // colour, and the 12-pixel margins leave background around the control for the corner checks.
    Host(QWidget* control, const QColor& background) {
        setAutoFillBackground(true);
        QPalette own = palette();
        own.setColor(QPalette::Window, background);
        setPalette(own);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(12, 12, 12, 12);
        column->addWidget(control);
        // Showing and processing events lays out and paints the control before any grab.
        show();
        QApplication::processEvents();
    }

    QImage picture() { return grab().toImage(); }
};

// The strongest contrast of any drawn pixel in `area` against `against`.
double strongest(const QImage& image, const QRect& area, const QColor& against) {
    // 1.0 is the ratio of a colour against itself, so an area where nothing differs from the
    // background, or one wholly outside the image, gives exactly 1.0; the scroll bar test compares
    // against that value.
    double best = 1.0;
    // Clipping to the image keeps pixelColor from reading outside it.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            best = std::max(best, Theme::contrastRatio(image.pixelColor(x, y), against));
    return best;
}

QRect placeOf(const QWidget& widget, const QWidget& in) {
    // The widget's rectangle in the host's coordinates, which are the coordinates of the grabbed
    // image.
    return QRect(widget.mapTo(&in, QPoint(0, 0)), widget.size());
}

TEST(Contrast, RatiosFollowTheRelativeLuminance) {
    struct Case {
        QRgb one;
        QRgb other;
        double ratio;
    };
    // Each pair is checked both ways round with a tolerance of 0.02; white on black gives the full
    // 21:1 and a colour on itself gives 1:1.
    const std::vector<Case> cases{
        {0xFFFFFF, 0x000000, 21.0}, {0x777777, 0x777777, 1.0}, {0x5856D6, 0xFFFFFF, 5.65},
        {0x9B99FF, 0xFFFFFF, 2.50}, {0x6E6E73, 0xF4F4F6, 4.62},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Theme::contrastRatio(QColor(c.one), QColor(c.other)), c.ratio, 0.02) << std::hex << c.one;
        EXPECT_NEAR(Theme::contrastRatio(QColor(c.other), QColor(c.one)), c.ratio, 0.02) << "either way round";
    }
    // White is chosen on the colour that gives 5.65:1 against white in the table, and not on the
    // one that gives only 2.50:1.
    EXPECT_EQ(Theme::readableOn(QColor(0x5856D6)), QColor(Qt::white));
    EXPECT_NE(Theme::readableOn(QColor(0x9B99FF)), QColor(Qt::white)) << "white reads at 2.5:1 on the pale indigo";
}

TEST(ControlStyle, ProminentButtonsAreIndigoWithTextAtFourAndAHalfToOneInEveryAppearance) {
    for (const Appearance appearance : appearances) {
        // A new Styled for each appearance; it is destroyed at the end of each pass, after the
        // Host declared below it.
        Styled styled(appearance);
        auto* button = new QPushButton(QStringLiteral("Watch 5 services"));
        prominentStyle(*button);
        Host host(button, Theme::colour(Colour::window, appearance));
        const QImage picture = host.picture();
        const QRect place = placeOf(*button, host);
        // Inside the rounded corners: the fill, then the letters.
        const QRect inside = place.adjusted(Theme::controlRadius, 3, -Theme::controlRadius, -3);
        // The fill is sampled at the inset's left edge on the middle row, where the test takes it
        // to be fill rather than letter.
        const QColor fill = picture.pixelColor(inside.left(), place.center().y());
        EXPECT_EQ(fill.rgb(), Theme::prominentFill().rgb()) << nameOf(appearance);
        EXPECT_GE(strongest(picture, inside, fill), 4.5) << nameOf(appearance);
        // The button's own top-left pixel shows the window colour, because a rounded corner leaves
        // it unpainted.
        EXPECT_EQ(picture.pixelColor(place.topLeft()).rgb(), Theme::colour(Colour::window, appearance).rgb())
            << "rounded corners, " << nameOf(appearance);
        EXPECT_GE(button->height(), Theme::controlHeight);
        // The width must hold the text plus the padding on both sides.
        EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()) + 2 * Theme::controlPadding);
    }
}

TEST(ControlStyle, UntickedBoxesRadioButtonsAndFieldsAreOutlinedAtThreeToOneOnEveryBackground) {
    const std::vector<Colour> backgrounds{Colour::window, Colour::card, Colour::sidebar, Colour::fill};
    for (const Appearance appearance : appearances) {
        Styled styled(appearance);
        for (const Colour background : backgrounds) {
            const QColor behind = Theme::colour(background, appearance);
            const std::string where = nameOf(appearance) + ", background " + std::to_string(static_cast<int>(background));
            // Fresh controls for every background; each Host deletes its control when it goes out
            // of scope at the end of its pass.
            std::vector<QWidget*> controls{new QCheckBox, new QRadioButton, new QLineEdit};
            for (QWidget* control : controls) {
                Host host(control, behind);
                const QImage picture = host.picture();
                // The whole control rectangle is scanned, so its outline must reach 3:1 somewhere
                // against the background.
                EXPECT_GE(strongest(picture, placeOf(*control, host), behind), 3.0)
                    << control->metaObject()->className() << " in " << where;
            }
        }
    }
}

TEST(ControlStyle, TickedBoxesAndChosenRadioButtonsStandOutFromTheirBackground) {
    for (const Appearance appearance : appearances) {
        Styled styled(appearance);
        const QColor behind = Theme::colour(Colour::window, appearance);
        auto* box = new QCheckBox;
        box->setChecked(true);
        auto* radio = new QRadioButton;
        radio->setChecked(true);
        // Only the window background is used here; the ticked mark must reach 3:1 against it.
        for (QWidget* control : std::vector<QWidget*>{box, radio}) {
            Host host(control, behind);
            const QImage picture = host.picture();
            EXPECT_GE(strongest(picture, placeOf(*control, host), behind), 3.0)
                << control->metaObject()->className() << " in " << nameOf(appearance);
        }
    }
}

TEST(ControlStyle, TextFieldsKeepTheirTextInsideThePaddingOfARoundedField) {
    for (const Appearance appearance : appearances) {
        Styled styled(appearance);
        // The field holds one letter, so the first column that stands out past the outline belongs
        // to that letter.
        auto* field = new QLineEdit(QStringLiteral("I"));
        const QColor behind = Theme::colour(Colour::window, appearance);
        Host host(field, behind);
        const QImage picture = host.picture();
        const QRect place = placeOf(*field, host);
        EXPECT_GE(field->height(), Theme::controlHeight);
        EXPECT_EQ(picture.pixelColor(place.topLeft()).rgb(), behind.rgb()) << "rounded, " << nameOf(appearance);
        // The first column of the letter, past the outline.
        const QColor base = picture.pixelColor(place.left() + 3, place.center().y());
        int letter = -1;
        // Scans columns rightward from 3 pixels in, each trimmed by 4 pixels top and bottom to
        // skip the outline; the first column at 3:1 against the field's base marks where the
        // letter starts.
        for (int x = place.left() + 3; x < place.right() && letter < 0; ++x)
            if (strongest(picture, QRect(x, place.top() + 4, 1, place.height() - 8), base) >= 3.0) letter = x;
        ASSERT_GE(letter, 0) << nameOf(appearance);
        // The letter's offset from the field's left edge must be between fieldPadding and
        // fieldPadding + 3; with a padding of 8, columns 8 to 11 pass.
        EXPECT_GE(letter - place.left(), Theme::fieldPadding) << nameOf(appearance);
        EXPECT_LE(letter - place.left(), Theme::fieldPadding + 3) << nameOf(appearance);
    }
}

TEST(ControlStyle, ScrollBarsAreSlimLaidOverTheContentAndDrawnOnlyWhenThereIsSomethingToScroll) {
    Styled styled(Appearance::light);
    const QColor behind = Theme::colour(Colour::window, Appearance::light);
    auto* content = new QWidget;
    content->setFixedHeight(100);
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    // pageScroll wraps the content in the scroll area under test; here the content is 100 high in
    // a 200-high area, so nothing scrolls.
    QScrollArea* scroll = pageScroll(content, holder);
    scroll->setFixedSize(300, 200);
    column->addWidget(scroll);
    Host host(holder, behind);
    const QRect place = placeOf(*scroll, host);
    // A 16-pixel strip along the right edge of the scroll area, where a vertical bar would be
    // drawn.
    const QRect edge(place.right() - 15, place.top(), 16, place.height());

    EXPECT_DOUBLE_EQ(strongest(host.picture(), edge, behind), 1.0) << "nothing to scroll, nothing drawn";
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QApplication::processEvents();
    // Even with the bar forced on, nothing is drawn while there is nothing to scroll.
    EXPECT_DOUBLE_EQ(strongest(host.picture(), edge, behind), 1.0) << "not even when always on";

    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The content now grows past the viewport, so the bar has something to scroll; events are
    // processed twice before it is checked.
    content->setFixedHeight(1000);
    QApplication::processEvents();
    QApplication::processEvents();
    QScrollBar* bar = scroll->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->width(), Theme::scrollBarBreadth);
    // The viewport keeps the full width, so the bar is laid over the content rather than taking
    // space beside it.
    EXPECT_EQ(scroll->viewport()->width(), scroll->width()) << "the content keeps its width under the bar";
    const QImage picture = host.picture();
    EXPECT_GT(strongest(picture, edge, behind), 1.2) << "the thumb shows";
    // Trimming the bar's breadth off the right leaves only the columns to its left, which must
    // still show nothing but background.
    EXPECT_DOUBLE_EQ(strongest(picture, edge.adjusted(0, 0, -Theme::scrollBarBreadth, 0), behind), 1.0)
        << "nothing beside the bar";
    // The option copies the bar's range, step and value, so the style can be asked for its
    // sub-control rectangles directly.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.pageStep = bar->pageStep();
    option.sliderPosition = bar->value();
    option.rect = bar->rect();
    EXPECT_TRUE(bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, bar)
                    .isEmpty())
        << "no arrow buttons";
    // The thumb's rectangle starts at the bar's top, with no button above it taking space.
    EXPECT_EQ(bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar).top(), 0);
}

TEST(ControlStyle, TheScrollThumbReadsAtThreeToOneOnEveryGroundInEveryAppearance) {
    for (const Appearance appearance : appearances) {
        for (const Colour ground : {Colour::window, Colour::sidebar, Colour::card}) {
            // Here Styled is made inside the inner loop, so each background gets its own style and
            // palette.
            Styled styled(appearance);
            const QColor behind = Theme::colour(ground, appearance);
            auto* content = new QWidget;
            content->setFixedHeight(1000);
            auto* holder = new QWidget;
            auto* column = new QVBoxLayout(holder);
            column->setContentsMargins(0, 0, 0, 0);
            QScrollArea* scroll = pageScroll(content, holder);
            scroll->setFixedSize(300, 200);
            column->addWidget(scroll);
            Host host(holder, behind);
            QApplication::processEvents();
            const QRect place = placeOf(*scroll, host);
            // A strip exactly as wide as the bar, flush with the scroll area's right edge.
            const QRect edge(place.right() - Theme::scrollBarBreadth + 1, place.top(), Theme::scrollBarBreadth,
                             place.height());
            EXPECT_GE(strongest(host.picture(), edge, behind), 3.0)
                << nameOf(appearance) << " on " << static_cast<int>(ground);
        }
    }
}

// The selected tab is told from the others by a mark at 3:1 against them, not by its height alone.
TEST(ControlStyle, TheSelectedTabIsMarkedAtThreeToOneAgainstTheOthersInEveryAppearance) {
    for (const Appearance appearance : appearances) {
        Styled styled(appearance);
        auto* bar = new QTabBar;
        bar->addTab(QStringLiteral("General"));
        bar->addTab(QStringLiteral("Watching"));
        bar->setCurrentIndex(1);
        Host host(bar, Theme::colour(Colour::window, appearance));
        const QImage picture = host.picture();
        const QPoint origin = bar->mapTo(&host, QPoint(0, 0));
        const QRect chosen = bar->tabRect(1).translated(origin);
        const QRect other = bar->tabRect(0).translated(origin);
        // Near the foot of the chosen tab, below its text, and the same place in the other.
        const QPoint inChosen(chosen.center().x(), chosen.bottom() - 2);
        // Both samples use the chosen tab's bottom row, so they are taken at the same height even
        // if the chosen tab is taller.
        const QPoint inOther(other.center().x(), chosen.bottom() - 2);
        EXPECT_GE(Theme::contrastRatio(picture.pixelColor(inChosen), picture.pixelColor(inOther)), 3.0)
            << nameOf(appearance);
    }
}

TEST(SegmentedControl, ReadsInEveryAppearanceWithTheChosenPillOutlined) {
    for (const Appearance appearance : appearances) {
        Styled styled(appearance);
        // Choices are added with values 8 and 30, and choice() looks a button up by that value.
        auto* picker = new SegmentedControl(QStringLiteral("Range"));
        picker->addChoice(QStringLiteral("8 days"), 8);
        picker->addChoice(QStringLiteral("30 days"), 30);
        picker->setFixedWidth(220);
        Host host(picker, Theme::colour(Colour::window, appearance));
        const QImage picture = host.picture();
        const QRect chosen = placeOf(*picker->choice(8), host);
        const QRect other = placeOf(*picker->choice(30), host);
        // Pill and track colours are sampled 3 pixels in from each segment's left edge, on its
        // middle row.
        const QColor pill = picture.pixelColor(chosen.left() + 3, chosen.center().y());
        const QColor track = picture.pixelColor(other.left() + 3, other.center().y());
        // The text of each segment must reach 4.5:1 against its own ground, whether chosen or not.
        EXPECT_GE(strongest(picture, chosen.adjusted(4, 4, -4, -4), pill), 4.5) << nameOf(appearance);
        EXPECT_GE(strongest(picture, other.adjusted(4, 4, -4, -4), track), 4.5) << nameOf(appearance);
        // A 2-pixel column along the chosen segment's left edge, trimmed by 4 pixels top and
        // bottom, must show the pill's outline at 3:1 against the track.
        EXPECT_GE(strongest(picture, QRect(chosen.left(), chosen.top() + 4, 2, chosen.height() - 8), track), 3.0)
            << "the pill's outline, " << nameOf(appearance);
    }
}

TEST(SegmentedControl, AClickChoosesOneAndTellsItEvenWhenAlreadyChosen) {
    // No Styled here: only choosing and signalling are checked, not drawing.
    SegmentedControl picker(QStringLiteral("Where to post"));
    QPushButton* page = picker.addChoice(QStringLiteral("Status page"), 0);
    QPushButton* banner = picker.addChoice(QStringLiteral("Banner"), 1);
    picker.show();
    QSignalSpy picked(&picker, &SegmentedControl::picked);
    EXPECT_EQ(picker.chosen(), 0) << "the first starts chosen";

    QTest::mouseClick(banner, Qt::LeftButton);
    // The second click lands on the choice already made, and picked still fires, so the count is
    // 2.
    QTest::mouseClick(banner, Qt::LeftButton);
    ASSERT_EQ(picked.count(), 2);
    // The signal carries the choice's value, here 1 for Banner.
    EXPECT_EQ(picked.at(0).at(0).toInt(), 1);
    EXPECT_EQ(picker.chosen(), 1);
    EXPECT_FALSE(page->isChecked());
    EXPECT_FALSE(banner->hasFocus()) << "a click leaves the focus where it was";

    // choose() from code changes the choice without emitting picked, so the count stays at 2.
    picker.choose(0);
    EXPECT_EQ(picker.chosen(), 0);
    EXPECT_EQ(picked.count(), 2) << "choosing from code tells nobody";
}

}  // namespace
}  // namespace quillmere
