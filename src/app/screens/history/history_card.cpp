/*
 * Shows one history card as a widget: a wrapped title, a status line, a "Verdict" section with one
 * row per verdict, and a link button, all over a painted card background. setCard fills the
 * labels, but rebuilds the verdict rows only when the verdicts differ from those of the card shown
 * before, so the same card with a new title or status keeps its rows. The link button emits
 * openAsked only while the card has a link and its address passes isOpenableWebAddress.
 */
#include "app/screens/history/history_card.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "app/screens/pieces/card_shape.hpp"
#include "app/screens/pieces/link_style.hpp"
#include "app/screens/pieces/outside_link.hpp"
#include "app/screens/pieces/text_pieces.hpp"

namespace quillmere {

namespace {

// Builds a row with no parent; the verdicts layout takes it over when it is added. The labels are
// created in the order app, word, reason, and verdictTexts reads them back in that order as direct
// children. The app column is fixed at 140 so the words of all rows line up, and only the reason
// stretches and wraps.
QWidget* verdictRow(const VerdictLine& line) {
    auto* row = new QWidget;
    auto* across = new QHBoxLayout(row);
    across->setContentsMargins(0, 0, 0, 0);
    across->setSpacing(10);
    QLabel* app = plainLabel(row, Theme::textFont(14, QFont::DemiBold), Theme::Colour::label, line.app);
    app->setFixedWidth(140);
    across->addWidget(app, 0, Qt::AlignTop);
    across->addWidget(plainLabel(row, Theme::textFont(14), Theme::Colour::label, line.word), 0, Qt::AlignTop);
    QLabel* reason = plainLabel(row, Theme::font(Theme::Font::body), Theme::Colour::secondary, line.reason);
    reason->setWordWrap(true);
    across->addWidget(reason, 1, Qt::AlignTop);
    return row;
}

}  // namespace

HistoryCardView::HistoryCardView(QWidget* parent)
    : QWidget(parent),
      title_(plainLabel(this, Theme::textFont(20, QFont::DemiBold), Theme::Colour::label)),
      status_(plainLabel(this, Theme::font(Theme::Font::body), Theme::Colour::secondary)),
      verdicts_(new QVBoxLayout),
      link_(new QPushButton(QStringLiteral("Read the vendor's page"), this)) {
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(20, 20, 20, 20);
    stack->setSpacing(12);
    title_->setWordWrap(true);
    stack->addWidget(title_);
    stack->addWidget(status_);
    stack->addSpacing(6);
    stack->addWidget(new SectionLabel(QStringLiteral("Verdict"), this));
    verdicts_->setContentsMargins(0, 0, 0, 0);
    verdicts_->setSpacing(12);
    stack->addLayout(verdicts_);
    stack->addSpacing(4);
    link_->setFont(Theme::font(Theme::Font::body));
    linkStyle(*link_);
    stack->addWidget(link_, 0, Qt::AlignLeft);
    connect(link_, &QPushButton::clicked, this, [this] {
        if (!card_ || !card_->link) return;
        const QUrl address(QString::fromStdString(*card_->link));
        if (isOpenableWebAddress(address)) Q_EMIT openAsked(address);
    });
    // Starts hidden: with no card the view stays invisible until setCard gives it one.
    setCard(std::nullopt);
}

void HistoryCardView::setCard(const std::optional<HistoryCard>& card) {
    // Worked out before card_ is overwritten. It is false whenever either card is missing, so a
    // card set after none always builds its rows.
    const bool sameRows = card && card_ && card->verdicts == card_->verdicts;
    card_ = card;
    setVisible(card_.has_value());
    if (!card_) return;
    title_->setText(QString::fromStdString(card_->title));
    status_->setText(QString::fromStdString(card_->status));
    link_->setVisible(card_->link.has_value());
    if (sameRows) return;
    // Old rows are taken out of the layout and hidden at once, but deleted only once control is
    // back in the event loop.
    for (QWidget* row : rows_) {
        verdicts_->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    rows_.clear();
    for (const VerdictLine& line : card_->verdicts) {
        QWidget* row = verdictRow(line);
        verdicts_->addWidget(row);
        rows_.push_back(row);
    }
}

std::vector<std::vector<QString>> HistoryCardView::verdictTexts() const {
    std::vector<std::vector<QString>> found;
    for (QWidget* row : rows_) {
        std::vector<QString> texts;
        for (const QLabel* label : row->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            texts.push_back(label->text());
        found.push_back(std::move(texts));
    }
    return found;
}

void HistoryCardView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintCard(painter, QRectF(rect()), *this);
}

}  // namespace quillmere
