/*
 * Tests RtfWriter and RtfReader against each other and against hand-written RTF. Documents are
 * built through QTextCursor with the look helper, written to RTF, then read back into a fresh
 * document whose default font is 13-pixel Helvetica. The two are compared through looks, which
 * flattens each paragraph into its alignment plus runs of equal effective formatting. Other tests
 * feed the reader font tables in several encodings, word-processor style input, damaged and
 * over-nested input and non-RTF text, and check that a refused read leaves the target document's
 * text unchanged.
 */
#include "platform/FontFamilyResolver.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"
#include "platform/TextFontFamily.h"

#include <QColor>
#include <QFontDatabase>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {

// One run of text with the formatting that shows: adjacent fragments that look the same are one.
struct TextRun {
    TextRun() = default;
    TextRun(QString text, QString family, int pixels, bool bold = false, bool italic = false,
            bool underline = false, QColor color = QColor())
        : text(std::move(text)), family(std::move(family)), pixels(pixels), bold(bold), italic(italic),
          underline(underline), color(color) {}

    QString text;
    QString family;
    int pixels = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color; // invalid: the field's own text colour

    // Compares every field but the text; looks uses it to join neighbouring fragments, so a change
    // in a single attribute, such as colour, starts a new run.
    bool sameLook(const TextRun& other) const {
        return family == other.family && pixels == other.pixels && bold == other.bold &&
               italic == other.italic && underline == other.underline && color == other.color;
    }
    friend bool operator==(const TextRun& a, const TextRun& b) { return a.text == b.text && a.sameLook(b); }
    // Gives readable gtest failure output; an invalid colour prints as auto.
    friend void PrintTo(const TextRun& run, std::ostream* os) {
        *os << "{\"" << run.text.toStdString() << "\" " << run.family.toStdString() << ' ' << run.pixels
            << "px" << (run.bold ? " b" : "") << (run.italic ? " i" : "") << (run.underline ? " u" : "")
            << ' ' << (run.color.isValid() ? run.color.name().toStdString() : "auto") << '}';
    }
};

// One block: its horizontal alignment and its merged runs; an empty block has no runs.
struct Paragraph {
    Qt::Alignment alignment;
    std::vector<TextRun> runs;
    friend bool operator==(const Paragraph&, const Paragraph&) = default;
    friend void PrintTo(const Paragraph& paragraph, std::ostream* os) {
        *os << "align " << int(paragraph.alignment) << ": ";
        for (const TextRun& run : paragraph.runs)
            PrintTo(run, os);
    }
};

// What a reader of the document sees: paragraphs, their alignment and the runs' effective look, with
// the font family each run names.
std::vector<Paragraph> looks(const QTextDocument& document) {
    std::vector<Paragraph> result;
    const QFont standard = document.defaultFont();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Only the horizontal bits are kept, so other alignment flags cannot make otherwise equal
        // paragraphs differ.
        Paragraph paragraph{block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, {}};
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            TextRun run;
            run.text = it.fragment().text();
            // TextFontFamily::named gives the family the format names, which the many-fonts test
            // shows can differ from the family displayed; an empty name falls back to the
            // document's default family.
            const QString family = TextFontFamily::named(format);
            run.family = family.isEmpty() ? standard.family() : family;
            // A format without a positive pixel size takes the default's 13 pixels, so an explicit
            // 13 and no size at all compare equal.
            run.pixels = format.intProperty(QTextFormat::FontPixelSize) > 0
                             ? format.intProperty(QTextFormat::FontPixelSize)
                             : standard.pixelSize();
            // Any weight above Medium counts as bold, so QFont::Bold and heavier weights all read
            // as bold.
            run.bold = format.fontWeight() > QFont::Medium;
            run.italic = format.fontItalic();
            run.underline = format.fontUnderline();
            // Only an explicit foreground sets a colour; without one the run keeps the invalid
            // colour meaning automatic, which stays distinct from explicit black.
            if (format.hasProperty(QTextFormat::ForegroundBrush))
                run.color = format.foreground().color();
            // Fragment boundaries depend on how the text was inserted, so runs that look the same
            // are joined before comparing.
            if (!paragraph.runs.empty() && paragraph.runs.back().sameLook(run))
                paragraph.runs.back().text += run.text;
            else
                paragraph.runs.push_back(run);
        }
        result.push_back(paragraph);
    }
    return result;
}

// Builds the character format the tests insert; the pixel size is set as the raw FontPixelSize
// property, the same property looks reads back.
QTextCharFormat look(const QString& family, int pixels, bool bold = false, bool italic = false,
                     bool underline = false, const QColor& color = QColor()) {
    QTextCharFormat format;
    format.setFontFamilies({family});
    format.setProperty(QTextFormat::FontPixelSize, pixels);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(italic);
    format.setFontUnderline(underline);
    // Colour is set only when valid, matching looks, which treats an absent foreground as
    // automatic.
    if (color.isValid())
        format.setForeground(color);
    return format;
}

// A document with a 13-pixel default font, as the edit field gives it.
std::unique_ptr<QTextDocument> newDocument() {
    auto document = std::make_unique<QTextDocument>();
    QFont standard(QStringLiteral("Helvetica"));
    standard.setPixelSize(13);
    // The built document and the one read into share this default, so runs without a size or
    // family fall back to the same values on both sides.
    document->setDefaultFont(standard);
    return document;
}

std::vector<Paragraph> readBack(const QString& rtf) {
    const auto document = newDocument();
    RtfReader reader;
    // Uses EXPECT rather than ASSERT because gtest's ASSERT cannot be used in a function returning
    // a value; after a failed read it still returns whatever the document holds.
    EXPECT_TRUE(reader.read(rtf, *document)) << reader.errorString().toStdString();
    return looks(*document);
}

struct RoundTripCase {
    const char* name;
    std::function<void(QTextCursor&)> build;
};

class RtfRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RtfRoundTripTest, WhatIsWrittenReadsBackUnchanged) {
    const auto original = newDocument();
    QTextCursor cursor(original.get());
    GetParam().build(cursor);

    const QString rtf = RtfWriter::write(*original);
    // Every character must be below 0x80, so non-ASCII text and font names have to reach the
    // output as escapes.
    for (const QChar c : rtf)
        ASSERT_LT(c.unicode(), 0x80) << "RTF is 7-bit text";

    const auto copy = newDocument();
    RtfReader reader;
    ASSERT_TRUE(reader.read(rtf, *copy)) << reader.errorString().toStdString();
    EXPECT_EQ(looks(*copy), looks(*original)) << rtf.toStdString();
    EXPECT_EQ(copy->toPlainText(), original->toPlainText());
    // Written again, the copy gives the same RTF: nothing drifts from one save to the next.
    EXPECT_EQ(RtfWriter::write(*copy), rtf);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, RtfRoundTripTest,
    ::testing::Values(
        RoundTripCase{"Empty", [](QTextCursor&) {}},
        RoundTripCase{"Styles",
                      [](QTextCursor& c) {
                          // Each call turns on one attribute, so a lost bold, italic or underline
                          // shows up as a merged or mislabelled run.
                          c.insertText("plain ", look("Helvetica", 13));
                          c.insertText("bold ", look("Helvetica", 13, true));
                          c.insertText("italic ", look("Helvetica", 13, false, true));
                          c.insertText("under ", look("Helvetica", 13, false, false, true));
                          c.insertText("all", look("Helvetica", 13, true, true, true));
                          c.insertText(" plain again", look("Helvetica", 13));
                      }},
        RoundTripCase{"SizesFontsAndColours",
                      [](QTextCursor& c) {
                          c.insertText("small ", look("Helvetica", 9));
                          c.insertText("large serif ", look("Times New Roman", 24));
                          c.insertText("red ", look("Helvetica", 13, false, false, false, QColor(255, 0, 0)));
                          c.insertText("blue mono",
                                       look("Courier New", 11, true, false, false, QColor(0, 0, 200)));
                          c.insertText(" red again",
                                       look("Helvetica", 13, false, false, false, QColor(255, 0, 0)));
                          // Explicit black must survive as its own colour, not collapse into the
                          // automatic colour.
                          c.insertText(" black", look("Helvetica", 13, false, false, false, QColor(0, 0, 0)));
                      }},
        RoundTripCase{"ParagraphsAndAlignment",
                      [](QTextCursor& c) {
                          QTextBlockFormat block;
                          block.setAlignment(Qt::AlignHCenter);
                          // The first block already exists, so its format is set directly; each
                          // insertBlock below opens a further paragraph with the given alignment.
                          c.setBlockFormat(block);
                          c.insertText("centred", look("Helvetica", 18, true));
                          block.setAlignment(Qt::AlignRight);
                          c.insertBlock(block);
                          c.insertText("right", look("Helvetica", 13));
                          block.setAlignment(Qt::AlignJustify);
                          c.insertBlock(block);
                          c.insertText("justified", look("Helvetica", 13));
                          block.setAlignment(Qt::AlignLeft);
                          c.insertBlock(block);
                          c.insertBlock(block); // an empty paragraph between
                          c.insertText("left", look("Helvetica", 13));
                      }},
        RoundTripCase{
            "SpecialCharacters",
            [](QTextCursor& c) {
                // Covers accented Latin, a euro sign, CJK, a character beyond U+FFFF that is held
                // as a surrogate pair, a no-break space and an em dash.
                c.insertText(QStringLiteral("Caf\u00e9 \u20ac5 \u4e2d\u6587 \U0001F600 \u00a0\u2014"),
                             look("Helvetica", 13));
                // Backslash, braces and tab mean something in RTF, and a Qt line separator is not
                // plain text; all must be written as escapes and come back as the same characters.
                c.insertText(QStringLiteral("a\\b{c}d\te") + QChar(QChar::LineSeparator) + "next line",
                             look("Helvetica", 13, true));
            }},
        RoundTripCase{
            "FontNameWithSpecials",
            [](QTextCursor& c) { c.insertText("x", look(QStringLiteral("Odd {Font}\\ \u00c9"), 13)); }}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

struct FontNameCase {
    const char* name;
    QString family;
};

class RtfFontNameTest : public ::testing::TestWithParam<FontNameCase> {};

// A run in the case's font is followed by a Helvetica run; both must read back under their own
// names at 13 pixels.
TEST_P(RtfFontNameTest, ReadsBackAsWritten) {
    const QString& family = GetParam().family;
    const auto original = newDocument();
    QTextCursor cursor(original.get());
    cursor.insertText("named ", look(family, 13));
    cursor.insertText("plain", look("Helvetica", 13));

    const QString rtf = RtfWriter::write(*original);
    for (const QChar c : rtf)
        ASSERT_LT(c.unicode(), 0x80) << "RTF is 7-bit text";
    const std::vector<Paragraph> expected = {
        {Qt::AlignLeft, {TextRun{"named ", family, 13}, TextRun{"plain", "Helvetica", 13}}}};
    EXPECT_EQ(readBack(rtf), expected) << rtf.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Names, RtfFontNameTest,
    ::testing::Values(FontNameCase{"Greek",
                                   QStringLiteral("\u0393\u03c1\u03b1\u03bc\u03bc\u03b1\u03c4\u03b1")},
                      FontNameCase{"Cyrillic", QStringLiteral("\u0428\u0440\u0438\u0444\u0442 PT")},
                      FontNameCase{"Chinese", QStringLiteral("\u5fae\u8f6f\u96c5\u9ed1")},
                      FontNameCase{"Japanese", QStringLiteral("\uff2d\uff33 \u660e\u671d")},
                      FontNameCase{"Semicolon", QStringLiteral("A;B")},
                      FontNameCase{"SemicolonsAtTheEnds", QStringLiteral(";Leading and trailing;")},
                      FontNameCase{"Backslash", QStringLiteral("Back\\slash")},
                      FontNameCase{"Braces", QStringLiteral("{Braced}")},
                      FontNameCase{"AllAtOnce", QStringLiteral("Mixed \u00c9 \u03a9;{x}\\ \U0001F600")}),
    [](const ::testing::TestParamInfo<FontNameCase>& info) { return std::string(info.param.name); });

struct FontTableCase {
    const char* name;
    const char* entry; // one entry of the font table, for font 1
    QString family;
};

class RtfFontTableTest : public ::testing::TestWithParam<FontTableCase> {};

TEST_P(RtfFontTableTest, NamesAreReadInTheirCodePage) {
    // Font 1 covers x and font 0 covers y. With no \fs the runs are expected at 12 pixels, so the
    // reader must set a size itself; an unset size would show as the default's 13.
    const QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Helvetica;}") + GetParam().entry +
                        "}\\f1 x\\f0 y}";
    const std::vector<Paragraph> expected = {
        {Qt::AlignLeft, {TextRun{"x", GetParam().family, 12}, TextRun{"y", "Helvetica", 12}}}};
    EXPECT_EQ(readBack(rtf), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, RtfFontTableTest,
    ::testing::Values(
        FontTableCase{"UnicodeWithStandIns", "{\\f1\\fnil \\u915?\\u961\\'3f;}",
                      QStringLiteral("\u0393\u03c1")},
        FontTableCase{"UnicodeWithoutStandIns", "{\\f1\\uc0\\u915\\u961 ;}", QStringLiteral("\u0393\u03c1")},
        FontTableCase{"ShiftJisCharset",
                      "{\\f1\\fnil\\fcharset128 \\'82\\'6c\\'82\\'72 \\'96\\'be\\'92\\'a9;}",
                      QStringLiteral("\uff2d\uff33 \u660e\u671d")},
        FontTableCase{"CyrillicCharset", "{\\f1\\froman\\fcharset204 \\'d8\\'f0\\'e8\\'f4\\'f2;}",
                      QStringLiteral("\u0428\u0440\u0438\u0444\u0442")},
        FontTableCase{"GreekCodePage", "{\\f1\\cpg1253 \\'c1\\'f1\\'e9\\'e1\\'eb;}",
                      QStringLiteral("\u0391\u03c1\u03b9\u03b1\u03bb")},
        FontTableCase{"DocumentCodePage", "{\\f1 Caf\\'e9;}", QStringLiteral("Caf\u00e9")},
        FontTableCase{"EscapedSemicolon", "{\\f1 A\\'3bB\\u59?C;}", QStringLiteral("A;B;C")},
        FontTableCase{"EscapedSymbols", "{\\f1 \\{x\\}\\\\y;}", QStringLiteral("{x}\\y")},
        FontTableCase{"EntriesWithoutGroups", "\\f1 First;\\f2 Second;", QStringLiteral("First")}),
    [](const ::testing::TestParamInfo<FontTableCase>& info) { return std::string(info.param.name); });

// The family each run is shown in: its own, or none (the document's default font).
QStringList shownFamilies(const QTextFragment& fragment) {
    return fragment.charFormat().fontFamilies().toStringList();
}

TEST(RtfReaderTest, EveryOneOfManyFontsKeepsItsNameAndOnlyAFewMissingOnesAreMatched) {
    // Thousands of fonts installed nowhere, then one installed font in another spelling.
    constexpr int kFonts = 5000;
    const QStringList installed = QFontDatabase::families();
    ASSERT_FALSE(installed.isEmpty()) << "the tests need one installed font";
    QString table;
    QString body;
    for (int i = 0; i < kFonts; ++i) {
        table += QStringLiteral("{\\f%1 Font %1;}").arg(i);
        body += QStringLiteral("\\f%1 %1 ").arg(i);
    }
    table += QStringLiteral("{\\f%1 %2;}").arg(kFonts).arg(installed.constFirst().toUpper());
    body += QStringLiteral("\\f%1 last").arg(kFonts);
    const auto document = newDocument();
    RtfReader reader;
    ASSERT_TRUE(reader.read("{\\rtf1{\\fonttbl" + table + "}" + body + "}", *document));

    int checked = 0;
    // Every fragment has a different font, so each run is its own QTextFragment; checked counts
    // them and doubles as the font index.
    for (auto it = document->begin().begin(); !it.atEnd(); ++it, ++checked) {
        const QTextFragment fragment = it.fragment();
        if (checked == kFonts) {
            EXPECT_EQ(TextFontFamily::named(fragment.charFormat()), installed.constFirst().toUpper());
            EXPECT_EQ(shownFamilies(fragment), QStringList{installed.constFirst()});
            continue;
        }
        // Run i's text is "i ", so trimming it rebuilds the invented name "Font i".
        const QString name = "Font " + fragment.text().trimmed();
        EXPECT_EQ(TextFontFamily::named(fragment.charFormat()), name);
        // The first few are left to the platform to substitute; the others show the default font.
        EXPECT_EQ(shownFamilies(fragment),
                  checked < FontFamilyResolver::kMaxSubstitutedNames ? QStringList{name} : QStringList{});
    }
    // The 5000 invented fonts plus the installed one give 5001 fragments.
    EXPECT_EQ(checked, kFonts + 1);

    // Written and read again, every run names its font as before, and the RTF does not drift.
    const QString rtf = RtfWriter::write(*document);
    const auto copy = newDocument();
    ASSERT_TRUE(reader.read(rtf, *copy));
    EXPECT_EQ(looks(*copy), looks(*document));
    EXPECT_EQ(RtfWriter::write(*copy), rtf);
    // The last invented name must still appear in the written font table, so no entry of the large
    // table is dropped.
    EXPECT_TRUE(rtf.contains(QStringLiteral(" Font %1;}").arg(kFonts - 1)));
}

TEST(RtfWriterTest, WritesTablesAndSizesInPoints) {
    const auto document = newDocument();
    QTextCursor cursor(document.get());
    cursor.insertText("x", look("Arial", 16, false, false, false, QColor(10, 20, 30)));
    const QString rtf = RtfWriter::write(*document);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0"));
    // Font 0 is the document's default Helvetica even though no run names it, so the run's Arial
    // becomes font 1.
    EXPECT_TRUE(rtf.contains("{\\f0\\fnil\\fcharset0 Helvetica;}{\\f1\\fnil\\fcharset0 Arial;}"));
    // Entry 0 of the colour table is the automatic colour.
    EXPECT_TRUE(rtf.contains("{\\colortbl;\\red10\\green20\\blue30;}"));
    // \fs counts half-points, so 16 points are written as \fs32; \cf1 picks the first table entry
    // after the automatic one.
    EXPECT_TRUE(rtf.contains("\\f1\\fs32\\cf1 x")) << rtf.toStdString(); // 16 pixels are 16 points
    EXPECT_TRUE(rtf.endsWith("}"));
}

TEST(RtfWriterTest, NonAsciiHasAnAnsiStandIn) {
    const auto document = newDocument();
    QTextCursor(document.get()).insertText(QStringLiteral("\u00e9\u20ac\u4e2d"));
    const QString rtf = RtfWriter::write(*document);
    EXPECT_TRUE(rtf.contains("\\u233\\'e9\\u8364\\'80\\u20013?")) << rtf.toStdString();
}

// The form common word processors write: font and colour tables with their extras, a style sheet,
// a generator and document information, \pard\plain resets, 8-bit escapes and Unicode stand-ins.
const char* const kWordProcessorRtf =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1033"
    "{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}{\\f1\\fswiss\\fprq2\\fcharset0 Arial{\\*\\falt Helvetica};}"
    "{\\f2\\froman\\fcharset204 Times New Roman Cyr;}}\r\n"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
    "{\\stylesheet{ Normal;}{\\s1\\b heading 1;}}\r\n"
    "{\\*\\generator Riched20 10.0.19041}{\\info{\\title Secret}{\\author Someone}}\\viewkind4\\uc1 \r\n"
    "\\pard\\sa200\\sl276\\slmult1\\qc\\b\\f1\\fs28 Title\\b0\\par\r\n"
    "\\pard\\plain\\f0\\fs22 Caf\\'e9 costs \\u8364? 5 and {\\i italic {\\ul under}} back\\tab tab\\line "
    "next\\par\r\n"
    "{\\cf1 red} and \\cf2 blue\\cf0  auto\\par\r\n"
    "{\\*\\unknowndest hidden}{\\pict\\wmetafile8 0102abcd}{\\header Head}\\f2\\'c4\\'e0\\par\r\n"
    "}\r\n";

// \qc centres the title, \fs28 gives 14 pixels and \b0 ends bold. \pard\plain resets to font 0,
// and \fs22 gives 11 pixels. \tab and \line become a tab and U+2028, and \cf0 returns to the
// automatic colour. Ignorable \* destinations, the picture and the header are dropped. The
// \fcharset204 font decodes its bytes in its own code page, and the final \par leaves an empty
// last paragraph.
TEST(RtfReaderTest, ReadsWhatWordProcessorsWrite) {
    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    const std::vector<Paragraph> expected = {
        {Qt::AlignHCenter, {TextRun{"Title", "Arial", 14, true}}},
        {Qt::AlignLeft,
         {TextRun{QStringLiteral("Caf\u00e9 costs \u20ac 5 and "), "Calibri", 11},
          TextRun{"italic ", "Calibri", 11, false, true}, TextRun{"under", "Calibri", 11, false, true, true},
          TextRun{QStringLiteral(" back\ttab\u2028next"), "Calibri", 11}}},
        {Qt::AlignLeft,
         {TextRun{"red", "Calibri", 11, false, false, false, red}, TextRun{" and ", "Calibri", 11},
          TextRun{"blue", "Calibri", 11, false, false, false, blue}, TextRun{" auto", "Calibri", 11}}},
        {Qt::AlignLeft, {TextRun{QStringLiteral("\u0414\u0430"), "Times New Roman Cyr", 11}}},
        {Qt::AlignLeft, {}},
    };
    EXPECT_EQ(readBack(kWordProcessorRtf), expected);
}

TEST(RtfReaderTest, ReadsTheDocumentsPlainLogForm) {
    // A previous version's plain log converted to RTF by the timer document.
    const QString rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Helvetica;}}\\f0\\fs24 Start \\{1\\}\\par\n"
                        "\\tab caf\\u233?\\par\n\\u-10179?\\u-8704?}";
    const std::vector<Paragraph> expected = {
        {Qt::AlignLeft, {TextRun{"Start {1}", "Helvetica", 12}}},
        {Qt::AlignLeft, {TextRun{QStringLiteral("\tcaf\u00e9"), "Helvetica", 12}}},
        {Qt::AlignLeft, {TextRun{QStringLiteral("\U0001F600"), "Helvetica", 12}}},
    };
    EXPECT_EQ(readBack(rtf), expected);
}

TEST(RtfReaderTest, CharacterStateIsRestoredAtGroupEndAndResetByPlain) {
    const auto paragraphs = readBack("{\\rtf1{\\fonttbl{\\f0 A;}{\\f1 B;}}"
                                     "\\b\\i\\ul\\f1\\fs40 x{\\b0\\i0\\ulnone\\f0\\fs20 y}z\\plain w"
                                     "\\ul u\\ul0 v\\uld d\\ulnone n\\b1 b}");
    const std::vector<Paragraph> expected = {
        {Qt::AlignLeft,
         {TextRun{"x", "B", 20, true, true, true}, TextRun{"y", "A", 10},
          TextRun{"z", "B", 20, true, true, true}, TextRun{"w", "A", 12},
          TextRun{"u", "A", 12, false, false, true}, TextRun{"v", "A", 12},
          TextRun{"d", "A", 12, false, false, true}, TextRun{"n", "A", 12}, TextRun{"b", "A", 12, true}}},
    };
    EXPECT_EQ(paragraphs, expected);
}

TEST(RtfReaderTest, UnicodeStandInsFollowUc) {
    // \uc2: two stand-in characters, which may be escapes; \uc0: none; the count is kept by groups.
    const auto paragraphs = readBack("{\\rtf1\\uc2 a\\u8364\\'80\\'80b{\\uc0 c\\u8364 d}e\\u8364??f}");
    ASSERT_EQ(paragraphs.size(), 1u);
    ASSERT_EQ(paragraphs[0].runs.size(), 1u);
    EXPECT_EQ(paragraphs[0].runs[0].text, QStringLiteral("a\u20acbc\u20acde\u20acf"));
}

TEST(RtfReaderTest, EightBitTextFollowsTheCodePage) {
    // \ansicpg names the document's code page; raw 8-bit characters of a file count as its bytes.
    EXPECT_EQ(readBack("{\\rtf1\\ansi\\ansicpg1251 \\'c4\\'e0}")[0].runs[0].text,
              QStringLiteral("\u0414\u0430"));
    // The raw bytes e9 and 80 are read in the default cp1252 code page, giving the é and € of the
    // expected text.
    QByteArray bytes("{\\rtf1\\ansi caf\xe9 \x80}");
    const auto document = newDocument();
    RtfReader reader;
    ASSERT_TRUE(reader.read(bytes, *document));
    EXPECT_EQ(document->toPlainText(), QStringLiteral("caf\u00e9 \u20ac"));
}

TEST(RtfReaderTest, OddHalfPointSizesRoundUp) {
    // \fs25 is 12.5 points, and the reader rounds up to 13 rather than truncating to 12.
    EXPECT_EQ(readBack("{\\rtf1\\fs25 x}")[0].runs[0].pixels, 13);
}

struct DamagedCase {
    const char* name;
    QString rtf;
    QString text; // what is read as far as it goes
};

class RtfDamagedTest : public ::testing::TestWithParam<DamagedCase> {};

// Damaged input is still accepted, with read returning true, and the document holds the text up to
// the damage.
TEST_P(RtfDamagedTest, IsReadAsFarAsItGoes) {
    const auto document = newDocument();
    RtfReader reader;
    ASSERT_TRUE(reader.read(GetParam().rtf, *document)) << reader.errorString().toStdString();
    EXPECT_EQ(document->toPlainText(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, RtfDamagedTest,
    ::testing::Values(
        DamagedCase{"MissingClosingBraces", "{\\rtf1 abc{\\b def", "abcdef"},
        DamagedCase{"TruncatedInAControlWord", "{\\rtf1 abc\\pa", "abc"},
        DamagedCase{"TruncatedAfterBackslash", "{\\rtf1 abc\\", "abc"},
        DamagedCase{"TruncatedHexEscape", "{\\rtf1 abc\\'e", "abce"},
        DamagedCase{"BadHexEscape", "{\\rtf1 a\\'zzb}", "azzb"},
        DamagedCase{"TruncatedTable", "{\\rtf1{\\fonttbl{\\f0 Hel", ""},
        DamagedCase{"TooManyClosingBraces", "{\\rtf1 abc}} def}", "abc"},
        DamagedCase{"GiantParameters", "{\\rtf1\\fs99999999999999\\cf99999999999 a\\u99999999 b}",
                    QStringLiteral("a\ufffd")},
        DamagedCase{"BinaryBeyondTheEnd", "{\\rtf1 a\\bin999999999 bcd}", "a"},
        DamagedCase{"NegativeBinary", "{\\rtf1 a\\bin-5 b}", "ab"},
        DamagedCase{"ColourOutOfTable", "{\\rtf1{\\colortbl;}\\cf7 a}", "a"},
        DamagedCase{"LongControlWord", "{\\rtf1\\" + QString(100000, QLatin1Char('x')) + " a}", "a"}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

TEST(RtfReaderTest, RefusesTooDeepNestingAndKeepsTheDocument) {
    const auto document = newDocument();
    QTextCursor(document.get()).insertText("kept");
    RtfReader reader;
    const QString deep =
        "{\\rtf1 " + QString(100000, QLatin1Char('{')) + "x" + QString(100000, QLatin1Char('}')) + "}";
    // 100000 nested groups fail with an error mentioning depth and leave the existing text in
    // place.
    EXPECT_FALSE(reader.read(deep, *document));
    EXPECT_TRUE(reader.errorString().contains("deeper")) << reader.errorString().toStdString();
    EXPECT_EQ(document->toPlainText(), "kept");

    // Nesting within the limit is read.
    const int depth = RtfReader::kMaxGroupDepth - 1;
    // The outer \rtf group plus depth - 1 inner ones give kMaxGroupDepth - 1 open groups, one
    // below the limit; a successful read replaces the document text and clears the earlier error.
    const QString nested =
        "{\\rtf1 " + QString(depth - 1, QLatin1Char('{')) + "x" + QString(depth - 1, QLatin1Char('}')) + "}";
    EXPECT_TRUE(reader.read(nested, *document)) << reader.errorString().toStdString();
    EXPECT_EQ(document->toPlainText(), "x");
    EXPECT_TRUE(reader.errorString().isEmpty());
}

TEST(RtfReaderTest, RefusesTextThatIsNotRtf) {
    const auto document = newDocument();
    QTextCursor(document.get()).insertText("kept");
    RtfReader reader;
    // An empty string, plain text, a truncated header and a group without \rtf are each refused
    // with an error, and the document keeps its text every time.
    for (const QString& input :
         {QString(), QStringLiteral("plain text"), QStringLiteral("{\\rt"), QStringLiteral("{\\b bold}")}) {
        EXPECT_FALSE(reader.read(input, *document)) << input.toStdString();
        EXPECT_FALSE(reader.errorString().isEmpty());
        EXPECT_EQ(document->toPlainText(), "kept");
    }
}

} // namespace
