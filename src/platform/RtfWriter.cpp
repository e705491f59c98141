/*
 * Turns a QTextDocument into an RTF string in two passes of a Writer: the body is built first,
 * block by block and fragment by fragment, registering each font family and colour it uses, and
 * then the header with the font and colour tables is put in front of it. Repeated fonts and
 * colours reuse one entry through index lists and hashes. The current RunState lets each run emit
 * only the control words that changed since the previous run. RtfWriter::write makes a fresh
 * Writer for each call, so no tables or state carry over.
 */
#include "platform/RtfWriter.h"

#include "platform/RtfCodePage.h"
#include "platform/TextFontFamily.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <cmath>

namespace {

// The character state as written: the RTF defaults until a run changes them.
struct RunState {
    // Index into mFonts; 0 is the default family, which the constructor registers first.
    int font = 0;
    // 24 half-points is 12 points, the size RTF assumes after \plain.
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int color = 0; // 0: the reader's automatic (default) colour

    // Lets writeState compare whole states and skip a run that changes nothing.
    friend bool operator==(const RunState&, const RunState&) = default;
};

class Writer {
public:
    explicit Writer(const QTextDocument& document) : mDocument(document) {
        const QFont defaultFont = document.defaultFont();
        mDefaultFamily = defaultFont.family();
        mDefaultHalfPoints = halfPointsOf(defaultFont);
        // Registering here, before the body, makes sure the default family gets index 0, which
        // \deff0 in the header names.
        fontIndex(mDefaultFamily); // \f0, the document's default font
    }

    QString write() {
        // The body first: it decides which fonts and colours the tables hold.
        QString body;
        // Only a capacity hint: the text plus a quarter for control words, plus 64.
        body.reserve(mDocument.characterCount() + mDocument.characterCount() / 4 + 64);
        bool firstBlock = true;
        for (QTextBlock block = mDocument.begin(); block.isValid(); block = block.next()) {
            // \par separates blocks rather than ending each one, so N blocks give N-1 \par and no
            // empty paragraph at the end.
            if (!firstBlock)
                body += QLatin1String("\\par\n");
            firstBlock = false;
            writeAlignment(body, block.blockFormat().alignment());
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (!fragment.isValid())
                    continue;
                // Each fragment is one run with a single char format; writeState adds nothing when
                // the run matches the previous one.
                writeState(body, stateOf(fragment.charFormat()));
                writeText(body, fragment.text());
            }
        }

        QString rtf;
        rtf.reserve(body.size() + 256);
        rtf += QLatin1String("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl");
        for (int i = 0; i < mFonts.size(); ++i) {
            rtf += QStringLiteral("{\\f%1\\fnil\\fcharset0 ").arg(i);
            writeFontName(rtf, mFonts.at(i));
            rtf += QLatin1String(";}");
        }
        // The leading ";" is the empty entry 0, the automatic colour, so mColors[i] is written as
        // \cf(i+1).
        rtf += QLatin1String("}\n{\\colortbl;");
        for (const QColor& color : mColors)
            rtf += QStringLiteral("\\red%1\\green%2\\blue%3;")
                       .arg(color.red())
                       .arg(color.green())
                       .arg(color.blue());
        // \plain resets the character formatting to the defaults that mState starts with, so the
        // first run's differences are measured against what the reader actually has.
        rtf += QLatin1String("}\n\\pard\\plain ");
        rtf += body;
        rtf += QLatin1String("}");
        return rtf;
    }

private:
    // A pixel size of n becomes 2n half-points (n points): 16 px gives 32, a point size of 10.5
    // gives 21, and neither set gives 24.
    static int halfPointsOf(const QFont& font) {
        if (font.pixelSize() > 0)
            return font.pixelSize() * 2;
        if (font.pointSizeF() > 0)
            return static_cast<int>(std::lround(font.pointSizeF() * 2));
        return 24;
    }

    int fontIndex(const QString& family) {
        const auto found = mFontIndex.constFind(family);
        if (found != mFontIndex.constEnd())
            return *found;
        const int index = static_cast<int>(mFonts.size());
        mFonts.append(family);
        mFontIndex.insert(family, index);
        return index;
    }

    int colorIndex(const QColor& color) {
        // Alpha is masked off, so colours that differ only in alpha share one entry, and the first
        // QColor stored is the one written.
        const QRgb rgb = color.rgb() & 0xFFFFFF;
        const auto found = mColorIndex.constFind(rgb);
        if (found != mColorIndex.constEnd())
            return *found;
        mColors.append(color);
        // Taken after the append, this is the colour's 1-based position: the first colour gets 1.
        const int index = static_cast<int>(mColors.size()); // entry 0 is the automatic colour
        mColorIndex.insert(rgb, index);
        return index;
    }

    RunState stateOf(const QTextCharFormat& format) {
        RunState state;
        // The name the text gives, which a family installed nowhere keeps though shown in another.
        const QString family = TextFontFamily::named(format);
        // An empty name falls back to the document's default family and so shares index 0.
        state.font = fontIndex(family.isEmpty() ? mDefaultFamily : family);
        // Same order as halfPointsOf: pixel size first, then point size, then the document
        // default.
        if (format.hasProperty(QTextFormat::FontPixelSize) &&
            format.intProperty(QTextFormat::FontPixelSize) > 0)
            state.halfPoints = format.intProperty(QTextFormat::FontPixelSize) * 2;
        else if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0)
            state.halfPoints = static_cast<int>(std::lround(format.fontPointSize() * 2));
        else
            state.halfPoints = mDefaultHalfPoints;
        // Only weights above Medium count as bold, so DemiBold writes \b and Medium does not.
        state.bold = format.fontWeight() > QFont::Medium;
        state.italic = format.fontItalic();
        state.underline = format.fontUnderline();
        // Without an explicit foreground brush the colour stays 0, and the reader shows its
        // automatic colour.
        if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
            state.color = colorIndex(format.foreground().color());
        return state;
    }

    void writeState(QString& out, const RunState& state) {
        if (state == mState)
            return;
        if (state.font != mState.font)
            out += QStringLiteral("\\f%1").arg(state.font);
        if (state.halfPoints != mState.halfPoints)
            out += QStringLiteral("\\fs%1").arg(state.halfPoints);
        if (state.bold != mState.bold)
            out += state.bold ? QLatin1String("\\b") : QLatin1String("\\b0");
        if (state.italic != mState.italic)
            out += state.italic ? QLatin1String("\\i") : QLatin1String("\\i0");
        if (state.underline != mState.underline)
            out += state.underline ? QLatin1String("\\ul") : QLatin1String("\\ulnone");
        if (state.color != mState.color)
            out += QStringLiteral("\\cf%1").arg(state.color);
        // The space ends the last control word, so text that begins with a letter or digit is not
        // read into it: "\b" followed by "1" would otherwise become "\b1".
        out += QLatin1Char(' ');
        mState = state;
    }

    static void writeAlignment(QString& out, Qt::Alignment alignment) {
        out += QLatin1String("\\pard");
        const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
        // Centre is tested before justify and right; left, or no horizontal flag at all, gives
        // \ql.
        if (horizontal & Qt::AlignHCenter)
            out += QLatin1String("\\qc");
        else if (horizontal & Qt::AlignJustify)
            out += QLatin1String("\\qj");
        else if (horizontal & (Qt::AlignRight))
            out += QLatin1String("\\qr");
        else
            out += QLatin1String("\\ql");
        out += QLatin1Char(' ');
    }

    // A ";" as it stands ends a font table entry: one in the name is written as its byte.
    static void writeFontName(QString& out, const QString& name) {
        const QStringList pieces = name.split(QLatin1Char(';'));
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            if (i > 0)
                out += QLatin1String("\\'3b");
            writeText(out, pieces.at(i));
        }
    }

    static void writeText(QString& out, const QString& text) {
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            switch (u) {
            case u'\\':
            case u'{':
            case u'}':
                // A backslash before these makes the reader take them as literal text.
                out += QLatin1Char('\\');
                out += c;
                break;
            case u'\t':
                out += QLatin1String("\\tab ");
                break;
            case QChar::LineSeparator:
            case u'\n':
                out += QLatin1String("\\line ");
                break;
            case QChar::ObjectReplacementCharacter:
                break; // embedded objects are not part of the styled text
            default:
                // Printable ASCII is copied as is, and every other character becomes an escape, so
                // the output stays 7-bit.
                if (u >= 0x20 && u < 0x80) {
                    out += c;
                } else if (u < 0x20) {
                    // Other control characters have no meaning in the text.
                } else {
                    out += QStringLiteral("\\u%1").arg(static_cast<qint16>(u));
                    const int byte = RtfCodePage::windows1252Byte(u);
                    if (byte >= 0) {
                        static const char hex[] = "0123456789abcdef";
                        out += QLatin1String("\\'");
                        out += QLatin1Char(hex[byte >> 4]);
                        out += QLatin1Char(hex[byte & 0xF]);
                    } else {
                        out += QLatin1Char('?');
                    }
                }
            }
        }
    }

    const QTextDocument& mDocument;
    QString mDefaultFamily;
    int mDefaultHalfPoints = 24;
    QList<QString> mFonts;
    QHash<QString, int> mFontIndex;
    QList<QColor> mColors;
    QHash<QRgb, int> mColorIndex;
    // The last state written; it starts at the RTF defaults that match \plain.
    RunState mState;
};

} // namespace

QString RtfWriter::write(const QTextDocument& document) {
    return Writer(document).write();
}
