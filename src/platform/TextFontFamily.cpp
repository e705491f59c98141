/*
 * Stores the family a run names in a string property of its own, apart from the family the run is
 * shown in.
 */
#include "platform/TextFontFamily.h"

#include <QTextCharFormat>

QString TextFontFamily::named(const QTextCharFormat& format) {
    if (format.hasProperty(kNamedFamilyProperty))
        return format.stringProperty(kNamedFamilyProperty);
    const QStringList families = format.fontFamilies().toStringList();
    return families.isEmpty() ? QString() : families.constFirst();
}

void TextFontFamily::set(QTextCharFormat& format, const QString& name, const QString& shown) {
    if (shown.isEmpty())
        format.clearProperty(QTextFormat::FontFamilies);
    else
        format.setFontFamilies({shown});
    format.setProperty(kNamedFamilyProperty, name);
}
