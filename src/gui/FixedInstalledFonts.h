#pragma once

#include "gui/InstalledFonts.h"

// A font list that answers what it is told (tests).
class FixedInstalledFonts final : public InstalledFonts {
public:
    explicit FixedInstalledFonts(QStringList families) : mFamilies(std::move(families)) {}
    QStringList families() const override { return mFamilies; }

private:
    QStringList mFamilies;
};
