#pragma once

// The texts every screen shares: a screen's large title and an upper-case section heading. Both show their text
// as plain text, whatever it holds.

#include <QLabel>
#include <QString>

namespace quillmere {

// The title font with tightened tracking, in the label colour.
class ScreenTitle : public QLabel {
public:
    explicit ScreenTitle(const QString& text = {}, QWidget* parent = nullptr);
};

// The text in capitals, in the section font with widened tracking, in the secondary colour.
class SectionLabel : public QLabel {
public:
    explicit SectionLabel(const QString& text = {}, QWidget* parent = nullptr);
    void setHeading(const QString& text);
};

}  // namespace quillmere
