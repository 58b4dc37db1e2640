#include "app/screens/export/printable.hpp"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlockFormat>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include "app/screens/export/inline_markdown.hpp"
#include "app/screens/theme/theme.hpp"
#include "core/watch/reports/reports.hpp"

namespace quillmere {

namespace {

constexpr double itemStep = 14;
constexpr double bulletWidth = 12;
constexpr double textHeight = paperHeight - 2 * paperMargin;
// A character that shows nothing and lets a line break where it stands.
constexpr QChar breakOpportunity(0x200B);
// A token (characters between white space) longer than this gets a break opportunity every `breakEvery`
// characters after it: a line then never has to look further than that for where to end, however long the
// token. The token is broken within its length anyway, since no line holds it.
constexpr qsizetype longestToken = 80;
constexpr qsizetype breakEvery = 8;

bool stopped(const std::atomic<bool>* stop) { return stop != nullptr && stop->load(std::memory_order_relaxed); }

QTextCharFormat printFormat(const QString& family, double size, QFont::Weight weight, bool italic) {
    QTextCharFormat format;
    format.setFontFamilies(QStringList{family});
    format.setFontPointSize(size);
    format.setFontWeight(weight);
    format.setFontItalic(italic);
    format.setForeground(QColor(Qt::black));
    // Each character is drawn with the glyph its font maps it to, never a contextual form (a hyphen raised between
    // digits, a bracket before a capital): the PDF maps glyphs back to characters only through that map, so a
    // contextual form would show a character that copying and searching the PDF cannot find.
    format.setFontStyleStrategy(QFont::PreferNoShaping);
    return format;
}

QString textFamily() { return Theme::textFont(11).family(); }
QString monoFamily() { return Theme::font(Theme::Font::mono).family(); }

// A device of 72 dots per inch, so that the layout's units are points.
QImage pointDevice() {
    QImage device(1, 1, QImage::Format_ARGB32);
    const int dotsPerMeter = qRound(72 / 0.0254);
    device.setDotsPerMeterX(dotsPerMeter);
    device.setDotsPerMeterY(dotsPerMeter);
    return device;
}

// The document laid out in points on A4 pages of the printable height; none when stopped on the way.
std::unique_ptr<QTextDocument> paged(std::string_view markdown, QPaintDevice& device, const std::atomic<bool>* stop) {
    auto document = printable(markdown, stop);
    auto* layout = document->documentLayout();
    layout->setPaintDevice(&device);
    document->setPageSize(QSizeF(printWidth, textHeight));
    // Laid out a paragraph at a time, so that a stop is heard between them.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (stopped(stop)) return nullptr;
        (void)layout->blockBoundingRect(block);
    }
    if (stopped(stop)) return nullptr;
    return document;
}

// Draws one page's part of the document at the painter's origin, black on whatever the page is.
void drawPage(QPainter& painter, QTextDocument& document, int page) {
    painter.save();
    painter.translate(0, -page * textHeight);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(0, page * textHeight, printWidth, textHeight);
    context.palette.setColor(QPalette::Text, QColor(Qt::black));
    painter.setClipRect(context.clip);
    document.documentLayout()->draw(&painter, context);
    painter.restore();
}

// The report's title as plain text: the inline text of its first title line, or nothing.
QString documentTitle(std::string_view markdown) {
    for (const PrintLine& line : Reports::printLines(markdown)) {
        if (!std::holds_alternative<PrintLine::Title>(line.kind)) continue;
        QString title;
        for (const InlineRun& run : inlineRuns(QString::fromStdString(line.text))) title += run.text;
        return title;
    }
    return {};
}

}  // namespace

QString withBreakOpportunities(QStringView text, qsizetype& token) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.isSpace()) {
            token = 0;
        } else {
            // Never between the halves of a surrogate pair, nor between a letter and its marks.
            const bool joined = c.isLowSurrogate() || c.isMark();
            if (!joined && token >= longestToken && (token - longestToken) % breakEvery == 0) out += breakOpportunity;
            ++token;
        }
        out += c;
    }
    return out;
}

PrintStyle printStyle(const PrintLine::Kind& kind) {
    if (std::holds_alternative<PrintLine::Title>(kind)) return {18, QFont::Bold, {}, 0, 0, 0};
    if (std::holds_alternative<PrintLine::Heading>(kind)) return {14, QFont::DemiBold, {}, 0, 0, 6};
    if (const auto* item = std::get_if<PrintLine::Item>(&kind)) {
        const double first = itemStep * item->depth;
        return {11, QFont::Normal, QStringLiteral("•  "), first, first + bulletWidth, 0};
    }
    return {11, QFont::Normal, {}, 0, 0, 0};
}

std::unique_ptr<QTextDocument> printable(std::string_view markdown, const std::atomic<bool>* stop) {
    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false);
    document->setDocumentMargin(0);
    document->setTextWidth(printWidth);
    const QString text = textFamily();
    const QString mono = monoFamily();

    QTextCursor cursor(document.get());
    // One edit for the whole text: the cursor then does not lay out a paragraph again after each run it adds.
    cursor.beginEditBlock();
    bool first = true;
    for (const PrintLine& line : Reports::printLines(markdown)) {
        if (stopped(stop)) break;
        const PrintStyle style = printStyle(line.kind);
        QTextBlockFormat block;
        block.setLeftMargin(style.wrappedIndent);
        block.setTextIndent(style.firstIndent - style.wrappedIndent);
        block.setTopMargin(style.spaceBefore);
        const QTextCharFormat base = printFormat(text, style.size, style.weight, false);
        if (first) {
            cursor.setBlockFormat(block);
            cursor.setBlockCharFormat(base);
            first = false;
        } else {
            cursor.insertBlock(block, base);
        }
        if (!style.prefix.isEmpty()) cursor.insertText(style.prefix, base);
        qsizetype token = 0;
        for (const InlineRun& run : inlineRuns(QString::fromStdString(line.text))) {
            const QTextCharFormat format =
                run.code ? printFormat(mono, style.size - 1, style.weight, run.emphasis)
                         : printFormat(text, style.size, run.strong ? QFont::Bold : style.weight, run.emphasis);
            cursor.insertText(withBreakOpportunities(run.text, token), format);
        }
    }
    cursor.endEditBlock();
    return document;
}

QByteArray pdfData(std::string_view markdown, const std::atomic<bool>* stop) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        writer.setCreator(QStringLiteral("Quillmere"));
        writer.setTitle(documentTitle(markdown));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(paperMargin, paperMargin, paperMargin, paperMargin),
                                         QPageLayout::Point));
        QImage device = pointDevice();
        const auto document = paged(markdown, device, stop);
        if (!document) return {};
        QPainter painter(&writer);
        for (int page = 0; page < document->pageCount(); ++page) {
            if (stopped(stop)) return {};
            if (page > 0) writer.newPage();
            drawPage(painter, *document, page);
        }
    }
    return bytes;
}

QImage printedPage(std::string_view markdown, int page, double scale) {
    QImage device = pointDevice();
    const auto document = paged(markdown, device, nullptr);
    if (page < 0 || page >= document->pageCount()) return {};
    QImage image(qRound(paperWidth * scale), qRound(paperHeight * scale), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    painter.translate(paperMargin, paperMargin);
    drawPage(painter, *document, page);
    return image;
}

}  // namespace quillmere
