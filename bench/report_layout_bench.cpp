// The report's layout over one line of a megabyte, as a vendor's title or a repository's text could make it:
// reading its inline Markdown, laying the whole line out as the PDF's styled text, and the PDF itself. Each shape
// reads and lays out in time in proportion to its length; the bytes-per-second column should stay about the same
// between the shapes, and between a quarter of a megabyte and a whole one.
//
// Built with the application (its libraries hold the layout); runs on Qt's offscreen platform.

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QString>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include "app/screens/export/inline_markdown.hpp"
#include "app/screens/export/printable.hpp"

namespace {

constexpr qsizetype megabyte = 1 << 20;

QString line(const char* unit) {
    const QString piece = QString::fromUtf8(unit);
    return piece.repeated(megabyte / piece.size());
}

QString nested(qsizetype depth) {
    return QStringLiteral("[").repeated(depth) + QStringLiteral("x") + QStringLiteral("](y)").repeated(depth);
}

QString shape(int which) {
    switch (which) {
        case 0: return line("Elevated **API** error rates in `eu-west` for [status](https://x.example) _now_ 2*3 ");
        case 1: return nested(megabyte / 5);
        case 2: return line("[a](");
        case 3: return line("*a ") + line(" a*");
        case 4: return line("a* ");
        case 5: return line("`a``");
        case 6: return line("**a** `b` [c](d) _e_ ");
        case 7: return line("[");
        default: return QStringLiteral("7").repeated(megabyte / 2) + QStringLiteral(".").repeated(megabyte / 2);
    }
}

const char* const shapeNames[] = {"prose with every mark", "nested links",        "unclosed links",
                                  "nested emphasis",       "closers without openers", "backticks",
                                  "a styled run every few bytes", "one run of brackets", "digits then dots"};

void inlineReading(benchmark::State& state) {
    const QString text = shape(static_cast<int>(state.range(0)));
    state.SetLabel(shapeNames[state.range(0)]);
    for (auto _ : state) benchmark::DoNotOptimize(quillmere::inlineRuns(text));
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(inlineReading)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);

// The styled document of a report whose one item is a megabyte long, laid out at the paper's width.
void documentLayout(benchmark::State& state) {
    const std::string markdown = "# Report\n\n- " + shape(static_cast<int>(state.range(0))).toStdString() + "\n";
    state.SetLabel(shapeNames[state.range(0)]);
    for (auto _ : state) {
        const auto document = quillmere::printable(markdown);
        benchmark::DoNotOptimize(document->documentLayout()->documentSize());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(markdown.size()));
}
BENCHMARK(documentLayout)->Arg(0)->Arg(1)->Arg(3)->DenseRange(6, 8)->Unit(benchmark::kMillisecond)->Iterations(3);

// The PDF of a report whose one item is the shape, a quarter of it (second argument 4) or all of it (1).
void pdfLayout(benchmark::State& state) {
    const QString whole = shape(static_cast<int>(state.range(0)));
    const std::string markdown = "# Report\n\n- " + whole.left(whole.size() / state.range(1)).toStdString() + "\n";
    state.SetLabel(shapeNames[state.range(0)]);
    for (auto _ : state) benchmark::DoNotOptimize(quillmere::pdfData(markdown));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(markdown.size()));
}
BENCHMARK(pdfLayout)
    ->ArgsProduct({{0, 6, 7, 8}, {4, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
