/*
 * Makes a read-only QTextEdit behave like a wrapping, selectable label. It reports its height for
 * a given width by laying out a clone of its document, and it pins that height as its minimum
 * whenever the text or the width changes. Code is stored with the break points that withCodeBreaks
 * inserts, and both text and copying strip them again. The code_ flag records which form the
 * document holds, and it decides whether reading and copying remove those breaks.
 */
#include "app/screens/pieces/selectable_text.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QMimeData>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QWheelEvent>

#include "app/screens/pieces/code_breaks.hpp"
#include "app/screens/theme/themed.hpp"

namespace quillmere {

SelectableText::SelectableText(const QFont& font, Theme::Colour colour, QWidget* parent) : QTextEdit(parent) {
    setFont(font);
    document()->setDefaultFont(font);
    Theme::follow(*this, QPalette::Text, colour);
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setAcceptRichText(false);
    // As a selectable label: a click selects, Tab passes it by.
    setFocusPolicy(Qt::ClickFocus);
    setTabChangesFocus(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document()->setDocumentMargin(0);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setMinimumWidth(1);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void SelectableText::setText(const QString& text) {
    // Unchanged plain text is skipped, so the selection survives a refresh. After code, the same
    // characters are set again, so that the code flag is cleared.
    if (!code_ && text == toPlainText()) return;
    code_ = false;
    setPlainText(text);
    setAccessibleName(text);
    keepLinesInSight();
}

void SelectableText::setCode(const QString& code) {
    // The code is compared in its marked form, since that is what the document holds.
    const QString marked = withCodeBreaks(code);
    if (code_ && marked == toPlainText()) return;
    code_ = true;
    setPlainText(marked);
    setAccessibleName(code);
    keepLinesInSight();
}

QString SelectableText::text() const { return code_ ? withoutCodeBreaks(toPlainText()) : toPlainText(); }

QMimeData* SelectableText::createMimeDataFromSelection() const {
    if (!code_) return QTextEdit::createMimeDataFromSelection();
    auto* data = new QMimeData;
    // A selection copied from code loses its inserted breaks, and only plain text is offered.
    data->setText(withoutCodeBreaks(textCursor().selection().toPlainText()));
    return data;
}

int SelectableText::heightForWidth(int width) const {
    // A clone is laid out at the asked width, so the shown document's own layout stays as it is. A
    // width below 1 is taken as 1, and empty text still gets one line's height.
    const std::unique_ptr<QTextDocument> laid(document()->clone());
    laid->setDefaultFont(font());
    laid->setTextWidth(std::max(1, width));
    const double lineHeight = QFontMetricsF(font()).height();
    return static_cast<int>(std::ceil(std::max(laid->size().height(), lineHeight)));
}

QSize SelectableText::sizeHint() const {
    const std::unique_ptr<QTextDocument> laid(document()->clone());
    laid->setDefaultFont(font());
    // The clone's idealWidth gives the width the text would take, and the height then follows from
    // heightForWidth at that width.
    const int wanted = static_cast<int>(std::ceil(laid->idealWidth()));
    const int width = std::max(1, wanted);
    return {width, heightForWidth(width)};
}

QSize SelectableText::minimumSizeHint() const {
    const QFontMetricsF metrics(font());
    return {static_cast<int>(std::ceil(metrics.averageCharWidth())), static_cast<int>(std::ceil(metrics.height()))};
}

int SelectableText::lineCount() const {
    // Asking the size lays the whole text out at the current width.
    static_cast<void>(document()->size());
    int lines = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        if (const QTextLayout* layout = block.layout()) lines += layout->lineCount();
    return lines;
}

void SelectableText::resizeEvent(QResizeEvent* event) {
    QTextEdit::resizeEvent(event);
    // A new width may need another number of lines. Not every layout around asks for the height at a width, so the
    // text holds that height as its least.
    if (event->size().width() != event->oldSize().width()) keepLinesInSight();
}

void SelectableText::keepLinesInSight() {
    const int wanted = heightForWidth(width());
    // An unchanged minimum is not set again, but updateGeometry still runs so that layouts ask for
    // the size once more.
    if (minimumHeight() != wanted) setMinimumHeight(wanted);
    updateGeometry();
}

void SelectableText::wheelEvent(QWheelEvent* event) {
    // Nothing of the text is out of sight, so the wheel scrolls the page it sits on.
    event->ignore();
}

}  // namespace quillmere
