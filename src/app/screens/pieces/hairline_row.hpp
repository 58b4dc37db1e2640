#pragma once

// A row between one-pixel separator lines: a line above its content, 13 pixels of space above and below the
// content, and a second line below only when it is the last row, so stacked rows share the line between them.

#include <QWidget>

namespace quillmere {

// A one-pixel line in the hairline colour across the full width.
class Hairline : public QWidget {
public:
    explicit Hairline(QWidget* parent = nullptr);
};

class HairlineRow : public QWidget {
public:
    // Takes ownership of `content`.
    HairlineRow(QWidget* content, bool last, QWidget* parent = nullptr);
    void setLast(bool last);
    bool last() const;
    QWidget* content() const { return content_; }

private:
    QWidget* content_;
    Hairline* closing_;
};

}  // namespace quillmere
