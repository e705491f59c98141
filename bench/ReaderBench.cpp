// How long the file readers take over files of about 1 MB shaped the way a hostile sender would
// shape them: nesting far past the limit, tens of thousands of children, steps, keys and items.
// Every reader must finish each in well under a second, in time linear in the file's size. A
// timer's event log is measured from its RTF file to the shown log field, at a few sizes, so that
// growth faster than the size shows. Offscreen unless QT_QPA_PLATFORM says otherwise: bench/many-fonts.sh
// runs the logs under Xvfb with xcb, where fonts are matched as on a desktop.
//   <build>/bench/reader_bench
#include "HeadlessBench.h"
#include "RunBenchmarks.h"
#include "actions/ActionKinds.h"
#include "controls/EditTimersEvents.h"
#include "foundation/BaseXmlPlistParser.h"
#include "foundation/ZRKAppBundle.h"
#include "platform/CoreFoundation.h"
#include "platform/DialogService.h"
#include "platform/FolderItem.h"
#include "platform/NestingLimit.h"
#include "platform/NewControl.h"
#include "platform/RecordingDialogService.h"
#include "platform/StringsTable.h"
#include "platform/XmlDocument.h"
#include "storage/TarvexPrefs.h"
#include "storage/TimerWindowStatus.h"
#include "timers/TimerCountDown.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <exception>
#include <memory>

namespace {

constexpr qsizetype kMegabyte = 1024 * 1024;

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

FolderItemPtr fileWith(const QString& name, const QByteArray& bytes) {
    const FolderItemPtr file = FolderItem::fromPath(folder().filePath(name));
    file->writeAll(bytes);
    return file;
}

// unit repeated until the text between head and tail is about 1 MB.
QByteArray megabyteOf(const QByteArray& head, const QByteArray& unit, const QByteArray& tail) {
    return head + unit.repeated(kMegabyte / unit.size()) + tail;
}

QByteArray deepNesting() {
    const qsizetype levels = kMegabyte / 7;
    return QByteArray("<a>").repeated(levels) + QByteArray("</a>").repeated(levels);
}

// Trees nested as deep as the readers take, one after the other.
QByteArray deepestTrees() {
    const int levels = kMaximumNestingDepth - 2;
    const QByteArray tree = QByteArray("<array>").repeated(levels) + QByteArray("</array>").repeated(levels);
    return megabyteOf("<plist version=\"1.0\"><array>", tree, "</array></plist>");
}

QByteArray manyKeys() {
    QByteArray body;
    for (int i = 0; body.size() < kMegabyte; ++i)
        body += "<key>k" + QByteArray::number(i) + "</key><integer>" + QByteArray::number(i) + "</integer>";
    return "<plist version=\"1.0\"><dict>" + body + "</dict></plist>";
}

void XmlDocumentLoad(benchmark::State& state, const QByteArray& bytes) {
    for (auto _ : state) {
        XmlDocument document;
        try {
            document.loadBytes(bytes);
        } catch (const XmlException&) {
        }
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void PropertyListRead(benchmark::State& state, const QByteArray& bytes) {
    const FolderItemPtr file = fileWith(QStringLiteral("read.plist"), bytes);
    for (auto _ : state) {
        const auto parser = NewObject<BaseXmlPlistParser>(file);
        benchmark::DoNotOptimize(parser->isValid());
        const auto status = NewObject<TimerWindowStatus>(file);
        benchmark::DoNotOptimize(status);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void ObjectPropertyListRead(benchmark::State& state, const QByteArray& bytes) {
    const CFTypeRef data = CFDataCreate(bytes);
    for (auto _ : state) {
        const CFTypeRef root = CFPropertyListCreateFromXMLData(data, kCFPropertyListImmutable, nullptr);
        if (root)
            CFRelease(root);
    }
    CFRelease(data);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void TimerSettingsLoad(benchmark::State& state, const QByteArray& bytes) {
    const FolderItemPtr file = fileWith(QStringLiteral("CountDown.xml"), bytes);
    std::unique_ptr<TimerCountDown> timer(NewControl<TimerCountDown>(nullptr));
    timer->open();
    for (auto _ : state) {
        timer->Load(file);
        benchmark::DoNotOptimize(timer->TimeLimit());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void StringsTableParse(benchmark::State& state) {
    const QByteArray bytes = megabyteOf({}, "\"some key\" = \"some value\";\n", {});
    for (auto _ : state)
        benchmark::DoNotOptimize(StringsTable::parse(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void PreviousPreferencesRead(benchmark::State& state) {
    // Items "kNNNNN" of type Int32 (2), with the halves of every byte of the key exchanged.
    QByteArray body;
    for (int i = 0; body.size() < kMegabyte; ++i) {
        QByteArray key = "k" + QByteArray::number(i);
        for (char& c : key)
            c = static_cast<char>(
                ((static_cast<unsigned char>(c) << 4) | (static_cast<unsigned char>(c) >> 4)) & 0xFF);
        body += static_cast<char>(key.size()) + key + '\x02' + QByteArray(4, '\x01');
    }
    QByteArray name = "3.0.0";
    for (char& c : name)
        c = static_cast<char>(((static_cast<unsigned char>(c) << 4) | (static_cast<unsigned char>(c) >> 4)) &
                              0xFF);
    const qsizetype end = body.size();
    const QByteArray bytes = body + static_cast<char>(name.size()) + name +
                             QByteArray::fromHex(QByteArray::number(end, 16).rightJustified(8, '0'));
    const FolderItemPtr file = fileWith(QStringLiteral("Tarvex Timer.prf"), bytes);
    for (auto _ : state) {
        const TarvexPrefs prefs(file, QStringLiteral("3.0.0"));
        benchmark::DoNotOptimize(prefs.getIntValue(QStringLiteral("k7")));
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

const QByteArray kService = "<TIMERSERVICE NAME=\"CountDown\"><STATUS>";
const QByteArray kServiceEnd = "</STATUS></TIMERSERVICE>";

QByteArray manySteps() {
    QByteArray steps;
    for (int i = 1; steps.size() < kMegabyte; ++i)
        steps += "<Action_" + QByteArray::number(i) + " NAME=\"ActionNone\"><TIME>1</TIME></Action_" +
                 QByteArray::number(i) + ">";
    return kService + "<ACTION NAME=\"CombinedAction\"><URL>" + steps + "</URL></ACTION>" + kServiceEnd;
}

// A log whose font table names one distinct font for each of its lines.
QByteArray manyFonts(qsizetype size) {
    QByteArray table;
    QByteArray body;
    for (int i = 0; table.size() + body.size() < size; ++i) {
        const QByteArray number = QByteArray::number(i);
        table += "{\\f" + number + "\\fnil\\fcharset0 Font " + number + ";}";
        body += "\\f" + number + " line " + number + "\\par\n";
    }
    return "{\\rtf1\\ansi\\deff0{\\fonttbl" + table + "}\n" + body + "}";
}

// A log of one paragraph of one-letter words, each naming its own font: the whole paragraph, and
// so every font, is laid out before the field can be drawn.
QByteArray manyFontsInOneParagraph(qsizetype size) {
    QByteArray table;
    QByteArray body;
    for (int i = 0; table.size() + body.size() < size; ++i) {
        const QByteArray number = QByteArray::number(i);
        table += "{\\f" + number + " F" + number + ";}";
        body += "\\f" + number + " x ";
    }
    return "{\\rtf1\\ansi\\deff0{\\fonttbl" + table + "}\n" + body + "}";
}

// A log of one paragraph whose style changes every few characters: between words, or within one
// word that has no place to break a line.
QByteArray styleRuns(qsizetype size, const QByteArray& runs) {
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Helvetica;}}{\\colortbl;\\red0\\green0\\blue180;}\\f0 " +
           runs.repeated(size / runs.size()) + "}";
}

QByteArray styledWords(qsizetype size) {
    return styleRuns(size, "\\b bold\\b0  \\i italic\\i0  \\cf1 blue\\cf0  ");
}

QByteArray styledLetters(qsizetype size) {
    return styleRuns(size, "\\b x\\b0 y");
}

// From the log's file to the shown field, drawn once.
void RtfToShownLog(benchmark::State& state, QByteArray (*shape)(qsizetype)) {
    const QByteArray bytes = shape(state.range(0) * 1024);
    const FolderItemPtr file = fileWith(QStringLiteral("Info.rtf"), bytes);
    for (auto _ : state) {
        EditTimersEvents field;
        field.resize(500, 300);
        field.show();
        field.TE_LoadStyled(file);
        QApplication::processEvents();
        field.viewport()->repaint();
        benchmark::DoNotOptimize(field.textLength());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

} // namespace

BENCHMARK_CAPTURE(XmlDocumentLoad, deep_nesting_refused, deepNesting())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(XmlDocumentLoad, empty_children, megabyteOf("<STATUS>", "<x/>", "</STATUS>"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(XmlDocumentLoad, deepest_trees, deepestTrees())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PropertyListRead, deep_nesting_refused, deepNesting())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PropertyListRead, deepest_trees, deepestTrees())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PropertyListRead, many_keys, manyKeys())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PropertyListRead, flat_array,
                  megabyteOf("<plist version=\"1.0\"><array>", "<true/>", "</array></plist>"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ObjectPropertyListRead, deep_nesting_refused, deepNesting())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ObjectPropertyListRead, deepest_trees, deepestTrees())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ObjectPropertyListRead, many_keys, manyKeys())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TimerSettingsLoad, empty_status_children, megabyteOf(kService, "<x/>", kServiceEnd))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TimerSettingsLoad, combined_action_steps, manySteps())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TimerSettingsLoad, nested_combined_actions_refused,
                  kService + QByteArray("<ACTION NAME=\"CombinedAction\"><URL>") +
                      QByteArray("<Action_001 NAME=\"CombinedAction\"><URL>").repeated(kMegabyte / 60) +
                      QByteArray("</URL></Action_001>").repeated(kMegabyte / 60) + "</URL></ACTION>" +
                      kServiceEnd)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(StringsTableParse)->Unit(benchmark::kMillisecond);
BENCHMARK(PreviousPreferencesRead)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RtfToShownLog, many_fonts, manyFonts)
    ->Arg(64)
    ->Arg(256)
    ->Arg(1024)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RtfToShownLog, many_fonts_in_one_paragraph, manyFontsInOneParagraph)
    ->Arg(64)
    ->Arg(256)
    ->Arg(1024)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RtfToShownLog, styled_words_in_one_paragraph, styledWords)
    ->Arg(64)
    ->Arg(256)
    ->Arg(1024)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RtfToShownLog, styled_letters_in_one_word, styledLetters)
    ->Arg(64)
    ->Arg(256)
    ->Arg(1024)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    useHeadlessBundle();
    QApplication qtApplication(argc, argv);
    ZRKAppBundle app;
    app.open();
    registerActionKinds();
    // A refused file is reported in a dialog: recorded here, never shown.
    DialogService::setCurrent(std::make_shared<RecordingDialogService>());

    return runBenchmarks(argc, argv);
}
