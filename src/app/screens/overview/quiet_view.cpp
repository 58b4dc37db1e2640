/*
 * Builds the quiet overview's widgets once and refills them from a QuietContent in setContent. The
 * view holds a strip, a title, a sentence, three fact cards of three plain-text labels each, and a
 * history link. Every label is parented to its card or to the view, so Qt deletes it along with
 * that parent. The constructor ends by showing the default content, so the title reads "Nothing
 * needs you." before any real content arrives. Clicks on the link are passed on as historyAsked.
 */
#include "app/screens/overview/quiet_view.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/platform/qt_text.hpp"
#include "app/screens/pieces/card_shape.hpp"
#include "app/screens/pieces/link_button.hpp"
#include "app/screens/pieces/strip_view.hpp"
#include "app/screens/pieces/text_pieces.hpp"
#include "app/screens/theme/themed.hpp"

namespace quillmere {

namespace {


// Plain text, so a content string holding "<" or "&" is never read as rich-text markup; the colour
// goes through Theme::followText rather than being set once on the label.
QLabel* text(const QFont& font, Theme::Colour colour, bool wraps, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setWordWrap(wraps);
    Theme::followText(*label, colour);
    return label;
}

class FactCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // A bare QWidget paints no background of its own, so the card draws the shared rounded shape
    // across its whole rect, behind its labels.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paintCard(painter, QRectF(rect()), *this);
    }
};

// A fact card: its label, value and note, one above the other.
std::array<QLabel*, 3> factCard(QHBoxLayout& row, QWidget* parent) {
    auto* card = new FactCard(parent);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(6);
    // The order is what setContent relies on: index 0 is the label, 1 the value and 2 the note,
    // and only the label is kept to a single line.
    const std::array<QLabel*, 3> texts{
        text(Theme::font(Theme::Font::small), Theme::Colour::secondary, false, card),
        text(Theme::textFont(20, QFont::DemiBold), Theme::Colour::label, true, card),
        text(Theme::font(Theme::Font::small), Theme::Colour::secondary, true, card),
    };
    for (QLabel* label : texts) column->addWidget(label);
    column->addStretch(1);
    // Every card gets stretch 1, so the three cards split the row's width evenly whatever their
    // text.
    row.addWidget(card, 1);
    return texts;
}

}  // namespace

QuietView::QuietView(QWidget* parent)
    : QWidget(parent), strip_(new StripView(StripGeometry{30, std::nullopt, 4, 4}, this)),
      title_(new ScreenTitle(QString(), this)),
      sentence_(text(Theme::textFont(15), Theme::Colour::secondary, true, this)), history_(new LinkButton(QString(), this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Theme::detailEdge, 40, Theme::detailEdge, 40);
    column->setSpacing(28);
    column->addWidget(strip_);

    auto* answer = new QVBoxLayout;
    answer->setSpacing(10);
    answer->addWidget(title_);
    sentence_->setMaximumWidth(640);
    answer->addWidget(sentence_);
    column->addLayout(answer);

    auto* facts = new QHBoxLayout;
    facts->setSpacing(14);
    // Cards are added left to right in the order of facts_, so card i shows content.facts[i].
    for (auto& card : facts_) card = factCard(*facts, this);
    column->addLayout(facts);

    history_->setText(QStringLiteral("See the week anyway"));
    history_->setFont(Theme::font(Theme::Font::body));
    column->addWidget(history_, 0, Qt::AlignLeft);
    column->addStretch(1);
    connect(history_, &QPushButton::clicked, this, &QuietView::historyAsked);

    // content_ is still default-constructed here, so this shows the default title, an empty strip
    // and empty labels.
    setContent(content_);
}

void QuietView::setContent(const QuietContent& content) {
    content_ = content;
    title_->setText(qt(content.title));
    strip_->setDays(content.strip);
    strip_->setAccessibleName(qt(content.stripLabel));
    sentence_->setText(qt(content.sentence));
    // facts_ and content.facts both hold exactly three entries, so index i is valid in each.
    for (std::size_t i = 0; i < facts_.size(); ++i) {
        facts_[i][0]->setText(qt(content.facts[i].label));
        facts_[i][1]->setText(qt(content.facts[i].value));
        facts_[i][2]->setText(qt(content.facts[i].note));
    }
}

}  // namespace quillmere
