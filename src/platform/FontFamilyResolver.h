#pragma once

#include <QHash>
#include <QString>

// Chooses, once for each font family a styled text names, the family the text is shown in.
//
// Matching a family that is not installed is the platform's costliest font work: fontconfig sorts
// every installed font against it, and the result is cached per name. A text naming thousands of
// such families (a damaged or hostile log) would have all of them matched before it could be shown.
// So names are settled here, from the installed families read once:
//  - an installed family is shown in it, spelt as the font database spells it (names are matched
//    without regard to case, as the platform does), so that all spellings share one font;
//  - the first kMaxSubstitutedNames names installed nowhere are shown by that name, so that the
//    platform puts in its usual stand-in (a metric-compatible font for Helvetica, Times, Courier …);
//  - any further such name is shown in the text's default font.
class FontFamilyResolver {
public:
    // Far more fonts than a real document names that are missing on the computer reading it.
    static constexpr int kMaxSubstitutedNames = 32;

    // The family a run naming `name` is shown in; "" for the text's default font.
    QString shown(const QString& name);

private:
    void readInstalled();

    bool mInstalledRead = false;
    bool mHasDatabase = false;
    QHash<QString, QString> mInstalled; // case-folded name → the font database's spelling
    QHash<QString, QString> mShown;     // case-folded name → the family shown
    int mSubstituted = 0;
};
