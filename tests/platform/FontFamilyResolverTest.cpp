/*
 * Tests for FontFamilyResolver::shown, which gives the family name to display. An installed family
 * in any letter case comes back as QFontDatabase spells it. A missing one keeps its own name until
 * kMaxSubstitutedNames distinct missing names have been seen, and later ones come back empty.
 * Names are matched case-insensitively and settled once, so a repeat takes no new place.
 */
#include "platform/FontFamilyResolver.h"

#include <QFontDatabase>
#include <QString>
#include <gtest/gtest.h>

namespace {

// Gives the first family the database lists, or empty when none is installed; the tests treat
// empty as a failure.
QString resolverInstalledFamily() {
    const QStringList families = QFontDatabase::families();
    return families.isEmpty() ? QString() : families.constFirst();
}

QString resolverMissingFamily(int number) {
    return QStringLiteral("Missing Font %1").arg(number);
}

TEST(FontFamilyResolverTest, InstalledFamilyInAnySpellingIsShownAsTheDatabaseSpellsIt) {
    const QString installed = resolverInstalledFamily();
    ASSERT_FALSE(installed.isEmpty()) << "the tests need one installed font";
    FontFamilyResolver resolver;
    for (const QString& spelling : {installed, installed.toLower(), installed.toUpper()})
        EXPECT_EQ(resolver.shown(spelling), installed) << spelling.toStdString();
}

TEST(FontFamilyResolverTest, MissingFamiliesKeepTheirNameUpToTheLimitThenShowTheDefault) {
    FontFamilyResolver resolver;
    for (int i = 0; i < FontFamilyResolver::kMaxSubstitutedNames; ++i)
        EXPECT_EQ(resolver.shown(resolverMissingFamily(i)), resolverMissingFamily(i));
    // Names 0 to kMaxSubstitutedNames - 1 fill the limit, so the name numbered
    // kMaxSubstitutedNames is the first to show empty.
    EXPECT_EQ(resolver.shown(resolverMissingFamily(FontFamilyResolver::kMaxSubstitutedNames)), QString());
    EXPECT_EQ(resolver.shown(resolverMissingFamily(FontFamilyResolver::kMaxSubstitutedNames + 1)), QString());

    // Each name is settled once: asked again, in any spelling, it answers as the first time.
    EXPECT_EQ(resolver.shown(resolverMissingFamily(0)), resolverMissingFamily(0));
    EXPECT_EQ(resolver.shown(resolverMissingFamily(0).toUpper()), resolverMissingFamily(0));
    EXPECT_EQ(resolver.shown(resolverMissingFamily(FontFamilyResolver::kMaxSubstitutedNames)), QString());

    // Installed families count for nothing and are shown whatever came before.
    const QString installed = resolverInstalledFamily();
    ASSERT_FALSE(installed.isEmpty());
    EXPECT_EQ(resolver.shown(installed.toLower()), installed);
}

TEST(FontFamilyResolverTest, SpellingsOfOneMissingNameAreOneName) {
    FontFamilyResolver resolver;
    EXPECT_EQ(resolver.shown("Gone Sans"), "Gone Sans");
    // Every spelling of "Gone Sans" answers with its first spelling and takes only one place.
    for (int i = 0; i < FontFamilyResolver::kMaxSubstitutedNames * 2; ++i)
        EXPECT_EQ(resolver.shown(i % 2 ? "GONE SANS" : "gone sans"), "Gone Sans");
    // The spellings took one place of the limit: the others are all there.
    for (int i = 1; i < FontFamilyResolver::kMaxSubstitutedNames; ++i)
        EXPECT_EQ(resolver.shown(resolverMissingFamily(i)), resolverMissingFamily(i));
    // Gone Sans and names 1 to kMaxSubstitutedNames - 1 fill the limit, so name 0 comes too late
    // and shows empty.
    EXPECT_EQ(resolver.shown(resolverMissingFamily(0)), QString());
}

TEST(FontFamilyResolverTest, NoNameIsTheDefault) {
    FontFamilyResolver resolver;
    EXPECT_EQ(resolver.shown(QString()), QString());
}

} // namespace
