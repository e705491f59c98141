/*
 * Answers the families from Qt's font database by default, and keeps the list in use in an
 * InstalledService slot that current reads and setCurrent replaces.
 */
#include "gui/InstalledFonts.h"

#include "platform/InstalledService.h"

#include <QFontDatabase>

QStringList InstalledFonts::families() const {
    return QFontDatabase::families();
}

const InstalledFonts& InstalledFonts::current() {
    return InstalledService<const InstalledFonts, InstalledFonts>::get();
}

void InstalledFonts::setCurrent(std::shared_ptr<const InstalledFonts> fonts) {
    InstalledService<const InstalledFonts, InstalledFonts>::set(std::move(fonts));
}
