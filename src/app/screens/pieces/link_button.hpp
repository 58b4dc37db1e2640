#pragma once

// A text button drawn as a link (see linkStyle) that is exactly as large as what it shows: its symbol, if any, and
// its text start at its left edge and it is one line tall, so it lines up with the text around it and never
// makes its row taller than a line. The keyboard's focus underlines it.

#include <QPushButton>

namespace quillmere {

class LinkButton : public QPushButton {
public:
    explicit LinkButton(const QString& text = {}, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace quillmere
