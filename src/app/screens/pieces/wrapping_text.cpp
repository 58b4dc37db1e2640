/*
 * Lays out and paints wrapping text with QTextLayout inside the widget itself. setText and
 * setTextWithCode fill two strings: shown_, the text as read and used as the accessible name, and
 * laid_, the string actually laid out. In laid_, each code run carries break marks from
 * withCodeBreaks, and codeRanges_ records where those runs sit. Every size query and every paint
 * lays laid_ out afresh through layOut at the width asked for, so heightForWidth, lineCount, lines
 * and painting all agree on where lines break.
 */
#include "app/screens/pieces/wrapping_text.hpp"

#include <algorithm>
#include <cmath>

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include "app/screens/pieces/code_breaks.hpp"
#include "app/screens/pieces/code_spans.hpp"
#include "app/screens/theme/themed.hpp"

namespace quillmere {

namespace {

// The widest a text asks to be before it wraps; a longer line simply wraps.
constexpr double unbounded = 100000.0;

}  // namespace

WrappingText::WrappingText(const QFont& font, Theme::Colour colour, QWidget* parent) : QWidget(parent) {
    setFont(font);
    Theme::followText(*this, colour);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void WrappingText::setText(const QString& text) {
    // Clearing the ranges keeps code formatting from an earlier text off plain text.
    codeRanges_.clear();
    laid_ = text;
    show(text);
}

void WrappingText::setTextWithCode(const QString& text) {
    codeRanges_.clear();
    QString shown;
    QString laid;
    // codeSpans splits the text at its backticks. shown keeps every run as given, while laid takes
    // the marked form of each code run.
    for (const TextRun& run : codeSpans(text.toStdString())) {
        const QString part = QString::fromStdString(run.text);
        shown += part;
        if (!run.code) {
            laid += part;
            continue;
        }
        const QString marked = withCodeBreaks(part);
        // The range is measured in laid, after the marks added by earlier runs, because the
        // formats apply to that string; a code run after "Run " starts at 4 with the marked run's
        // length.
        codeRanges_.push_back({static_cast<int>(laid.size()), static_cast<int>(marked.size())});
        laid += marked;
    }
    laid_ = laid;
    show(shown);
}

void WrappingText::show(const QString& text) {
    shown_ = text;
    setAccessibleName(text);
    // updateGeometry makes the layout ask again for the height at the current width.
    updateGeometry();
    update();
}

double WrappingText::layOut(QTextLayout& layout, double width) const {
    layout.setText(laid_);
    layout.setFont(font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QList<QTextLayout::FormatRange> formats;
    QFont code = Theme::font(Theme::Font::mono);
    // The monospaced font takes the widget's pixel size when one is set; a point-sized widget font
    // leaves the mono font at its own pixel size.
    code.setPixelSize(font().pixelSize() > 0 ? font().pixelSize() : code.pixelSize());
    for (const Range& range : codeRanges_) {
        QTextLayout::FormatRange format;
        format.start = range.start;
        format.length = range.length;
        format.format.setFont(code);
        formats.append(format);
    }
    layout.setFormats(formats);
    const double lineHeight = QFontMetricsF(font()).height();
    double height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width is held at 1 or more so that a zero or negative width still yields lines.
        line.setLineWidth(std::max(1.0, width));
        line.setPosition(QPointF(0, height));
        // Each line is at least as tall as the widget font's line, so a mono run or an empty line
        // never tightens the spacing.
        height += std::max(line.height(), lineHeight);
    }
    layout.endLayout();
    // An empty text still keeps one line's height when shown.
    return std::max(height, lineHeight);
}

int WrappingText::heightForWidth(int width) const {
    QTextLayout layout;
    const QMargins margins = contentsMargins();
    // The margins come off the width before layout and go back on after. The height is rounded up
    // so no part of a pixel row is cut off.
    const double height = layOut(layout, width - margins.left() - margins.right());
    return static_cast<int>(std::ceil(height)) + margins.top() + margins.bottom();
}

QSize WrappingText::sizeHint() const {
    QTextLayout layout;
    // Laid out almost unbounded, each paragraph keeps to one line, and maximumWidth then gives the
    // widest as the natural width.
    const double height = layOut(layout, unbounded);
    const QMargins margins = contentsMargins();
    return {static_cast<int>(std::ceil(layout.maximumWidth())) + margins.left() + margins.right(),
            static_cast<int>(std::ceil(height)) + margins.top() + margins.bottom()};
}

QSize WrappingText::minimumSizeHint() const {
    // As narrow as one letter and as low as one line: the layout asks for the height its width needs.
    const QMargins margins = contentsMargins();
    const QFontMetricsF metrics(font());
    return {static_cast<int>(std::ceil(metrics.averageCharWidth())) + margins.left() + margins.right(),
            static_cast<int>(std::ceil(metrics.height())) + margins.top() + margins.bottom()};
}

int WrappingText::lineCount() const {
    QTextLayout layout;
    layOut(layout, contentsRect().width());
    return layout.lineCount();
}

std::vector<QString> WrappingText::lines() const {
    QTextLayout layout;
    layOut(layout, contentsRect().width());
    std::vector<QString> found;
    for (int index = 0; index < layout.lineCount(); ++index) {
        const QTextLine line = layout.lineAt(index);
        // Each line is read from laid_ by its offsets, with the break marks taken out again.
        found.push_back(withoutCodeBreaks(laid_.mid(line.textStart(), line.textLength())));
    }
    return found;
}

void WrappingText::paintEvent(QPaintEvent*) {
    QTextLayout layout;
    const QRect area = contentsRect();
    layOut(layout, area.width());
    QPainter painter(this);
    // The pen takes WindowText, the colour followText keeps up; the code formats change only the
    // font.
    painter.setPen(palette().color(QPalette::WindowText));
    layout.draw(&painter, area.topLeft());
}

void WrappingText::changeEvent(QEvent* event) {
    // A font change alters every height for a width, so the layout must ask again.
    if (event->type() == QEvent::FontChange) updateGeometry();
    QWidget::changeEvent(event);
}

}  // namespace quillmere
