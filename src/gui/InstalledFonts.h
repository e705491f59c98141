#pragma once

#include <QStringList>
#include <memory>

// The fonts installed on this computer, in the order the font menu lists them: Qt's font families.
// Tests install their own list (FixedInstalledFonts), so that nothing depends on the machine's fonts.
class InstalledFonts {
public:
    virtual ~InstalledFonts() = default;

    virtual QStringList families() const;

    // The list in use; the system's own unless another was installed.
    static const InstalledFonts& current();
    // Installs a list; nullptr goes back to the system's own.
    static void setCurrent(std::shared_ptr<const InstalledFonts> fonts);
};
