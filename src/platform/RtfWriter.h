#pragma once

#include <QString>

class QTextDocument;

// Writes a styled text as RTF: a font table, a colour table and, per paragraph, its alignment and
// the runs of text with their font, size, bold, italic, underline and colour. The result is 7-bit
// text; characters outside ASCII are written as Unicode escapes with a Windows-1252 stand-in (or "?")
// for readers that do not know them. RtfReader reads it back to the same text and styles.
//
// Sizes: the application gives font sizes in pixels (one pixel per point), so a pixel size of n is
// written as n points (\fs with 2n half-points); a size given in points is written unchanged.
class RtfWriter {
public:
    static QString write(const QTextDocument& document);
};
