// A report's Markdown as the PDF lays it out: split into typed print lines, each line's inline Markdown read into
// styled runs. Outside text is written into the report through the report's escape, so the same input is also
// escaped as one piece of outside text and read back: it must come back as exactly its text, unstyled.

#include <QChar>
#include <QList>
#include <QString>

#include "app/screens/export/inline_markdown.hpp"
#include "core/watch/reports/markdown_text.hpp"
#include "core/watch/reports/reports.hpp"
#include "support/fuzz_checks.hpp"

using namespace quillmere;

namespace {

QString joined(const std::vector<InlineRun>& runs) {
    QString text;
    for (const InlineRun& run : runs) text += run.text;
    return text;
}

// Text the escape writes back unchanged but for its backslashes: valid UTF-8 without line breaks, direction
// controls or right-to-left letters (those are replaced or isolated on purpose).
bool escapesToItself(std::string_view input, const QString& text) {
    if (text.toUtf8() != QByteArray(input.data(), static_cast<qsizetype>(input.size()))) return false;
    for (const char32_t c : text.toUcs4()) {
        const QChar::Direction direction = QChar::direction(c);
        if (c == U'\n' || c == U'\r' || c == U'\v' || c == U'\f' || c == 0x85 || c == 0x2028 || c == 0x2029 ||
            (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || direction == QChar::DirR ||
            direction == QChar::DirAL) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::text(data, size);
    for (const PrintLine& line : Reports::printLines(input)) {
        const QString text = QString::fromStdString(line.text);
        const std::vector<InlineRun> runs = inlineRuns(text);
        fuzz::check(joined(runs).size() <= text.size(), "reading a line never adds characters");
        for (std::size_t i = 0; i < runs.size(); ++i) {
            fuzz::check(!runs[i].text.isEmpty(), "no run is empty");
            if (i > 0) {
                fuzz::check(runs[i].code != runs[i - 1].code || runs[i].strong != runs[i - 1].strong ||
                                runs[i].emphasis != runs[i - 1].emphasis,
                            "neighbouring runs differ in style");
            }
        }
    }

    const QString outside = QString::fromUtf8(input.data(), static_cast<qsizetype>(input.size()));
    if (escapesToItself(input, outside)) {
        const std::vector<InlineRun> read = inlineRuns(QString::fromStdString(Reports::literal(input)));
        fuzz::check(outside.isEmpty() ? read.empty()
                                      : read.size() == 1 && read[0].text == outside && !read[0].code &&
                                            !read[0].strong && !read[0].emphasis,
                    "escaped outside text reads back as itself, unstyled");
    }
    return 0;
}
