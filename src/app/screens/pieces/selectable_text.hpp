#pragma once

// Plain text the user can select, that always fits its width: it wraps between words and, where one token is longer
// than the line (a long identifier in a quoted release note or a line of code), inside the token, so it is never cut
// at its edge. It is as tall as its lines at the width it is given, scrolls nothing itself and leaves the wheel to
// the page around it. The text is never read as rich text.

#include <QMimeData>
#include <QTextEdit>

#include "app/screens/theme/theme.hpp"

namespace quillmere {

class SelectableText : public QTextEdit {
public:
    SelectableText(const QFont& font, Theme::Colour colour, QWidget* parent = nullptr);

    void setText(const QString& text);
    // Shows a line of code: it wraps between the parts of a call before it wraps inside a name (see code_breaks).
    // What is read, copied or dragged out is the code as given.
    void setCode(const QString& code);
    QString text() const;
    // How many lines the text takes at the current width.
    int lineCount() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    QMimeData* createMimeDataFromSelection() const override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // Holds the height its lines take at the current width as the least it may be given.
    void keepLinesInSight();

    bool code_ = false;
};

}  // namespace quillmere
