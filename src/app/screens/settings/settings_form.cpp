#include "app/screens/settings/settings_form.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/screens/pieces/text_pieces.hpp"
#include "app/screens/theme/themed.hpp"

namespace quillmere {

namespace {

// The rounded card behind a section's rows.
class Card : public QWidget {
public:
    explicit Card(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        painter.fillPath(shape, Theme::colour(Theme::Colour::card, *this));
        painter.setPen(QPen(Theme::colour(Theme::Colour::cardLine, *this), 1));
        painter.drawPath(shape);
    }
};

}  // namespace

QLabel* footnote(const QString& text, QWidget* parent) {
    QLabel* label = plainLabel(parent, Theme::font(Theme::Font::small), Theme::Colour::secondary);
    label->setWordWrap(true);
    label->setText(text);
    return label;
}

QVBoxLayout* formColumn(QWidget* tab) {
    auto* column = new QVBoxLayout(tab);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(18);
    return column;
}

SettingsSection::SettingsSection(const QString& header, const QString& footer, QWidget* parent)
    : QWidget(parent), card_(new Card(this)), rows_(new QVBoxLayout(card_)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    if (!header.isEmpty()) {
        auto* heading = plainLabel(this, Theme::textFont(13, QFont::DemiBold), Theme::Colour::label);
        heading->setText(header);
        column->addWidget(heading);
    }
    rows_->setContentsMargins(12, 8, 12, 8);
    rows_->setSpacing(8);
    column->addWidget(card_);
    card_->hide();
    if (!footer.isEmpty()) column->addWidget(footnote(footer, this));
}

QWidget* SettingsSection::addRow(const QString& label, QWidget* control) {
    auto* row = new QWidget(card_);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* name = plainLabel(row, Theme::font(Theme::Font::body), Theme::Colour::label);
    name->setText(label);
    line->addWidget(name, 1);
    control->setParent(row);
    line->addWidget(control, 0, Qt::AlignRight | Qt::AlignVCenter);
    rows_->addWidget(row);
    card_->show();
    return row;
}

QWidget* SettingsSection::addWide(QWidget* content, Qt::Alignment alignment) {
    content->setParent(card_);
    rows_->addWidget(content, 0, alignment);
    card_->show();
    return content;
}

void SettingsSection::placeRow(QWidget* row, int index) {
    if (rows_->indexOf(row) == index) return;
    rows_->removeWidget(row);
    rows_->insertWidget(index, row);
}

void SettingsSection::removeRow(QWidget* row) {
    rows_->removeWidget(row);
    row->hide();
    row->deleteLater();
    card_->setVisible(rows_->count() > 0);
}

void SettingsSection::clearRows() {
    while (QLayoutItem* item = rows_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    card_->hide();
}

bool SettingsSection::hasRows() const { return rows_->count() > 0; }

}  // namespace quillmere
