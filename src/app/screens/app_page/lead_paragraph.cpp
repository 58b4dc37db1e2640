/*
 * Draws a paragraph whose opening run is bold. It lays out the joined text with QTextLayout and
 * puts a bold format range over the lead's length. Size hints, height-for-width and painting each
 * build a fresh layout through layOut, so they agree on where the lines break. Nothing is cached:
 * setText only stores the two runs and asks for new geometry and a repaint.
 */
#include "app/screens/app_page/lead_paragraph.hpp"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QTextLayout>

#include "app/screens/theme/themed.hpp"

namespace quillmere {

namespace {

// Wide enough for a few words before the paragraph wraps.
constexpr int narrowest = 120;

}  // namespace

LeadParagraph::LeadParagraph(QWidget* parent) : QWidget(parent) {
    setFont(Theme::font(Theme::Font::body));
    Theme::followText(*this, Theme::Colour::label);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void LeadParagraph::setText(const QString& lead, const QString& rest) {
    lead_ = lead;
    rest_ = rest;
    setAccessibleName(text());
    updateGeometry();
    update();
}

double LeadParagraph::layOut(QTextLayout& layout, double width) const {
    layout.setText(text());
    layout.setFont(font());
    QTextOption option;
    // Wrapping anywhere lets a long unbroken word break inside itself instead of overflowing.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QTextCharFormat bold;
    QFont boldFont = font();
    boldFont.setWeight(QFont::Bold);
    bold.setFont(boldFont);
    // The range runs from 0 over the lead's length, so it ends exactly where rest begins in the
    // joined text.
    layout.setFormats({QTextLayout::FormatRange{0, static_cast<int>(lead_.size()), bold}});
    double height = 0;
    layout.beginLayout();
    // Each line is placed directly under the previous one, so the running sum of line heights is
    // the paragraph's height.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

int LeadParagraph::heightForWidth(int available) const {
    QTextLayout layout;
    // A width below 1 is raised to 1 so the layout always gets a positive width.
    return static_cast<int>(std::ceil(layOut(layout, std::max(available, 1))));
}

QSize LeadParagraph::sizeHint() const {
    QTextLayout layout;
    // At this width no paragraph wraps, so maximumWidth gives its one-line width.
    layOut(layout, 1e6);
    const int width = static_cast<int>(std::ceil(layout.maximumWidth()));
    // Example: a one-line width of 90 gives a hint 120 wide, with the height measured at 120.
    return {std::max(width, narrowest), heightForWidth(std::max(width, narrowest))};
}

QSize LeadParagraph::minimumSizeHint() const { return {narrowest, heightForWidth(narrowest)}; }

void LeadParagraph::paintEvent(QPaintEvent*) {
    QTextLayout layout;
    layOut(layout, width());
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    layout.draw(&painter, QPointF(0, 0));
}

}  // namespace quillmere
