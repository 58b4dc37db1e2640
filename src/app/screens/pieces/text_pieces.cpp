/*
 * Makes the shared text labels. Each one sets plain text format before any text arrives, so markup
 * in the text shows literally, then applies its theme font and follows a theme colour through
 * Theme::followText. SectionLabel sends all of its text through setHeading, which upper-cases it.
 */
#include "app/screens/pieces/text_pieces.hpp"

#include "app/screens/theme/themed.hpp"

namespace quillmere {

QLabel* plainLabel(QWidget* parent, const QFont& font, Theme::Colour colour) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    Theme::followText(*label, colour);
    return label;
}

QLabel* plainLabel(QWidget* parent, const QFont& font, Theme::Colour colour, std::string_view text) {
    QLabel* label = plainLabel(parent, font, colour);
    label->setText(qt(text));
    return label;
}

ScreenTitle::ScreenTitle(const QString& text, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    QFont font = Theme::font(Theme::Font::title);
    // A negative absolute spacing pulls the letters 0.68 pixel closer for each character.
    font.setLetterSpacing(QFont::AbsoluteSpacing, -0.68);
    setFont(font);
    Theme::followText(*this, Theme::Colour::label);
    setWordWrap(true);
    setText(text);
}

ListHeading::ListHeading(const QString& text, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setFont(Theme::textFont(13, QFont::DemiBold));
    Theme::followText(*this, Theme::Colour::secondary);
    // The 8-pixel space below lies inside the label as a contents margin, so it counts toward the
    // label's own height.
    setContentsMargins(0, 0, 0, 8);
    setText(text);
}

SectionLabel::SectionLabel(const QString& text, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    QFont font = Theme::font(Theme::Font::section);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
    setFont(font);
    Theme::followText(*this, Theme::Colour::secondary);
    setHeading(text);
}

// Only the upper-cased copy is stored, so text() returns capitals rather than the text as given.
void SectionLabel::setHeading(const QString& text) { setText(text.toUpper()); }

}  // namespace quillmere
