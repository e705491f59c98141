// Benchmarks of the styled-text RTF conversion on an event log of 10 000 entries as the timer window
// writes them (a bold heading line with the date, then two or three plain lines, some coloured):
//  - WriteRtf / ReadRtf: the RTF writer and reader on a bare document;
//  - FieldGetRtf / FieldSetRtf: the same through the log field's styled-text getter and setter,
//    the way a timer document's log is saved and loaded.
// Target: each under 0.2 s. Run by hand: <build>/bench/rtf_bench
#include "HeadlessBench.h"
#include "RunBenchmarks.h"
#include "controls/EditTimersEvents.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"

#include <QApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kEntries = 10000;

void writeLog(QTextDocument& document) {
    QTextCursor cursor(&document);
    QTextCharFormat heading;
    heading.setFontWeight(QFont::Bold);
    QTextCharFormat plain;
    QTextCharFormat coloured;
    coloured.setForeground(QColor(0, 0, 180));
    for (int i = 0; i < kEntries; ++i) {
        cursor.insertText(QStringLiteral("Countdown-Tuesday, 3 March 2026 %1:%2:%3\n")
                              .arg(i / 3600 % 24, 2, 10, QLatin1Char('0'))
                              .arg(i / 60 % 60, 2, 10, QLatin1Char('0'))
                              .arg(i % 60, 2, 10, QLatin1Char('0')),
                          heading);
        cursor.insertText(QStringLiteral("Registered Event: Time Over\n"), i % 3 == 0 ? coloured : plain);
        cursor.insertText(QStringLiteral("Action: Play Sound \u201cGlass\u201d at 80 %\n"), plain);
        if (i % 2)
            cursor.insertText(QStringLiteral("Next run: 10:%1 \u2014 repeat on\n").arg(i % 60), plain);
        cursor.insertText(QStringLiteral("\n\n"), plain);
    }
}

std::unique_ptr<QTextDocument> newLog() {
    auto document = std::make_unique<QTextDocument>();
    QFont standard(QStringLiteral("Helvetica"));
    standard.setPixelSize(13);
    document->setDefaultFont(standard);
    writeLog(*document);
    return document;
}

void WriteRtf(benchmark::State& state) {
    const auto log = newLog();
    qsizetype size = 0;
    for (auto _ : state) {
        const QString rtf = RtfWriter::write(*log);
        size = rtf.size();
        benchmark::DoNotOptimize(rtf);
    }
    state.counters["rtf_bytes"] = static_cast<double>(size);
}
BENCHMARK(WriteRtf)->Unit(benchmark::kMillisecond);

void ReadRtf(benchmark::State& state) {
    const QString rtf = RtfWriter::write(*newLog());
    for (auto _ : state) {
        QTextDocument document;
        RtfReader reader;
        if (!reader.read(rtf, document))
            state.SkipWithError("the log did not read back");
        benchmark::DoNotOptimize(document.blockCount());
    }
}
BENCHMARK(ReadRtf)->Unit(benchmark::kMillisecond);

void FieldGetRtf(benchmark::State& state) {
    EditTimersEvents field;
    field.resize(500, 300);
    writeLog(*field.document());
    for (auto _ : state) {
        const QString rtf = field.styledTextRtf();
        benchmark::DoNotOptimize(rtf);
    }
}
BENCHMARK(FieldGetRtf)->Unit(benchmark::kMillisecond);

void FieldSetRtf(benchmark::State& state) {
    const QString rtf = RtfWriter::write(*newLog());
    EditTimersEvents field;
    field.resize(500, 300);
    field.show();
    for (auto _ : state) {
        if (!field.setStyledTextRtf(rtf))
            state.SkipWithError("the log did not load");
        // What the field lays out before it can be drawn.
        QApplication::processEvents();
    }
    state.counters["characters"] = field.textLength();
}
BENCHMARK(FieldSetRtf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    useOffscreenPlatform();
    QApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
