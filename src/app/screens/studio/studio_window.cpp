/*
 * Builds the studio window and paints all of it in one pass. The constructor fills in any missing
 * clock, browser opener and icon source. It makes one StudioCard per product and the footer link
 * as child buttons, then calls layOut to compute every rectangle from the top down and fix the
 * window's size. paintEvent asks frameAt for each piece's arrival at the clock's time and paints
 * the ground, header, cards and footer. A 16 ms timer repaints while anything moves: animate
 * starts it, and nextFrame stops it once settled reports that nothing moves. Clicks go through
 * open, which hands on only addresses that browserAddress accepts.
 */
#include "app/screens/studio/studio_window.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <QDesktopServices>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QWindow>

#include "app/screens/studio/grain.hpp"
#include "app/screens/studio/studio_card.hpp"
#include "app/screens/studio/studio_look.hpp"
#include "app/screens/studio/studio_mark.hpp"
#include "app/screens/studio/studio_resources.hpp"
#include "app/screens/studio/web_link.hpp"
#include "app/screens/theme/symbols.hpp"

namespace quillmere {
namespace {

// Margins and gaps in pixels, which layOut applies as it walks down the window.
constexpr int padSides = 36;
constexpr int padTop = 40;
constexpr int padBottom = 30;
// The mark is a square of this side, both in the layout and in the offscreen image its shadow is
// made from.
constexpr double markSide = 46;
constexpr int spacing = 12;

// The fixed header and footer wording; only the footer link's host comes from studioHost.
const QString kickerLine = QStringLiteral("FROM THE STUDIO BEHIND QUILLMERE");
const QString titleFirst = QStringLiteral("Useful things, made by");
const QString titleSecond = QStringLiteral("ferncastle.");
const QString tagline = QStringLiteral("small tools, made slowly and with care");
const QString footerCaption = QStringLiteral("Opens in your browser");

// layOut uses these fonts to measure heights and paintHeader/paintFooter use them to draw, so
// changing a font moves the layout and the painting together.
QFont kickerFont() {
    QFont font = StudioLook::monospaced(10.5, QFont::Medium);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.4);
    return font;
}
QFont titleFont() {
    QFont font = StudioLook::title(34);
    font.setLetterSpacing(QFont::AbsoluteSpacing, -1.1);
    return font;
}
QFont linkFont() { return StudioLook::system(13, QFont::Medium); }
QFont captionFont() { return StudioLook::monospaced(10.5, QFont::Medium); }
// The footer arrow's side and its gap after the host text. layOut counts both in the link's
// clickable width, and paintFooter places the arrow pixmap with them.
constexpr int linkArrow = 10;
constexpr double linkGap = 6;

// A steady clock of the window's own, in seconds.
std::function<double()> steadySeconds() {
    // Captured once, so the returned function counts seconds from the call to steadySeconds, which
    // the constructor makes when the setup has no clock.
    const auto start = std::chrono::steady_clock::now();
    return [start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
}

// The footer link: takes the pointer, the keyboard and accessibility; the window draws it.
class SiteLink final : public QAbstractButton {
public:
    explicit SiteLink(QWidget* parent) : QAbstractButton(parent) {
        setCursor(Qt::PointingHandCursor);
        // Tab focus only, so the link can be reached from the keyboard but a click does not take
        // the focus; its accessible name is the host it opens.
        setFocusPolicy(Qt::TabFocus);
        setAccessibleName(studioHost);
        setAccessibleDescription(QStringLiteral("Opens in your browser"));
    }

protected:
    // Draws nothing; paintFooter paints the host and arrow under this button's geometry.
    void paintEvent(QPaintEvent*) override {}
};

// Moves a piece by its arrival: faded and lowered.
void arriveIn(QPainter& painter, const Arrival& arrival) {
    // Callers wrap this in save/restore, so the opacity and the downward shift apply to one piece
    // only.
    painter.setOpacity(arrival.opacity);
    painter.translate(0, arrival.offset);
}

}  // namespace

// Leaves clock, openUrl and icon empty; the constructor gives each its default.
StudioWindow::Setup StudioWindow::applicationSetup(bool reduceMotion) {
    Setup setup;
    setup.list = Studio::list();
    setup.reduceMotion = reduceMotion;
    return setup;
}

// Example: 4 products give rows {0},{1},{2},{3}; 6 give {0,1},{2,3},{4,5}; 7 give
// {0},{1,2},{3,4},{5,6}. The index kept with each product is what layOut uses to find its card.
std::vector<StudioWindow::Row> StudioWindow::rows(const std::vector<StudioList::Product>& products) {
    std::vector<Row> made;
    const int count = static_cast<int>(products.size());
    int index = 0;
    // Hands out the next product with its index, in order, so the rows keep the list's order.
    const auto take = [&] {
        const int taken = index++;
        return std::pair{taken, products[static_cast<std::size_t>(taken)]};
    };
    if (count < 5) {
        while (index < count) made.push_back({take()});
        return made;
    }
    // An odd count puts its first product alone, so the pairs that follow use up the rest exactly.
    if (count % 2 == 1) made.push_back({take()});
    while (index < count) {
        Row row{take()};
        row.push_back(take());
        made.push_back(std::move(row));
    }
    return made;
}

// The same threshold of five as rows and layOut's two-column test, so the width and the row shape
// change together.
int StudioWindow::widthFor(std::size_t products) { return products >= 5 ? 800 : 560; }

QString StudioWindow::emptySentence() {
    return QStringLiteral("Everything the studio makes is at ") + studioHost + QLatin1Char('.');
}

StudioWindow::StudioWindow(Setup setup, QWidget* parent) : QWidget(parent), setup_(std::move(setup)) {
    // Every empty function in the setup is replaced here, so later code calls clock, openUrl and
    // icon without checking them.
    if (!setup_.clock) setup_.clock = steadySeconds();
    if (!setup_.openUrl) setup_.openUrl = [](const QUrl& page) { QDesktopServices::openUrl(page); };
    if (!setup_.icon) setup_.icon = [](const QString& id) { return Studio::icon(id); };
    // Without a list there are no cards, and the footer link opens builtInStudioSite.
    if (setup_.list) {
        products_ = setup_.list->products;
        site_ = setup_.list->studio.site;
    } else {
        site_ = std::string(builtInStudioSite);
    }
    // paintEvent fills the whole area with the ground before anything else, so Qt need not clear
    // the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    for (const auto& product : products_) {
        // Each card shares the window's clock and shadow cache, so the cards and the window
        // measure time from the same source.
        auto* card = new StudioCard({product, setup_.icon(QString::fromStdString(product.id)), setup_.reduceMotion,
                                     setup_.clock, &shadows_},
                                    this);
        // A moving card starts the window's frame timer, because the window paints the cards
        // itself.
        connect(card, &StudioCard::moving, this, &StudioWindow::animate);
        // The product's site is captured by value, so each card opens its own address.
        connect(card, &QAbstractButton::clicked, this, [this, site = product.site] { open(site); });
        cards_.push_back(card);
    }
    // The link must exist before layOut, which sets its geometry.
    siteLink_ = new SiteLink(this);
    connect(siteLink_, &QAbstractButton::clicked, this, [this] { open(site_); });
    // Roughly sixty repaints a second while the timer runs.
    frames_.setInterval(16);
    connect(&frames_, &QTimer::timeout, this, &StudioWindow::nextFrame);
    // layOut computes width_ and height_, so it has to run before setFixedSize.
    layOut();
    setFixedSize(width_, height_);
}

StudioWindow::~StudioWindow() = default;

QSize StudioWindow::sizeHint() const { return {width_, height_}; }

// Places every piece by running y down the window. Example: y starts at 40, and the 46-pixel mark
// plus a 22-pixel gap put the kicker at y = 108. The last y, after the bottom padding, becomes the
// window's height.
void StudioWindow::layOut() {
    width_ = widthFor(products_.size());
    const double content = width_ - 2 * padSides;
    double y = padTop;
    mark_ = QRectF(padSides, y, markSide, markSide);
    y += markSide + 22;
    const double kickerHeight = QFontMetricsF(kickerFont()).height();
    kicker_ = QRectF(padSides, y, content, kickerHeight);
    y += kickerHeight + 10;
    const double titleLine = QFontMetricsF(titleFont()).height();
    // The title box is two font lines tall, one for each title string.
    title_ = QRectF(padSides, y, content, 2 * titleLine);
    y += 2 * titleLine + 10;
    const double handHeight = QFontMetricsF(StudioLook::hand(24)).height();
    tagline_ = QRectF(padSides, y, content, handHeight);
    y += handHeight + 30;

    if (products_.empty()) {
        // Measured inside a very tall box so that only the content width decides where the
        // sentence wraps.
        const double tall = QFontMetricsF(StudioLook::system(13))
                                .boundingRect(QRectF(0, 0, content, 1e5), Qt::TextWordWrap, emptySentence())
                                .height();
        sentence_ = QRectF(padSides, y, content, tall);
        y += tall;
    } else {
        const bool twoColumns = products_.size() >= 5;
        // Example: at width 800 the content is 728, so a half cell is (728 - 12) / 2 = 358 pixels.
        const int half = static_cast<int>((content - spacing) / 2);
        bool first = true;
        for (const Row& row : rows(products_)) {
            if (!first) y += spacing;
            first = false;
            const bool alone = row.size() == 1;
            // A product alone in its row, or any row in the narrow layout, takes the full content
            // width.
            const int cell = alone || !twoColumns ? static_cast<int>(content) : half;
            int tallest = 0;
            // Every card in a row gets the height of its tallest card, so paired cards line up.
            for (const auto& [index, product] : row) tallest = std::max(tallest, StudioCard::heightFor(product, cell));
            double x = padSides;
            for (const auto& [index, product] : row) {
                // The constructor made cards_ in the order of products_, so the row's index picks
                // the matching card.
                cards_[static_cast<std::size_t>(index)]->setGeometry(QRect(static_cast<int>(x), static_cast<int>(y), cell, tallest));
                x += cell + spacing;
            }
            y += tallest;
        }
    }
    // The hairline sits 26 pixels below the last card or sentence, and the footer sits 22 pixels
    // below the point it was placed from.
    y += 24;
    rule_ = y + 2;
    y += 22;
    const double footerHeight = std::max(QFontMetricsF(linkFont()).height(), QFontMetricsF(captionFont()).height());
    footer_ = QRectF(padSides, y, content, footerHeight);
    // Covers the host text, the gap and the arrow, matching what paintFooter draws, so the whole
    // link can be clicked.
    const double linkWidth = QFontMetricsF(linkFont()).horizontalAdvance(studioHost) + linkGap + linkArrow;
    siteLink_->setGeometry(QRectF(footer_.left(), footer_.top(), linkWidth, footerHeight).toAlignedRect());
    y += footerHeight + padBottom;
    // Rounded up so fractional font heights never cut off the bottom padding.
    height_ = static_cast<int>(std::ceil(y));
}

// Before the first show, every piece takes its waiting state: invisible and, without reduced
// motion, lowered. After that, each piece follows an Arrive with its own delay and rise, the cards
// staggered by cardDelay(i) and the footer's delay depending on the product count. The result
// depends only on now minus shownAt_.
StudioWindow::Frame StudioWindow::frameAt(double now) const {
    const double t = sinceShown(now);
    const bool reduce = setup_.reduceMotion;
    Frame frame;
    if (!shown()) {
        // Before the first appearance every piece waits, faded and lowered.
        frame.mark = {0, reduce ? 1 : 0.82, reduce ? 0 : -8.0, 0};
        const auto waiting = [reduce](double rise) { return Arrival{0, reduce ? 0 : rise}; };
        frame.kicker = waiting(8);
        frame.title = waiting(10);
        frame.tagline = waiting(6);
        // One arrival per product, in the order of cards_, so paintEvent can index the two vectors
        // together.
        frame.cards.assign(products_.size(), waiting(16));
        frame.footer = waiting(0);
        return frame;
    }
    frame.mark = markAt(t, reduce);
    frame.kicker = Arrive{kickerDelay, 8}.at(t, reduce);
    frame.title = Arrive{titleDelay, 10}.at(t, reduce);
    frame.tagline = Arrive{taglineDelay, 6}.at(t, reduce);
    for (std::size_t i = 0; i < products_.size(); ++i)
        frame.cards.push_back(Arrive{cardDelay(static_cast<int>(i)), 16}.at(t, reduce));
    frame.footer = Arrive{footerDelay(static_cast<int>(products_.size())), 0}.at(t, reduce);
    frame.glow = glowAt(t, breathing());
    return frame;
}

bool StudioWindow::settled(double now) const {
    // While the glow breathes the window is never settled, so the frame timer keeps running for as
    // long as the window stays visible.
    if (breathing()) return false;
    const double t = sinceShown(now);
    const bool reduce = setup_.reduceMotion;
    // Arrivals are over once t passes the later of two ends: the mark's (its spring's settle time,
    // or the plain fade with reduced motion) and the footer's.
    const double arrivals = std::max(reduce ? fadeSeconds : markSpring.settleTime(),
                                     Arrive{footerDelay(static_cast<int>(products_.size())), 0}.endsAt(reduce));
    return t >= arrivals &&
           std::all_of(cards_.begin(), cards_.end(), [now](const StudioCard* card) { return card->settled(now); });
}

void StudioWindow::animate() {
    update();
    // A hidden window does not tick; showEvent calls this again and hideEvent stops the timer.
    if (!frames_.isActive() && isVisible()) frames_.start();
}

void StudioWindow::nextFrame() {
    update();
    // update comes first, so the frame that reaches the settled state is still painted before the
    // timer stops.
    if (settled(setup_.clock())) frames_.stop();
}

void StudioWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first appearance starts the arrivals; later ones find everything in place.
    if (!shownAt_) shownAt_ = setup_.clock();
    animate();
}

void StudioWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    frames_.stop();
}

void StudioWindow::mousePressEvent(QMouseEvent* event) {
    // The window can be moved by its background as well as by its title bar.
    if (event->button() == Qt::LeftButton && window()->windowHandle() && window()->windowHandle()->startSystemMove()) {
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void StudioWindow::open(std::string_view address) const {
    // An address that browserAddress refuses is dropped here, and browserAddress logs it.
    if (const auto url = browserAddress(address)) setup_.openUrl(*url);
}

void StudioWindow::paintEvent(QPaintEvent*) {
    // One frame per paint, so the ground, the header and the footer all use the same moment.
    const Frame shown = frame();
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    const QRectF area(rect());

    // The ground: its colour, the warm glow, the cool glow, the grain.
    painter.fillRect(area, StudioLook::ground());
    const auto amberAt = [](double alpha) {
        QColor colour = StudioLook::amber();
        colour.setAlphaF(static_cast<float>(alpha));
        return colour;
    };
    // The warm glow is centred near the top, towards the left. Its radius and opacity come from
    // the frame, which is how the glow breathes.
    QRadialGradient warm(QPointF(0.28 * area.width(), 0.02 * area.height()), shown.glow.radius);
    warm.setColorAt(0, amberAt(0.26));
    warm.setColorAt(0.5, amberAt(0.07));
    warm.setColorAt(1, amberAt(0));
    painter.save();
    painter.setOpacity(shown.glow.opacity);
    painter.fillRect(area, warm);
    painter.restore();
    QColor teal = StudioLook::tealLight();
    teal.setAlphaF(0.55F);
    // The cool glow has a fixed radius and is centred just below the bottom edge near the right,
    // so only its upper part shows.
    QRadialGradient cool(QPointF(0.9 * area.width(), 1.05 * area.height()), 380);
    cool.setColorAt(0, teal);
    teal.setAlphaF(0);
    cool.setColorAt(1, teal);
    painter.fillRect(area, cool);
    // Later fills lie over earlier ones, so the grain covers both glows, and the pieces painted
    // after it lie over the grain.
    Grain::paint(painter, area);

    paintHeader(painter, shown);
    const double now = setup_.clock();
    // Each card paints into this painter with its own arrival; cards_ and shown.cards have one
    // entry per product.
    for (std::size_t i = 0; i < cards_.size(); ++i) cards_[i]->paintCard(painter, now, shown.cards[i]);
    paintFooter(painter, shown);
}

void StudioWindow::paintHeader(QPainter& painter, const Frame& shown) {
    // The mark, grown and turned about its bottom-left corner, over its amber shadow.
    painter.save();
    // Translating to the corner, turning and scaling, then translating back makes the bottom-left
    // corner the pivot of both the rotation and the growth.
    const QPointF corner = mark_.bottomLeft();
    painter.translate(corner);
    painter.rotate(shown.mark.degrees);
    painter.scale(shown.mark.scale, shown.mark.scale);
    painter.translate(-corner);
    // The arrival's opacity is clamped into 0 to 1 before use.
    painter.setOpacity(std::clamp(shown.mark.opacity, 0.0, 1.0));
    const double ratio = devicePixelRatioF();
    // The cache key includes the device pixel ratio, so a screen with another ratio gets its own
    // image. The lambda renders the mark alone into a transparent image at device resolution for
    // the cache to shadow.
    const auto& glow = shadows_.shadow(
        {"mark", static_cast<int>(markSide), static_cast<int>(markSide), 18, StudioLook::amber().rgb(),
         ratio},
        [&] {
            QImage shape(QSize(static_cast<int>(markSide * ratio), static_cast<int>(markSide * ratio)),
                         QImage::Format_ARGB32_Premultiplied);
            shape.setDevicePixelRatio(ratio);
            shape.fill(Qt::transparent);
            QPainter shapePainter(&shape);
            StudioMark::paint(shapePainter, QRectF(0, 0, markSide, markSide));
            return shape;
        });
    // The shadow is drawn 6 pixels lower and before the mark, so the mark sits on top of it.
    paintShadow(painter, glow, mark_.topLeft(), QPointF(0, 6), shown.mark.shadowOpacity);
    StudioMark::paint(painter, mark_);
    painter.restore();

    painter.save();
    arriveIn(painter, shown.kicker);
    painter.setFont(kickerFont());
    painter.setPen(StudioLook::text3());
    painter.drawText(kicker_, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, kickerLine);
    painter.restore();

    painter.save();
    arriveIn(painter, shown.title);
    const QFont font = titleFont();
    const QFontMetricsF metrics(font);
    const double line = metrics.height();
    painter.setFont(font);
    painter.setPen(StudioLook::text());
    painter.drawText(QRectF(title_.left(), title_.top(), title_.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                     titleFirst);
    // The second line in the title gradient, across the stack's width.
    const double stack = std::max(metrics.horizontalAdvance(titleFirst), metrics.horizontalAdvance(titleSecond));
    QLinearGradient warmth(QPointF(title_.left(), 0), QPointF(title_.left() + stack, 0));
    warmth.setColorAt(0, StudioLook::amberLight());
    warmth.setColorAt(0.5, StudioLook::amber());
    warmth.setColorAt(1, StudioLook::coral());
    // A pen with a gradient brush colours the glyphs themselves.
    painter.setPen(QPen(QBrush(warmth), 1));
    painter.drawText(QRectF(title_.left(), title_.top() + line, title_.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                     titleSecond);
    painter.restore();

    painter.save();
    arriveIn(painter, shown.tagline);
    // The tagline is tilted three degrees about the middle of its left edge, so its start stays in
    // place.
    const QPointF leading(tagline_.left(), tagline_.center().y());
    painter.translate(leading);
    painter.rotate(-3);
    painter.translate(-leading);
    painter.setFont(StudioLook::hand(24));
    painter.setPen(StudioLook::coral());
    painter.drawText(tagline_, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, tagline);
    painter.restore();

    // The sentence that replaces the cards takes no arrival and is drawn at full opacity from the
    // first frame.
    if (products_.empty()) {
        painter.save();
        painter.setFont(StudioLook::system(13));
        painter.setPen(StudioLook::text2());
        painter.drawText(sentence_, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, emptySentence());
        painter.restore();
    }
}

void StudioWindow::paintFooter(QPainter& painter, const Frame& shown) {
    painter.save();
    arriveIn(painter, shown.footer);
    // The hairline and the footer share the footer's arrival, so they fade in together.
    painter.fillRect(QRectF(footer_.left(), rule_, footer_.width(), 1), StudioLook::hairline());
    painter.setFont(linkFont());
    painter.setPen(StudioLook::amber());
    const double hostWidth = QFontMetricsF(linkFont()).horizontalAdvance(studioHost);
    // The text box is one pixel wider than the measured host text and starts at the link's left
    // edge, where the SiteLink button lies.
    painter.drawText(QRectF(footer_.left(), footer_.top(), hostWidth + 1, footer_.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, studioHost);
    // The arrow follows the host after the gap and is centred vertically on the footer.
    painter.drawPixmap(QPointF(footer_.left() + hostWidth + linkGap, footer_.center().y() - linkArrow / 2.0),
                       Symbols::pixmap(QStringLiteral("arrow.up.right"), StudioLook::amber(), linkArrow,
                                       devicePixelRatioF()));
    painter.setFont(captionFont());
    painter.setPen(StudioLook::text3());
    // The caption shares the footer rectangle but is right-aligned, so it sits at the far end from
    // the link.
    painter.drawText(footer_, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, footerCaption);
    painter.restore();
}

}  // namespace quillmere
