/*
 * Reads RTF text into a QTextDocument in two steps: Parser::parse walks the input once, keeping a
 * stack of group states, filling the font and color tables and building a list of paragraphs made
 * of formatted runs; Parser::apply then replaces the document's content with those paragraphs in
 * one edit. Bytes from \'hh escapes, and high characters of byte-per-character input, are gathered
 * and decoded together through RtfCodePage by the code page of the current font or of the
 * document. Only the formatting in RunFormat and the paragraph alignment are kept, and skipped
 * destinations drop their text. RtfReader::read touches the document only when parsing succeeded.
 */
#include "platform/RtfReader.h"

#include "platform/FontFamilyResolver.h"
#include "platform/RtfCodePage.h"
#include "platform/TextFontFamily.h"

#include <QColor>
#include <QHash>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// A control word's name is at most this long; longer names are read but never match.
constexpr int kMaxWordLength = 32;
// A font name longer than this is cut: no real font has a longer one.
constexpr qsizetype kMaxFontNameLength = 256;
// Numeric parameters are clamped to this magnitude (RTF's are 16-bit, a few 32-bit).
constexpr std::int64_t kMaxParameter = 2'000'000'000;
// Half-points are the unit of \fs: 24 is a 12-point size, which charFormat shows as a 12-pixel
// font.
constexpr int kDefaultHalfPoints = 24;
// The font of the text when no \f is in effect: the document's \deff.
constexpr int kDocumentDefaultFont = -1;

// What the text of a group is read into.
enum class Destination : std::uint8_t { Text, FontTable, ColorTable, Skip };

// The character formatting that shows in the result.
struct RunFormat {
    // -1 is resolved to mDefaultFont when bytes are decoded and when charFormat builds the format,
    // so it follows the \deff read by then.
    int font = kDocumentDefaultFont;
    int halfPoints = kDefaultHalfPoints;
    int color = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    // Decides whether appended text joins the last run or starts a new one, and is the key
    // equality of the format cache.
    friend bool operator==(const RunFormat&, const RunFormat&) = default;
};

// Hashes the same six fields that operator== compares, so equal formats always hash alike in
// mFormats.
size_t qHash(const RunFormat& format, size_t seed = 0) {
    return qHashMulti(seed, format.font, format.halfPoints, format.color, format.bold, format.italic,
                      format.underline);
}

// The state RTF saves at "{" and restores at "}".
struct GroupState {
    RunFormat format;
    Qt::Alignment alignment = Qt::AlignLeft;
    int unicodeSkip = 1; // \uc: stand-in characters after each \uN
    // Copied into every nested group, so a group inside the font table reads into the font table
    // too, and everything inside a skipped group stays skipped until the closing brace restores
    // the outer state.
    Destination destination = Destination::Text;
};

struct Run {
    RunFormat format;
    QString text;
};

struct Paragraph {
    Qt::Alignment alignment = Qt::AlignLeft;
    RunFormat endFormat; // the formatting in effect at the paragraph's end (its empty-line height)
    std::vector<Run> runs;
};

struct FontEntry {
    QString name;
    int codePage = 0; // 0: the document's
};

bool isLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// -1 for anything but a hex digit; readSymbol then makes no byte of the escape.
int hexValue(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// Groups whose content is not part of the visible text.
bool isSkippedDestination(QStringView word) {
    // Built once, on the first call; each lookup copies the word into a QString to search the set.
    static const QStringList kSkipped = {QStringLiteral("annotation"),
                                         QStringLiteral("atnauthor"),
                                         QStringLiteral("atnid"),
                                         QStringLiteral("author"),
                                         QStringLiteral("bkmkend"),
                                         QStringLiteral("bkmkstart"),
                                         QStringLiteral("blipuid"),
                                         QStringLiteral("buptim"),
                                         QStringLiteral("colorschememapping"),
                                         QStringLiteral("comment"),
                                         QStringLiteral("company"),
                                         QStringLiteral("creatim"),
                                         QStringLiteral("datastore"),
                                         QStringLiteral("doccomm"),
                                         QStringLiteral("docvar"),
                                         QStringLiteral("falt"),
                                         QStringLiteral("fldinst"),
                                         QStringLiteral("filetbl"),
                                         QStringLiteral("footer"),
                                         QStringLiteral("footerf"),
                                         QStringLiteral("footerl"),
                                         QStringLiteral("footerr"),
                                         QStringLiteral("footnote"),
                                         QStringLiteral("generator"),
                                         QStringLiteral("header"),
                                         QStringLiteral("headerf"),
                                         QStringLiteral("headerl"),
                                         QStringLiteral("headerr"),
                                         QStringLiteral("info"),
                                         QStringLiteral("keywords"),
                                         QStringLiteral("latentstyles"),
                                         QStringLiteral("listoverridetable"),
                                         QStringLiteral("listtable"),
                                         QStringLiteral("mmathPr"),
                                         QStringLiteral("nonshppict"),
                                         QStringLiteral("object"),
                                         QStringLiteral("objdata"),
                                         QStringLiteral("operator"),
                                         QStringLiteral("panose"),
                                         QStringLiteral("pgdsctbl"),
                                         QStringLiteral("pict"),
                                         QStringLiteral("printim"),
                                         QStringLiteral("private"),
                                         QStringLiteral("revtbl"),
                                         QStringLiteral("revtim"),
                                         QStringLiteral("rsidtbl"),
                                         QStringLiteral("rxe"),
                                         QStringLiteral("shp"),
                                         QStringLiteral("shpinst"),
                                         QStringLiteral("stylesheet"),
                                         QStringLiteral("subject"),
                                         QStringLiteral("tc"),
                                         QStringLiteral("template"),
                                         QStringLiteral("themedata"),
                                         QStringLiteral("title"),
                                         QStringLiteral("txe"),
                                         QStringLiteral("userprops"),
                                         QStringLiteral("xe"),
                                         QStringLiteral("xmlnstbl")};
    static const QSet<QString> kSet(kSkipped.cbegin(), kSkipped.cend());
    return kSet.contains(word.toString());
}

// \ul and its kinds (dotted, double, word, wave …) all underline; a parameter 0 ends it.
bool isUnderlineWord(QStringView word) {
    static const char* const kWords[] = {"ul",       "uld",       "uldash",     "uldashd",   "uldashdd",
                                         "uldb",     "ulhwave",   "ulldash",    "ulth",      "ulthd",
                                         "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave",
                                         "ulw",      "ulwave"};
    if (!word.startsWith(QLatin1String("ul")))
        return false;
    for (const char* candidate : kWords)
        if (word == QLatin1String(candidate))
            return true;
    return false;
}

// Characters that RTF names with a control word.
char16_t namedCharacter(QStringView word) {
    struct Named {
        const char* word;
        char16_t character;
    };
    // \line becomes a line separator inside the paragraph, not a paragraph break; \tab and \cell
    // both become a tab.
    static constexpr Named kNamed[] = {
        {"emdash", 0x2014},    {"endash", 0x2013},  {"bullet", 0x2022},
        {"lquote", 0x2018},    {"rquote", 0x2019},  {"ldblquote", 0x201C},
        {"rdblquote", 0x201D}, {"emspace", 0x2003}, {"enspace", 0x2002},
        {"qmspace", 0x2005},   {"zwj", 0x200D},     {"zwnj", 0x200C},
        {"ltrmark", 0x200E},   {"rtlmark", 0x200F}, {"line", QChar::LineSeparator},
        {"tab", u'\t'},        {"cell", u'\t'}};
    // 0 for an unlisted word, which the caller's if-initializer reads as no character.
    for (const Named& named : kNamed)
        if (word == QLatin1String(named.word))
            return named.character;
    return 0;
}

// Used once per input: parse fills the paragraphs and tables from mInput, and apply writes them
// into a document, so apply is meant to follow a parse that returned "". mInput is a view, so the
// string given to the constructor must outlive the parser.
class Parser {
public:
    explicit Parser(QStringView input) : mInput(input) {
        // Text of one byte per character came from a file: raw 8-bit characters in it are bytes of
        // the document's code page, as in \'hh. Text with wider characters is already Unicode.
        mRawBytesAreCodePage =
            std::none_of(input.cbegin(), input.cend(), [](QChar c) { return c.unicode() > 0xFF; });
        // mParagraphs is never empty from here on: appendText and finishParagraph use back()
        // without a check.
        mParagraphs.emplace_back();
    }

    // "" when the input was read (perhaps only as far as it went), else why it was refused.
    QString parse() {
        // Only white space may come before the header; any other character makes parse refuse the
        // text.
        qsizetype i = 0;
        while (i < mInput.size() && QChar(mInput[i]).isSpace())
            ++i;
        if (!mInput.sliced(i).startsWith(QLatin1String("{\\rtf")))
            return QStringLiteral("The text is not RTF: it does not start with \"{\\rtf\".");
        // Reading starts at the document's opening brace, which pushes the first saved state.
        mPos = i;
        while (mPos < mInput.size()) {
            const char16_t c = mInput[mPos].unicode();
            if (c == u'{') {
                ++mPos;
                mFallbackLeft = 0;
                flushBytes();
                // Checked before the push, so the stack never holds more than kMaxGroupDepth
                // states; the document's own group counts as one.
                if (mStack.size() >= static_cast<size_t>(RtfReader::kMaxGroupDepth))
                    return QStringLiteral("The RTF nests groups deeper than %1 levels.")
                        .arg(RtfReader::kMaxGroupDepth);
                mStack.push_back(mState);
            } else if (c == u'}') {
                ++mPos;
                mFallbackLeft = 0;
                flushBytes();
                // A font entry closed by its brace without a ';' is kept here; after a ';' the
                // name is already cleared and committing again adds nothing.
                if (mState.destination == Destination::FontTable)
                    commitFont();
                if (mStack.empty())
                    break; // more closing braces than opening ones: the text ends here
                mState = mStack.back();
                mStack.pop_back();
                if (mStack.empty())
                    break; // the document's group is closed; anything after it is not RTF
            } else if (c == u'\\') {
                readControl();
            } else {
                readText();
            }
        }
        // Input that ends without closing its groups still gives what was read: the last bytes are
        // decoded and the last paragraph takes the state in effect.
        flushBytes();
        finishParagraph();
        return {};
    }

    void apply(QTextDocument& document) {
        // Undo is off while the content is replaced, so the replacement adds no undo steps; the
        // earlier setting is put back at the end.
        const bool undo = document.isUndoRedoEnabled();
        document.setUndoRedoEnabled(false);
        QTextCursor cursor(&document);
        // Cleared and filled in one edit: a layout attached to the document then sees one new
        // document and lays it out step by step, as it does for setHtml, instead of at once.
        cursor.beginEditBlock();
        document.clear();
        bool first = true;
        for (const Paragraph& paragraph : mParagraphs) {
            QTextBlockFormat blockFormat;
            blockFormat.setAlignment(paragraph.alignment);
            // The cleared document keeps one empty block, which takes the first paragraph; each
            // later paragraph opens a new block whose character format is that paragraph's end
            // format.
            if (first)
                cursor.setBlockFormat(blockFormat);
            else
                cursor.insertBlock(blockFormat, charFormat(paragraph.endFormat));
            // An empty first paragraph still gets its end format, so its empty line has the height
            // of the size in effect; later empty paragraphs get it from insertBlock.
            if (first && paragraph.runs.empty())
                cursor.setBlockCharFormat(charFormat(paragraph.endFormat));
            first = false;
            for (const Run& run : paragraph.runs)
                cursor.insertText(run.text, charFormat(run.format));
        }
        cursor.endEditBlock();
        document.setUndoRedoEnabled(undo);
    }

private:
    // --- reading -------------------------------------------------------------------------------

    void readText() {
        // A stretch of ordinary characters is taken at once.
        const qsizetype start = mPos;
        // The stretch ends at the next backslash or brace; its characters are then handled one by
        // one below, with plain text taken in longer pieces.
        while (mPos < mInput.size()) {
            const char16_t c = mInput[mPos].unicode();
            if (c == u'\\' || c == u'{' || c == u'}')
                break;
            ++mPos;
        }
        for (qsizetype i = start; i < mPos; ++i) {
            const char16_t c = mInput[i].unicode();
            if (c == u'\r' || c == u'\n')
                continue; // line ends in RTF are not text
            if (mFallbackLeft > 0) {
                --mFallbackLeft;
                continue;
            }
            if (c == u'\t') {
                appendCharacter(u'\t');
            } else if (c < 0x20) {
                // other control characters carry nothing
            } else if (c >= 0x80 && mRawBytesAreCodePage) {
                // Such a byte is gathered with \'hh bytes and decoded by the code page in effect,
                // so under \ansicpg1251 a raw 0xE9 is read by windows-1251 rather than as U+00E9.
                appendByte(static_cast<char>(c));
            } else if (mState.destination == Destination::Text) {
                // The common case: plain text, appended in one piece up to the next special.
                qsizetype end = i + 1;
                while (end < mPos) {
                    const char16_t d = mInput[end].unicode();
                    if (d < 0x20 || (d >= 0x80 && mRawBytesAreCodePage))
                        break;
                    ++end;
                }
                // Bytes gathered before this piece came first in the input, so they are decoded
                // first.
                flushBytes();
                appendText(mInput.sliced(i, end - i));
                // The loop's ++i then goes on at end.
                i = end - 1;
            } else if (c == u';' && mState.destination != Destination::Skip) {
                tableSeparator(); // only a ';' as it stands ends a table entry, never an escaped one
            } else {
                // In the font table this adds to the font name; in the color table and in skipped
                // groups appendText drops it.
                appendCharacter(c);
            }
        }
    }

    void readControl() {
        ++mPos; // the backslash
        // A backslash at the very end of the input is ignored.
        if (mPos >= mInput.size())
            return;
        const char16_t c = mInput[mPos].unicode();
        // A non-letter after the backslash makes a control symbol of one character, such as \{ or
        // \'.
        if (!isLetter(c)) {
            readSymbol(c);
            return;
        }
        const qsizetype wordStart = mPos;
        while (mPos < mInput.size() && isLetter(mInput[mPos].unicode()))
            ++mPos;
        // A name longer than kMaxWordLength keeps kMaxWordLength + 1 letters, longer than any word
        // compared below, so it matches none.
        const QStringView word =
            mInput.sliced(wordStart, std::min<qsizetype>(mPos - wordStart, kMaxWordLength + 1));
        bool hasParameter = false;
        bool negative = false;
        std::int64_t parameter = 0;
        // A '-' counts as a sign only when a digit follows; otherwise it stays in the input and is
        // read as text.
        if (mPos < mInput.size() && mInput[mPos] == u'-' && mPos + 1 < mInput.size() &&
            isDigit(mInput[mPos + 1].unicode())) {
            negative = true;
            ++mPos;
        }
        while (mPos < mInput.size() && isDigit(mInput[mPos].unicode())) {
            hasParameter = true;
            // Clamping at each digit keeps the value within an int and the product within 64 bits:
            // "\fs99999999999" gives 2 000 000 000, which \fs then limits to 3276.
            parameter = std::min(parameter * 10 + (mInput[mPos].unicode() - u'0'), kMaxParameter);
            ++mPos;
        }
        if (mPos < mInput.size() && mInput[mPos] == u' ')
            ++mPos; // the delimiter belongs to the control word
        // The negative range ends at -2 000 000 000, which also fits an int.
        const int value = static_cast<int>(negative ? -parameter : parameter);

        if (word == QLatin1String("bin")) {
            // Binary data of that many characters follows; it is never text.
            mPos = std::min(mInput.size(), mPos + std::max(0, value));
            return;
        }
        if (mFallbackLeft > 0) {
            --mFallbackLeft; // a control word standing in for the preceding \uN
            return;
        }
        // Bytes gathered so far are decoded before the word acts, since the word may change the
        // font, code page or destination they would otherwise be read with.
        flushBytes();
        controlWord(word, hasParameter, value);
    }

    void readSymbol(char16_t c) {
        ++mPos;
        // \'hh takes exactly two hex digits; when they are not there, the position stays after the
        // quote and the characters that follow are read as text.
        if (c == u'\'') {
            int byte = -1;
            if (mPos + 1 < mInput.size()) {
                const int high = hexValue(mInput[mPos].unicode());
                const int low = hexValue(mInput[mPos + 1].unicode());
                if (high >= 0 && low >= 0) {
                    byte = high * 16 + low;
                    mPos += 2;
                }
            }
            if (mFallbackLeft > 0) {
                --mFallbackLeft;
                return;
            }
            // The byte is not decoded yet: appendByte gathers it with its neighbours so a
            // multi-byte character is decoded whole.
            if (byte >= 0)
                appendByte(static_cast<char>(byte));
            return;
        }
        if (mFallbackLeft > 0) {
            --mFallbackLeft;
            return;
        }
        flushBytes();
        switch (c) {
        case u'\\':
        case u'{':
        case u'}':
            appendCharacter(c);
            break;
        case u'~':
            appendCharacter(0x00A0);
            break;
        case u'_':
            appendCharacter(0x2011);
            break;
        // \* makes the rest of the group skipped, whatever destination word follows it.
        case u'*':
            mState.destination = Destination::Skip;
            break;
        // A backslash before a line end ends the paragraph as \par does.
        case u'\n':
        case u'\r':
            paragraphBreak();
            break;
        default:
            break; // \- optional hyphen, \| \: index marks, anything unknown
        }
    }

    void controlWord(QStringView word, bool hasParameter, int value) {
        // A word with no parameter or a non-zero one turns a toggle on: \b and \b1 set bold, \b0
        // clears it.
        const bool on = !hasParameter || value != 0;
        if (mState.destination == Destination::Skip)
            return;
        // Characters by number count in the text and in font names alike.
        if (word == QLatin1String("u")) {
            if (hasParameter) {
                const int code = value < 0 ? value + 65536 : value;
                // Codes outside 0 to 0xFFFF give U+FFFD.
                appendCharacter(code >= 0 && code <= 0xFFFF ? char16_t(code) : char16_t(0xFFFD));
                mFallbackLeft = mState.unicodeSkip;
            }
            return;
        }
        if (word == QLatin1String("uc")) {
            mState.unicodeSkip = std::clamp(value, 0, 16);
            return;
        }
        // In the font table only the entry's number, its code page from \fcharset or \cpg
        // (whichever comes later wins) and skipped sub-destinations matter; other words, such as
        // font families, are ignored.
        if (mState.destination == Destination::FontTable) {
            if (word == QLatin1String("f"))
                mFontNumber = value;
            else if (word == QLatin1String("fcharset"))
                mFontCodePage = RtfCodePage::ofCharset(value);
            else if (word == QLatin1String("cpg"))
                mFontCodePage = value;
            else if (isSkippedDestination(word))
                mState.destination = Destination::Skip;
            return;
        }
        if (mState.destination == Destination::ColorTable) {
            // Each component is clamped to 0..255; any other word in the table is ignored and does
            // not mark the entry as set.
            const int component = std::clamp(value, 0, 255);
            if (word == QLatin1String("red"))
                mRed = component;
            else if (word == QLatin1String("green"))
                mGreen = component;
            else if (word == QLatin1String("blue"))
                mBlue = component;
            else
                return;
            // An entry with at least one component becomes a color at its ';'; one with none is
            // stored as an invalid color, and charFormat gives no foreground for it.
            mColorSet = true;
            return;
        }

        RunFormat& format = mState.format;
        if (word == QLatin1String("f")) {
            format.font = value;
        } else if (word == QLatin1String("fs")) {
            // \fs0, a negative size or no parameter falls back to 24 half-points; larger sizes
            // stop at 3276.
            format.halfPoints = value > 0 ? std::min(value, 3276) : kDefaultHalfPoints;
        } else if (word == QLatin1String("b")) {
            format.bold = on;
        } else if (word == QLatin1String("i")) {
            format.italic = on;
        } else if (word == QLatin1String("ulnone")) {
            format.underline = false;
        } else if (isUnderlineWord(word)) {
            format.underline = on;
        } else if (word == QLatin1String("cf")) {
            // A negative color index becomes 0, which charFormat treats as no color.
            format.color = std::max(0, value);
        } else if (word == QLatin1String("plain")) {
            // \plain resets font, size, color and styles, but not the alignment.
            format = RunFormat();
        } else if (word == QLatin1String("pard")) {
            // \pard resets only the alignment, the one paragraph property kept.
            mState.alignment = Qt::AlignLeft;
        } else if (word == QLatin1String("ql")) {
            mState.alignment = Qt::AlignLeft;
        } else if (word == QLatin1String("qc")) {
            mState.alignment = Qt::AlignHCenter;
        } else if (word == QLatin1String("qr")) {
            mState.alignment = Qt::AlignRight;
        } else if (word == QLatin1String("qj")) {
            mState.alignment = Qt::AlignJustify;
        } else if (word == QLatin1String("par") || word == QLatin1String("sect") ||
                   word == QLatin1String("page") || word == QLatin1String("row")) {
            // \sect, \page and \row end the paragraph as \par does; outside the text destination
            // they do nothing.
            paragraphBreak();
        } else if (word == QLatin1String("deff")) {
            // The -1 font of a format is resolved through this at use, so lookups made after \deff
            // follow it.
            mDefaultFont = value;
        } else if (word == QLatin1String("ansi")) {
            mCodePage = RtfCodePage::kWindows1252;
        } else if (word == QLatin1String("ansicpg")) {
            // \ansicpg0 or a negative value keeps Windows-1252.
            mCodePage = value > 0 ? value : RtfCodePage::kWindows1252;
        } else if (word == QLatin1String("mac")) {
            mCodePage = 10000;
        } else if (word == QLatin1String("pc")) {
            mCodePage = 437;
        } else if (word == QLatin1String("pca")) {
            mCodePage = 850;
        } else if (word == QLatin1String("fonttbl")) {
            // The table's entries are read in nested groups that inherit this destination.
            mState.destination = Destination::FontTable;
            mFontName.clear();
        } else if (word == QLatin1String("colortbl")) {
            mState.destination = Destination::ColorTable;
        } else if (isSkippedDestination(word)) {
            mState.destination = Destination::Skip;
        } else if (const char16_t named = namedCharacter(word)) {
            appendCharacter(named);
        }
    }

    // --- the text --------------------------------------------------------------------------------

    void appendCharacter(char16_t c) {
        // Gathered bytes come before this character in the input, so they are decoded first.
        flushBytes();
        appendText(QStringView(&c, 1));
    }

    void appendText(QStringView text) {
        switch (mState.destination) {
        case Destination::Text: {
            // A new run starts only when the format differs from the last run's: "\b a\b0 b" gives
            // a bold run "a" and a plain run "b".
            std::vector<Run>& runs = mParagraphs.back().runs;
            if (runs.empty() || !(runs.back().format == mState.format))
                runs.push_back(Run{mState.format, QString()});
            runs.back().text += text;
            break;
        }
        case Destination::FontTable:
            // The name stops growing at kMaxFontNameLength characters; the rest of the entry's
            // text is dropped.
            mFontName += text.first(std::min(text.size(), kMaxFontNameLength - mFontName.size()));
            break;
        case Destination::ColorTable:
        case Destination::Skip:
            break;
        }
    }

    void appendByte(char byte) {
        // Color tables and skipped groups keep no bytes.
        if (mState.destination == Destination::Skip || mState.destination == Destination::ColorTable)
            return;
        const int codePage = currentCodePage();
        // Bytes of different code pages are decoded separately, each by its own.
        if (!mBytes.isEmpty() && codePage != mBytesCodePage)
            flushBytes();
        mBytesCodePage = codePage;
        mBytes += byte;
    }

    // Bytes collected from \'hh escapes become text together, so that a character of a multi-byte
    // code page is decoded whole.
    void flushBytes() {
        if (mBytes.isEmpty())
            return;
        // Decoded by the code page the bytes were gathered under, and appended to the current
        // destination.
        const QString text = RtfCodePage::decode(mBytes, mBytesCodePage);
        mBytes.clear();
        appendText(text);
    }

    int currentCodePage() const {
        if (mState.destination == Destination::Text) {
            // A font without a code page of its own, or a number not in the table, uses the
            // document's code page.
            const int font = mState.format.font == kDocumentDefaultFont ? mDefaultFont : mState.format.font;
            const auto found = mFonts.constFind(font);
            if (found != mFonts.constEnd() && found->codePage > 0)
                return found->codePage;
        } else if (mState.destination == Destination::FontTable && mFontCodePage > 0) {
            return mFontCodePage;
        }
        return mCodePage;
    }

    void tableSeparator() {
        if (mState.destination == Destination::FontTable) {
            commitFont();
        } else if (mState.destination == Destination::ColorTable) {
            // Entries are kept by position, so \cf1 names the second entry; an empty entry holds
            // its place as an invalid color.
            mColors.push_back(mColorSet ? QColor(mRed, mGreen, mBlue) : QColor());
            mRed = mGreen = mBlue = 0;
            mColorSet = false;
        }
    }

    void commitFont() {
        // Bytes of the name are decoded into it before it is read.
        flushBytes();
        const QString name = mFontName.trimmed();
        // A nameless entry is dropped, and of two entries with one number the first is kept;
        // mFontNumber is not reset, so an entry without \f takes the previous entry's number and
        // is then dropped.
        if (!name.isEmpty() && !mFonts.contains(mFontNumber))
            mFonts.insert(mFontNumber, FontEntry{name, mFontCodePage});
        mFontName.clear();
        mFontCodePage = 0;
    }

    void paragraphBreak() {
        // Breaks in the font table, the color table or skipped groups do not split the text.
        if (mState.destination != Destination::Text)
            return;
        // The paragraph takes the alignment and format in effect at its break, so a \qc anywhere
        // before its \par centers it.
        finishParagraph();
        mParagraphs.emplace_back();
    }

    void finishParagraph() {
        Paragraph& paragraph = mParagraphs.back();
        paragraph.alignment = mState.alignment;
        paragraph.endFormat = mState.format;
    }

    // --- the result ------------------------------------------------------------------------------

    QTextCharFormat charFormat(const RunFormat& format) {
        // Runs and paragraph ends with equal formatting share one built format; the font and color
        // tables no longer change by then, since apply runs after parsing.
        const auto cached = mFormats.constFind(format);
        if (cached != mFormats.constEnd())
            return *cached;
        // Half-points are rounded up to whole pixels below: 24 gives 12, 21 gives 11.
        QTextCharFormat result;
        const int fontNumber = format.font == kDocumentDefaultFont ? mDefaultFont : format.font;
        const auto font = mFonts.constFind(fontNumber);
        // A font number not in the table leaves the family unset, so the document's default font
        // shows.
        if (font != mFonts.constEnd())
            TextFontFamily::set(result, font->name, mFamilies.shown(font->name));
        // n points are n pixels in this application.
        result.setProperty(QTextFormat::FontPixelSize, (format.halfPoints + 1) / 2);
        result.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
        result.setFontItalic(format.italic);
        result.setFontUnderline(format.underline);
        // Index 0, indexes past the table and invalid entries leave the foreground unset.
        if (format.color > 0 && format.color < static_cast<int>(mColors.size()) &&
            mColors[format.color].isValid())
            result.setForeground(mColors[format.color]);
        mFormats.insert(format, result);
        return result;
    }

    // A view into the string passed to RtfReader::read, which lives until parsing and applying are
    // done.
    QStringView mInput;
    qsizetype mPos = 0;
    bool mRawBytesAreCodePage = true;
    int mFallbackLeft = 0;

    GroupState mState;
    // Its size is the current nesting depth, which parse holds to RtfReader::kMaxGroupDepth.
    std::vector<GroupState> mStack;

    // The document's code page, set by \ansi, \ansicpg, \mac, \pc or \pca.
    int mCodePage = RtfCodePage::kWindows1252;
    int mDefaultFont = 0;
    // Bytes from \'hh escapes and raw high characters waiting to be decoded together, with the
    // code page they were gathered under.
    QByteArray mBytes;
    int mBytesCodePage = RtfCodePage::kWindows1252;

    QHash<int, FontEntry> mFonts;
    FontFamilyResolver mFamilies;
    // The font table entry being read: its number, code page and name, until a ';' or '}' commits
    // it.
    int mFontNumber = 0;
    int mFontCodePage = 0;
    QString mFontName;

    std::vector<QColor> mColors;
    // The color table entry being read; mColorSet tells whether any component word was seen for
    // it.
    int mRed = 0;
    int mGreen = 0;
    int mBlue = 0;
    bool mColorSet = false;

    std::vector<Paragraph> mParagraphs;
    QHash<RunFormat, QTextCharFormat> mFormats;
};

} // namespace

// Parses first and touches the document only on success; on refusal the document keeps its content
// and mError holds the reason.
bool RtfReader::read(const QString& rtf, QTextDocument& document) {
    Parser parser(rtf);
    mError = parser.parse();
    if (!mError.isEmpty())
        return false;
    parser.apply(document);
    return true;
}

bool RtfReader::read(const QByteArray& rtf, QTextDocument& document) {
    // Each byte becomes one character from 0 to 0xFF, so the parser treats high bytes as bytes of
    // the document's code page, as it does for \'hh.
    return read(QString::fromLatin1(rtf), document);
}
