/*
 * Shows one code location as a rounded card: the file path, a hairline, then either numbered code
 * rows or a single fallback line. The constructor builds the fixed parts and calls `setLines` with
 * nothing, so the fallback shows until lines arrive. Each later `setLines` call replaces every
 * row. The read-back accessors walk `shown_`, which always matches the rows on screen.
 */
#include "app/screens/changes/code_card.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/screens/changes/change_detail_content.hpp"
#include "app/screens/pieces/hairline_row.hpp"
#include "app/screens/pieces/selectable_text.hpp"
#include "app/screens/pieces/text_pieces.hpp"
#include "app/screens/theme/themed.hpp"

namespace quillmere {

namespace {

constexpr int numberWidth = 36;

}  // namespace

CodeCard::CodeCard(CodeLocation at, std::string symbol, QWidget* parent)
    : QWidget(parent), at_(std::move(at)), symbol_(std::move(symbol)),
      path_(plainLabel(this, Theme::font(Theme::Font::mono), Theme::Colour::secondary)), rows_(new QVBoxLayout),
      fallback_(plainLabel(this, Theme::font(Theme::Font::mono), Theme::Colour::label)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    path_->setText(QString::fromStdString(at_.file));
    path_->setContentsMargins(12, 8, 12, 8);
    path_->setWordWrap(true);
    path_->setMinimumWidth(1);
    column->addWidget(path_);
    column->addWidget(new Hairline(this));
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(0);
    column->addLayout(rows_);
    fallback_->setText(QString::fromStdString(fallbackLine(at_, symbol_)));
    fallback_->setContentsMargins(12, 12, 12, 12);
    fallback_->setWordWrap(true);
    fallback_->setMinimumWidth(1);
    column->addWidget(fallback_);
    // Starting with no lines makes the fallback line visible from construction.
    setLines({});
}

void CodeCard::setLines(const std::vector<NumberedLine>& lines) {
    for (const Row& row : shown_) {
        rows_->removeWidget(row.row);
        // Old rows are deleted at once and not later, since nothing inside the card triggers this
        // call from one of them.
        delete row.row;
    }
    shown_.clear();
    std::vector<std::string> codes;
    for (const auto& line : lines) codes.push_back(line.second);
    // The texts pass through `shownCode` as one list and are then indexed by the positions in
    // `lines`. `shownCode` must therefore return at least as many entries as it was given.
    codes = shownCode(codes);
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const int number = lines[index].first;
        auto* row = new QWidget(this);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(12, 3, 12, 3);
        line->setSpacing(12);
        auto* shownNumber = plainLabel(row, Theme::font(Theme::Font::mono), Theme::Colour::secondary);
        shownNumber->setText(QString::number(number));
        shownNumber->setFixedWidth(numberWidth);
        shownNumber->setAlignment(Qt::AlignRight | Qt::AlignTop);
        // A long call wraps where code may break (after a dot, a comma or an opening bracket) rather than run past
        // the card's edge, and inside a name only where the name alone is wider than the card.
        auto* shownText = new SelectableText(Theme::font(Theme::Font::mono), Theme::Colour::label, row);
        shownText->setCode(QString::fromStdString(codes[index]));
        line->addWidget(shownNumber, 0, Qt::AlignTop);
        line->addWidget(shownText, 1, Qt::AlignTop);
        // The row whose number equals the location's line goes on amber. If several rows share
        // that number, each is marked, and `highlighted` reports the first.
        const bool own = number == at_.line;
        if (own) {
            row->setAutoFillBackground(true);
            Theme::followBackground(*row, Theme::Colour::amberChip);
        }
        rows_->addWidget(row);
        shown_.push_back({row, shownNumber, shownText, own});
    }
    // The fallback shows exactly when `lines` is empty, which is why `fallback()` checks `shown_`.
    fallback_->setVisible(lines.empty());
}

QString CodeCard::path() const { return path_->text(); }

std::vector<int> CodeCard::numbers() const {
    std::vector<int> found;
    // Numbers are read back from the labels' texts, so they come out as the `QString::number` form
    // of what `setLines` was given.
    for (const Row& row : shown_) found.push_back(row.number->text().toInt());
    return found;
}

std::vector<QString> CodeCard::texts() const {
    std::vector<QString> found;
    for (const Row& row : shown_) found.push_back(row.text->text());
    return found;
}

std::vector<SelectableText*> CodeCard::lineViews() const {
    std::vector<SelectableText*> found;
    for (const Row& row : shown_) found.push_back(row.text);
    return found;
}

std::optional<int> CodeCard::highlighted() const {
    for (const Row& row : shown_)
        if (row.own) return row.number->text().toInt();
    return std::nullopt;
}

std::optional<QString> CodeCard::fallback() const {
    if (!shown_.empty()) return std::nullopt;
    return fallback_->text();
}

void CodeCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The card is a 10-pixel rounded rectangle in the fill colour at half alpha, drawn antialiased
    // and with no border.
    shape.addRoundedRect(QRectF(rect()), 10, 10);
    QColor fill = Theme::colour(Theme::Colour::fill, *this);
    fill.setAlphaF(0.5);
    painter.fillPath(shape, fill);
}

}  // namespace quillmere
