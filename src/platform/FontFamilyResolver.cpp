/*
 * Settles each named family once: a lookup of the case-folded name in the cache, else among the
 * installed families read on first need, else a limited count of names passed through as given.
 * Every answer is cached.
 */
#include "platform/FontFamilyResolver.h"

#include <QFontDatabase>
#include <QGuiApplication>

QString FontFamilyResolver::shown(const QString& name) {
    if (name.isEmpty())
        return {};
    const QString key = name.toCaseFolded();
    const auto known = mShown.constFind(key);
    if (known != mShown.constEnd())
        return *known;
    readInstalled();
    // Not cached: without a font database every name comes back as given.
    if (!mHasDatabase)
        return name;
    QString family;
    if (const auto installed = mInstalled.constFind(key); installed != mInstalled.constEnd())
        family = *installed;
    else if (mSubstituted < kMaxSubstitutedNames) {
        ++mSubstituted;
        family = name;
    }
    // "" is cached too, so a name over the limit stays in the default font, and each unknown name
    // is counted once: "Foo" then "FOO" take one place.
    mShown.insert(key, family);
    return family;
}

void FontFamilyResolver::readInstalled() {
    if (mInstalledRead)
        return;
    mInstalledRead = true;
    // Without a GUI application there is no font database, and nothing is shown: names stay.
    mHasDatabase = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (!mHasDatabase)
        return;
    const QStringList families = QFontDatabase::families();
    for (const QString& family : families)
        mInstalled.insert(family.toCaseFolded(), family);
}
