#include "gui/InstalledFonts.h"

#include "platform/InstalledService.h"

#include <QFontDatabase>

namespace {
using Installed = InstalledService<const InstalledFonts, InstalledFonts>;
} // namespace

QStringList InstalledFonts::families() const {
    return QFontDatabase::families();
}

const InstalledFonts& InstalledFonts::current() {
    return Installed::get();
}

void InstalledFonts::setCurrent(std::shared_ptr<const InstalledFonts> fonts) {
    Installed::set(std::move(fonts));
}
