/*
 * Draws a verdict as a capsule: the widget paints its own rounded, tinted background, and a
 * horizontal row lays a Dot and a plain-text label on top. The amber flag picks the text,
 * background and default dot colours through three small mappings. setVerdict stores the flag for
 * paintEvent and recolours the label and the dot; its three-argument form lets the dot take a
 * colour other than the kind's.
 */
#include "app/screens/pieces/verdict_chip.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include "app/screens/pieces/dot.hpp"
#include "app/screens/theme/themed.hpp"

namespace quillmere {

namespace {

// Text and background colours of the two kinds of chip.
Theme::Colour textColour(bool amber) { return amber ? Theme::Colour::amberText : Theme::Colour::link; }
Theme::Colour chipColour(bool amber) { return amber ? Theme::Colour::amberChip : Theme::Colour::indigoChip; }
Theme::Colour dotColour(bool amber) { return amber ? Theme::Colour::needsYou : Theme::Colour::indigo; }

}  // namespace

VerdictChip::VerdictChip(const QString& text, bool amber, QWidget* parent)
    : QWidget(parent), dot_(new Dot(dotColour(amber), false, this)), word_(new QLabel(this)) {
    auto* row = new QHBoxLayout(this);
    // Margins of 10 by 4 around the dot and word set the capsule's size, and the Fixed policy
    // keeps the chip at that hint.
    row->setContentsMargins(10, 4, 10, 4);
    row->setSpacing(6);
    row->addWidget(dot_, 0, Qt::AlignVCenter);
    row->addWidget(word_, 0, Qt::AlignVCenter);
    word_->setTextFormat(Qt::PlainText);
    word_->setFont(Theme::textFont(12, QFont::DemiBold));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setVerdict(text, amber);
}

// The two-argument form gives the dot the default colour of the chip's kind.
void VerdictChip::setVerdict(const QString& text, bool amber) { setVerdict(text, amber, dotColour(amber)); }

void VerdictChip::setVerdict(const QString& text, bool amber, Theme::Colour dot) {
    amber_ = amber;
    word_->setText(text);
    dot_->setColour(dot);
    // The label is re-themed on every change because its colour depends on the amber flag.
    Theme::followText(*word_, textColour(amber));
    // Repaints the background, whose tint also follows the amber flag.
    update();
}

QString VerdictChip::text() const { return word_->text(); }

void VerdictChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath capsule;
    // A corner radius of 12 rounds the ends fully while the chip is at most 24 pixels tall.
    capsule.addRoundedRect(QRectF(rect()), 12, 12);
    painter.fillPath(capsule, Theme::colour(chipColour(amber_), *this));
}

}  // namespace quillmere
