#pragma once

// Plain text that always fits its width: it wraps between words and, where one token is longer than the line (a
// long identifier, an address), inside the token, so it never asks for more width than it is given. Code marked
// with backticks can be shown in the monospaced font without the marks. The text is never read as rich text.

#include <vector>

#include <QString>
#include <QWidget>

#include "app/screens/theme/theme.hpp"

class QTextLayout;

namespace quillmere {

class WrappingText : public QWidget {
public:
    WrappingText(const QFont& font, Theme::Colour colour, QWidget* parent = nullptr);

    // Shows `text` as it stands.
    void setText(const QString& text);
    // Shows `text` with its backtick code spans in the monospaced font, the backticks left out; a long span wraps
    // between the parts of a call before it wraps inside a name.
    void setTextWithCode(const QString& text);

    // The text as shown (without code marks).
    QString text() const { return shown_; }
    // How many lines the text takes at the current width, and what each shows.
    int lineCount() const;
    std::vector<QString> lines() const;
    // Whether any of the text is drawn in the monospaced font.
    bool showsCode() const { return !codeRanges_.empty(); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Range {
        int start;
        int length;
    };

    void show(const QString& text);
    // Lays the text out in lines of `width` and gives the height it takes.
    double layOut(QTextLayout& layout, double width) const;

    QString shown_;
    // What is laid out: the text as shown, its code runs marked where they may wrap.
    QString laid_;
    std::vector<Range> codeRanges_;
};

}  // namespace quillmere
