#pragma once

// The texts every screen shares: a screen's large title, a list's heading and an upper-case section heading. All
// show their text as plain text, whatever it holds. `qt()` turns the core's strings into Qt's.

#include <QFont>
#include <QLabel>
#include <QString>

#include "app/platform/qt_text.hpp"
#include "app/screens/theme/theme.hpp"

namespace quillmere {

// A label for text from anywhere (an app's name, a vendor's title), shown as it stands in `font` and `colour`.
QLabel* plainLabel(QWidget* parent, const QFont& font, Theme::Colour colour);
// The same, showing `text`.
QLabel* plainLabel(QWidget* parent, const QFont& font, Theme::Colour colour, std::string_view text);

// The title font with tightened tracking, in the label colour. A title too long for its screen's width goes on
// over more lines rather than being cut.
class ScreenTitle : public QLabel {
public:
    explicit ScreenTitle(const QString& text = {}, QWidget* parent = nullptr);
};

// The heading of a list on a screen ("Needs you", "Coming up"): 13 pixels, semibold, in the secondary colour,
// with 8 pixels of space below it.
class ListHeading : public QLabel {
public:
    explicit ListHeading(const QString& text = {}, QWidget* parent = nullptr);
};

// The text in capitals, in the section font with widened tracking, in the secondary colour.
class SectionLabel : public QLabel {
public:
    explicit SectionLabel(const QString& text = {}, QWidget* parent = nullptr);
    void setHeading(const QString& text);
};

}  // namespace quillmere
