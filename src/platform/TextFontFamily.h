#pragma once

#include <QString>
#include <QTextFormat>

class QTextCharFormat;

// The font family a styled text names for a run, kept beside the family the run is shown in. A text
// may name a font installed nowhere: it is shown in a stand-in (see FontFamilyResolver), yet the
// name stays the text's own, so that what is written back is what was read.
class TextFontFamily {
public:
    // Where the name is kept in a character format, as one string. A document files its formats by
    // a hash of their properties, and it hashes a list of families by its type alone: formats that
    // differ only in their family would all share one hash, and each new one would be compared with
    // every earlier one. This property tells them apart.
    static constexpr int kNamedFamilyProperty = QTextFormat::UserProperty + 1;

    // The family the run names: the text's own name where one is kept, else the first family the
    // run is shown in; "" where it names none (the text's default font).
    static QString named(const QTextCharFormat& format);

    // The run names `name` and is shown in `shown` ("" for the text's default font).
    static void set(QTextCharFormat& format, const QString& name, const QString& shown);
};
