/*
 * Builds the detail page of one change group as a scrolled column capped at a set width, holding
 * the head, the verdict block, the summary block and the row of ways out. The constructor creates
 * every widget once and then calls display, which fills and shows or hides them from a
 * ChangeDetailContent worked out by changeDetailContent. setInputs recomputes that content only
 * when the inputs differ, so the same widgets are refilled in place. Code cards are rebuilt only
 * when their locations or symbol change. linesFor takes each card's lines from the sample code,
 * from the read_ cache, or from one background readLines per location, which asked_ records. Both
 * buttons read content_ at click time and pass it to ChangeActions.
 */
#include "app/screens/changes/change_detail.hpp"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/platform/mnemonic_free.hpp"
#include "app/screens/changes/change_actions.hpp"
#include "app/screens/changes/code_card.hpp"
#include "app/screens/pieces/link_style.hpp"
#include "app/screens/pieces/page_scroll.hpp"
#include "app/screens/pieces/prominent_button.hpp"
#include "app/screens/pieces/selectable_text.hpp"
#include "app/screens/pieces/text_pieces.hpp"
#include "app/screens/pieces/verdict_chip.hpp"
#include "app/screens/theme/themed.hpp"

namespace quillmere {

namespace {

// Widest the body column grows; past this the spare width goes to the stretch beside it, so the
// column stays at the leading edge.
constexpr int widest = 820;
// Width of the bar painted on the quote's leading edge.
constexpr int barWidth = 3;
// Left margin of the quote text, kept larger than barWidth so the text clears the bar with an 11
// px gap.
constexpr int barInset = 14;

// A label that wraps and gives way to a narrow window: a long name in it breaks anywhere rather than widen the page.
QLabel* wrapping(QWidget* parent, const QFont& font, Theme::Colour colour) {
    auto* label = plainLabel(parent, font, colour);
    label->setWordWrap(true);
    // A minimum of 1 lets the layout squeeze the label below its longest word instead of taking
    // that word's width.
    label->setMinimumWidth(1);
    return label;
}

// A vertical layout with no margins installed on `owner`, so nested blocks line up with the body's
// own margins.
QVBoxLayout* column(QWidget* owner, int spacing) {
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

// The ways out side by side, or one above the other when the detail is too narrow for both, so they never widen it.
class ActionRow : public QWidget {
public:
    // Starts side by side; the minimum width of 1 keeps the row from demanding the buttons'
    // combined width from the page.
    explicit ActionRow(QWidget* parent) : QWidget(parent), row_(new QBoxLayout(QBoxLayout::LeftToRight, this)) {
        row_->setContentsMargins(0, 0, 0, 0);
        row_->setSpacing(14);
        // This stretch stays last: add inserts each button just before it, so the buttons sit
        // packed to the left in the order they were added.
        row_->addStretch(1);
        setMinimumWidth(1);
    }

    void add(QWidget* button) {
        row_->insertWidget(row_->count() - 1, button, 0, Qt::AlignLeft | Qt::AlignVCenter);
        buttons_.push_back(button);
    }

protected:
    // Sums the hinted widths of the shown buttons plus spacing between them, e.g. 180 + 14 + 120 =
    // 314; at a width of 300 the row stacks. Hidden buttons are skipped, so a hidden notes link
    // never forces stacking.
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        int wanted = 0;
        for (const QWidget* button : buttons_)
            if (!button->isHidden()) wanted += button->sizeHint().width() + (wanted > 0 ? row_->spacing() : 0);
        const auto direction = wanted <= width() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        // The layout's direction is set only when it differs from the current one.
        if (row_->direction() != direction) row_->setDirection(direction);
    }

private:
    QBoxLayout* row_;
    std::vector<QWidget*> buttons_;
};

}  // namespace

// A SelectableText inset by barInset, with a bar in the needs-you colour painted in that margin;
// the minimum width leaves the text at least one pixel.
class QuoteText : public QWidget {
public:
    explicit QuoteText(QWidget* parent)
        : QWidget(parent), text_(new SelectableText(Theme::textFont(15), Theme::Colour::label)) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(barInset, 0, 0, 0);
        row->setSpacing(0);
        // The text is created without a parent; adding it to the layout installed on this widget
        // reparents it here.
        row->addWidget(text_);
        setMinimumWidth(barInset + 1);
    }

    SelectableText* text() const { return text_; }

protected:
    // Paints only the bar; the text is a child widget and paints itself on top of the background.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(QRect(0, 0, barWidth, height()), Theme::colour(Theme::Colour::needsYou, *this));
    }

private:
    SelectableText* text_;
};

ChangeDetail::ChangeDetail(const ChangeDetailInputs& inputs, ChangeActions& actions, QWidget* parent)
    : QWidget(parent), inputs_(inputs), actions_(actions) {
    // The page is made without a parent and handed to pageScroll further down.
    auto* page = new QWidget;
    auto* across = new QHBoxLayout(page);
    across->setContentsMargins(0, 0, 0, 0);
    auto* body = new QWidget(page);
    body->setMaximumWidth(widest);
    auto* stack = new QVBoxLayout(body);
    stack->setContentsMargins(36, 30, 36, 30);
    stack->setSpacing(26);
    across->addWidget(body, 1);
    // The body has stretch 1 but stops at widest; this stretch then takes what is left.
    across->addStretch(0);

    // The head: the verdict, the heading and the line under it.
    auto* head = new QWidget(body);
    auto* headColumn = column(head, 10);
    // Created empty; display gives it the verdict.
    chip_ = new VerdictChip({}, false, head);
    headColumn->addWidget(chip_, 0, Qt::AlignLeft);
    QFont headingFont = Theme::textFont(28, QFont::Bold);
    headingFont.setLetterSpacing(QFont::AbsoluteSpacing, -0.5);
    heading_ = wrapping(head, headingFont, Theme::Colour::label);
    heading_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    headColumn->addWidget(heading_);
    sub_ = wrapping(head, Theme::font(Theme::Font::body), Theme::Colour::secondary);
    headColumn->addWidget(sub_);
    stack->addWidget(head);

    // The verdict block: the quote, the reason, the code.
    auto* verdict = new QWidget(body);
    auto* verdictColumn = column(verdict, 26);
    // The heading, quote and found-in line share one container, so a single setVisible hides all
    // three when there is no quote.
    quoted_ = new QWidget(verdict);
    auto* quotedColumn = column(quoted_, 8);
    auto* quotedHeading = plainLabel(quoted_, Theme::textFont(13, QFont::DemiBold), Theme::Colour::secondary);
    quotedHeading->setText(QStringLiteral("The line that matters, quoted"));
    quotedColumn->addWidget(quotedHeading);
    quote_ = new QuoteText(quoted_);
    quotedColumn->addWidget(quote_);
    foundIn_ = wrapping(quoted_, Theme::font(Theme::Font::small), Theme::Colour::secondary);
    quotedColumn->addWidget(foundIn_);
    verdictColumn->addWidget(quoted_);
    reason_ = wrapping(verdict, Theme::font(Theme::Font::body), Theme::Colour::secondary);
    verdictColumn->addWidget(reason_);
    code_ = new QWidget(verdict);
    auto* codeColumn = column(code_, 8);
    auto* codeHeading = plainLabel(code_, Theme::textFont(13, QFont::DemiBold), Theme::Colour::secondary);
    codeHeading->setText(QStringLiteral("Where your code meets it"));
    codeColumn->addWidget(codeHeading);
    // Made without a parent; addLayout adopts it into the code column. showCards fills it.
    cardList_ = new QVBoxLayout;
    cardList_->setSpacing(8);
    codeColumn->addLayout(cardList_);
    verdictColumn->addWidget(code_);
    stack->addWidget(verdict);

    // The summary block.
    auto* summary = new QWidget(body);
    auto* summaryColumn = column(summary, 6);
    summaryHeading_ = wrapping(summary, Theme::font(Theme::Font::small), Theme::Colour::secondary);
    summary_ = wrapping(summary, Theme::textFont(15), Theme::Colour::label);
    summaryMissing_ = wrapping(summary, Theme::font(Theme::Font::small), Theme::Colour::secondary);
    // display shows only the labels whose text the content sets: the heading and summary, the
    // missing-summary sentence, or none.
    for (QLabel* label : {summaryHeading_, summary_, summaryMissing_}) summaryColumn->addWidget(label);
    stack->addWidget(summary);

    // The ways out.
    auto* actionRow = new ActionRow(body);
    open_ = new QPushButton(body);
    open_->setFont(Theme::font(Theme::Font::body));
    prominentStyle(*open_);
    open_->setCursor(Qt::PointingHandCursor);
    notes_ = new QPushButton(body);
    notes_->setFont(Theme::font(Theme::Font::body));
    linkStyle(*notes_);
    actionRow->add(open_);
    actionRow->add(notes_);
    stack->addWidget(actionRow);
    stack->addStretch(1);

    // Both handlers read content_ when clicked, so after a redisplay they act on the newest
    // content; the guards cover an empty list or address even while the buttons are hidden.
    connect(open_, &QPushButton::clicked, this, [this] {
        // Opens the first card's location, the same one openTitle names; the returned future is
        // not kept.
        if (!content_.cards.empty()) actions_.open(inputs_.group.app, content_.cards.front());
    });
    connect(notes_, &QPushButton::clicked, this, [this] {
        if (!content_.notes.isEmpty()) actions_.openPage(content_.notes);
    });

    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    scroll_ = pageScroll(page, this);
    // With the bar always shown, the page's width stays the same whether or not the content
    // overflows.
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    whole->addWidget(scroll_);

    // cards_ is still empty, so this first display always runs showCards.
    display(changeDetailContent(inputs_.group, inputs_.now, inputs_.calendar, inputs_.summary,
                             inputs_.summariesAvailable));
    // The summary is asked for only here; setInputs never asks again.
    actions_.summarise(inputs_.group);
}

SelectableText* ChangeDetail::quote() const { return quote_->text(); }

void ChangeDetail::setInputs(const ChangeDetailInputs& inputs) {
    // The inputs compare member by member, so a refresh with identical values costs nothing.
    if (inputs == inputs_) return;
    inputs_ = inputs;
    display(changeDetailContent(inputs_.group, inputs_.now, inputs_.calendar, inputs_.summary,
                             inputs_.summariesAvailable));
}

void ChangeDetail::display(const ChangeDetailContent& content) {
    // Worked out before content_ is overwritten; an empty cards_ forces a rebuild, so a group with
    // no cards runs showCards on every display.
    const bool cardsChanged = content.cards != content_.cards || content.symbol != content_.symbol || cards_.empty();
    content_ = content;
    chip_->setVerdict(qt(content_.chip), content_.amber);
    heading_->setText(qt(content_.heading));
    sub_->setText(qt(content_.sub));

    quoted_->setVisible(content_.quote.has_value());
    // Hidden parts still get their text, empty when absent, so nothing from earlier content is
    // left behind.
    quote_->text()->setText(qt(content_.quote.value_or("")));
    foundIn_->setText(qt(content_.foundIn));

    reason_->setVisible(content_.reason.has_value());
    reason_->setText(qt(content_.reason.value_or("")));
    // A reason shown alone uses the larger 15 px text in the label colour; under a quote it takes
    // the body font in secondary.
    reason_->setFont(content_.reasonAlone ? Theme::textFont(15) : Theme::font(Theme::Font::body));
    Theme::followText(*reason_, content_.reasonAlone ? Theme::Colour::label : Theme::Colour::secondary);

    code_->setVisible(!content_.cards.empty());
    // Runs after content_ is replaced, because showCards reads its cards and symbol.
    if (cardsChanged) showCards();

    summaryHeading_->setVisible(content_.summaryHeading.has_value());
    summaryHeading_->setText(qt(content_.summaryHeading.value_or("")));
    summary_->setVisible(content_.summary.has_value());
    summary_->setText(qt(content_.summary.value_or("")));
    summaryMissing_->setVisible(content_.summaryMissing.has_value());
    summaryMissing_->setText(qt(content_.summaryMissing.value_or("")));

    open_->setVisible(content_.openTitle.has_value());
    // The titles carry outside text: a file's name, a release's version.
    open_->setText(mnemonicFree(content_.openTitle.value_or("")));
    notes_->setVisible(content_.notesTitle.has_value());
    notes_->setText(mnemonicFree(content_.notesTitle.value_or("")));
}

// Removes and deletes every old card, then builds one card per location with the current symbol
// and asks each for its lines.
void ChangeDetail::showCards() {
    for (CodeCard* card : cards_) {
        cardList_->removeWidget(card);
        delete card;
    }
    cards_.clear();
    for (const CodeLocation& at : content_.cards) {
        auto* card = new CodeCard(at, content_.symbol, code_);
        cardList_->addWidget(card);
        cards_.push_back(card);
        linesFor(*card);
    }
}

void ChangeDetail::linesFor(CodeCard& card) {
    const CodeLocation& at = card.location();
    // Sample data is read at once and never enters read_ or asked_.
    if (inputs_.isDemo) {
        card.setLines(demoLines(inputs_.group.app, at));
        return;
    }
    // The location's description is the key shared by the cache, the pending set and the callback.
    const std::string key = at.description();
    if (const auto found = read_.find(key); found != read_.end()) {
        card.setLines(found->second);
        return;
    }
    // A location already asked for waits: the pending answer fills every card with this key when
    // it arrives, including a second card at the same place.
    if (!asked_.insert(key).second) return;
    // `this` is the context, so the answer is dropped once the detail is gone.
    actions_.readLines(inputs_.group.app, at, this, [this, key](std::vector<NumberedLine> lines) {
        read_[key] = lines;
        // Cards are matched by key rather than captured by pointer, because showCards may have
        // deleted and rebuilt them while the read was running.
        for (CodeCard* shown : cards_)
            if (shown->location().description() == key) shown->setLines(lines);
    });
}

}  // namespace quillmere
