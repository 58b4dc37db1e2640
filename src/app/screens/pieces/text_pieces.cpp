#include "app/screens/pieces/text_pieces.hpp"

#include "app/screens/theme/themed.hpp"

namespace quillmere {

ScreenTitle::ScreenTitle(const QString& text, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    QFont font = Theme::font(Theme::Font::title);
    font.setLetterSpacing(QFont::AbsoluteSpacing, -0.68);
    setFont(font);
    Theme::followText(*this, Theme::Colour::label);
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

void SectionLabel::setHeading(const QString& text) { setText(text.toUpper()); }

}  // namespace quillmere
