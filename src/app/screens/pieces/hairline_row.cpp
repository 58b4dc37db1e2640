/*
 * Builds separator rows. Hairline is a fixed one-pixel widget in the hairline colour. A
 * HairlineRow stacks a top line, its padded content and a closing line, and setLast only shows or
 * hides that closing line.
 */
#include "app/screens/pieces/hairline_row.hpp"

#include <QVBoxLayout>

#include "app/screens/theme/themed.hpp"

namespace quillmere {

Hairline::Hairline(QWidget* parent) : QWidget(parent) {
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Its own role, not its parent's: inside a button it would otherwise fill with the button colour.
    setBackgroundRole(QPalette::Window);
    Theme::followBackground(*this, Theme::Colour::hairline);
}

HairlineRow::HairlineRow(QWidget* content, bool last, QWidget* parent)
    : QWidget(parent), content_(content), closing_(new Hairline(this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new Hairline(this));
    auto* padded = new QVBoxLayout;
    padded->setContentsMargins(0, 13, 0, 13);
    padded->addWidget(content_);
    column->addLayout(padded);
    column->addWidget(closing_);
    // Every row has a closing line that is only hidden, so a row can become the last one later
    // without rebuilding its layout.
    setLast(last);
}

void HairlineRow::setLast(bool last) { closing_->setVisible(last); }

// This reads isHidden rather than isVisible, so the answer holds before the row is ever shown.
bool HairlineRow::last() const { return !closing_->isHidden(); }

}  // namespace quillmere
