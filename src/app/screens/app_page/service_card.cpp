/*
 * Builds a card button from a name label, a health dot and a note label stacked in a padded
 * column, and paints its rounded background itself. setContent is the one path that writes the
 * shown values. The constructor calls it, and AppPageView calls it again to refresh a card in
 * place. The click handler reads content_.service at press time, so a refreshed card picks its
 * current service.
 */
#include "app/screens/app_page/service_card.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "app/screens/pieces/card_shape.hpp"
#include "app/screens/pieces/dot.hpp"
#include "app/screens/pieces/keyboard_focus.hpp"
#include "app/screens/pieces/text_pieces.hpp"
#include "app/screens/theme/themed.hpp"

namespace quillmere {

namespace {

constexpr int padding = 12;
constexpr double radius = 12.0;

}  // namespace

ServiceCard::ServiceCard(const ServiceCardContent& content, QWidget* parent)
    : QAbstractButton(parent), name_(plainLabel(this, Theme::textFont(14, QFont::DemiBold), Theme::Colour::label)),
      dot_(new Dot(Theme::Colour::normal, false, this)),
      line_(plainLabel(this, Theme::font(Theme::Font::small), Theme::Colour::secondary)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setCursor(Qt::PointingHandCursor);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(3);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(8);
    name_->setWordWrap(true);
    heading->addWidget(name_, 0, Qt::AlignVCenter);
    heading->addWidget(dot_, 0, Qt::AlignVCenter);
    heading->addStretch(1);
    column->addLayout(heading);
    line_->setWordWrap(true);
    column->addWidget(line_);
    // The service is read when the card is pressed, not when the handler is connected, so it stays
    // right after setContent.
    connect(this, &QAbstractButton::clicked, this, [this] { Q_EMIT picked(content_.service); });
    setContent(content);
}

void ServiceCard::setContent(const ServiceCardContent& content) {
    content_ = content;
    name_->setText(qt(content.shortName));
    dot_->setColour(content.health);
    line_->setText(qt(content.line));
    // The spoken name comes from the whole content rather than the label texts alone.
    setAccessibleName(qt(AppPage::cardSpokenName(content)));
    // Asks for a repaint, since the inspected flag in the new content may change the background.
    update();
}

void ServiceCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (content_.inspected) {
        // The inspected card stands out from the others by more than its tint: a full accent outline two pixels
        // wide, stronger than any card's line in every appearance.
        paintRounded(painter, QRectF(rect()), radius, Theme::colour(Theme::Colour::indigoChip, *this),
                     Theme::colour(Theme::Colour::indigo, *this));
        // Saving and restoring keeps the extra pen and antialiasing from carrying over to the
        // focus ring.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Theme::colour(Theme::Colour::indigo, *this), 1.0));
        // A one-pixel line centred 1.5 pixels in, inside the edge line paintRounded draws; the
        // radius shrinks by the inset so the corners stay parallel.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), radius - 1.5, radius - 1.5);
        painter.restore();
    } else {
        paintRounded(painter, QRectF(rect()), radius, Theme::colour(Theme::Colour::card, *this),
                     Theme::colour(Theme::Colour::cardLine, *this));
    }
    // The focus ring goes over either background: two pixels of highlight, inset one pixel so the
    // stroke stays inside the widget.
    if (keyboardFocus(*this)) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2.0));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    }
}

}  // namespace quillmere
