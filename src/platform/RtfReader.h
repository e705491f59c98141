#pragma once

#include "platform/NestingLimit.h"

#include <QByteArray>
#include <QString>

class QTextDocument;

// Reads RTF into a styled text: fonts, sizes (n points become a pixel size of n, as the application
// treats points), bold, italic, underline, text colours, paragraphs with their alignment, tabs, line
// breaks and every character the RTF names (\uN with its stand-in skipped, \'hh in the document's
// or the font's code page). What it does not show (style sheets, document information, pictures,
// headers and footers, anything marked \*) is skipped. It reads what RtfWriter writes back to the
// same text and styles, and what common word processors write.
//
// The reader takes time and memory in proportion to the input. Input whose groups nest deeper than
// kMaxGroupDepth is refused; input that ends early or closes too many groups is read as far as it
// goes.
class RtfReader {
public:
    // Far deeper than any writer nests groups (word processors stay below 20).
    static constexpr int kMaxGroupDepth = kMaximumNestingDepth;

    // Replaces the document's text and styles with the RTF's. Returns false, leaving the document
    // as it was, when the text is not RTF or nests too deeply; errorString() says why.
    bool read(const QString& rtf, QTextDocument& document);
    // RTF as the bytes of a file.
    bool read(const QByteArray& rtf, QTextDocument& document);

    // Why the last read failed; "" after a read that succeeded.
    const QString& errorString() const { return mError; }

private:
    QString mError;
};
