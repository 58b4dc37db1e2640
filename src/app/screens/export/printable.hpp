#pragma once

// A Markdown report laid out for paper: black text on white A4 pages, whatever the window's appearance. Each
// line keeps the kind its Markdown marker gave it (title, heading, text, bullet) and only inline syntax is read
// within a line.

#include <atomic>
#include <memory>
#include <string_view>

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QString>
#include <QStringView>

#include "core/watch/reports/print_line.hpp"

class QTextDocument;

namespace quillmere {

// A4 in points, the margins on every edge, and the width left for the text between them.
inline constexpr double paperWidth = 595;
inline constexpr double paperHeight = 842;
inline constexpr double paperMargin = 48;
inline constexpr double printWidth = paperWidth - 2 * paperMargin;

// How one kind of line is set; sizes and indents in points.
struct PrintStyle {
    double size = 11;
    QFont::Weight weight = QFont::Normal;
    QString prefix;
    double firstIndent = 0;
    double wrappedIndent = 0;
    double spaceBefore = 0;

    friend bool operator==(const PrintStyle&, const PrintStyle&) = default;
};

// Title 18 bold, heading 14 semibold with 6 above, text 11, and a bullet 11 with "•  " whose first line starts
// 14 per level in and whose wrapped lines line up after the bullet, 12 further.
PrintStyle printStyle(const PrintLine::Kind& kind);

// The text with a break opportunity (ZERO WIDTH SPACE) every few characters of any token (characters between
// white space) longer than a line could be, so that laying it out stays linear in its length. `token` is the
// length of the token the text continues (0 at the start of a paragraph) and is left at that of the last.
QString withBreakOpportunities(QStringView text, qsizetype& token);

// The report as styled text, one paragraph per line, printWidth wide. Sizes are in points. Code is set in the
// monospaced font one point smaller, strong in bold, emphasis in italic. Once `stop` is set the lines not yet
// added are left out.
std::unique_ptr<QTextDocument> printable(std::string_view markdown, const std::atomic<bool>* stop = nullptr);

// The report as a PDF of A4 pages with 48-point margins, titled with the text of its title line. Needs no window
// and touches nothing shared, so it may run away from the main thread. Once `stop` is set it ends at the next
// paragraph or page with no data.
QByteArray pdfData(std::string_view markdown, const std::atomic<bool>* stop = nullptr);

// Page `page` (from 0) of the printed report as an image, `scale` pixels per point; a null image past the last.
QImage printedPage(std::string_view markdown, int page, double scale);

}  // namespace quillmere
