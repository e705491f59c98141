/*
 * Tests the Locales lookups, each a static function that translates a key through the bundle
 * strings table of its own name and gives the key back when that table lacks it. kForms pairs each
 * function with its table, so one loop can compare every form against the application's own
 * lookup. A fixture with an opened bundle serves the lookups, and a second fixture without an
 * application shows each form throwing instead.
 */
#include "foundation/Locales.h"

#include "FoundationFixture.h"
#include "platform/RuntimeException.h"

namespace {
// Ties a lookup function to the table it is expected to read, with a name for test traces.
struct Form {
    const char* name;
    QString (*lookUp)(const QString&);
    const char* table;
};

const Form kForms[] = {
    {"localizedString", &Locales::localizedString, "localizable"},
    {"localizedAction", &Locales::localizedAction, "actions"},
    {"localizedTarvexString", &Locales::localizedTarvexString, "tarvex"},
    {"localizedTimerString", &Locales::localizedTimerString, "timerframework"},
    {"localizedActionFrameworkString", &Locales::localizedActionFrameworkString, "actionframework"},
};
} // namespace

class LocalesTest : public FoundationFixture {};

TEST_F(LocalesTest, EachFormIsTheLookupInItsTable) {
    // Keys that some tables have and others lack, and a key no table has.
    const QString keys[] = {QStringLiteral("OK"), QStringLiteral("kMessageNoNetwork"),
                            QStringLiteral("language"), QStringLiteral("No table has this key")};
    for (const Form& form : kForms) {
        for (const QString& key : keys) {
            SCOPED_TRACE(std::string(form.name) + " " + key.toStdString());
            // Each form must answer exactly what the bundle lookup answers for the same table and
            // key with an empty default.
            EXPECT_EQ(form.lookUp(key),
                      app->getCFBundleLocalizedString(QLatin1String(form.table), key, QString()));
        }
    }
}

TEST_F(LocalesTest, TranslatesFromItsOwnTableOnly) {
    EXPECT_EQ(Locales::localizedTarvexString(QStringLiteral("kMessageNoNetwork")),
              QStringLiteral("No network connection"));
    // The other tables don't hold that key: the key itself comes back.
    EXPECT_EQ(Locales::localizedAction(QStringLiteral("kMessageNoNetwork")),
              QStringLiteral("kMessageNoNetwork"));
    EXPECT_EQ(Locales::localizedString(QStringLiteral("kMessageNoNetwork")),
              QStringLiteral("kMessageNoNetwork"));
    EXPECT_EQ(Locales::localizedAction(QStringLiteral("Cancel")), QStringLiteral("Cancel"));
}

TEST_F(LocalesTest, MissingKeyGivesTheKey) {
    for (const Form& form : kForms) {
        SCOPED_TRACE(form.name);
        // The ^0 placeholder comes back as it stands, not filled in.
        EXPECT_EQ(form.lookUp(QStringLiteral("Missing ^0 key")), QStringLiteral("Missing ^0 key"));
    }
}

class LocalesWithoutApplicationTest : public DialogFixture {};

TEST_F(LocalesWithoutApplicationTest, EachFormRaisesNilObjectException) {
    // DialogFixture opens no application, so the lookups have no current one to read from.
    ASSERT_EQ(Application::current(), nullptr);
    for (const Form& form : kForms) {
        SCOPED_TRACE(form.name);
        EXPECT_THROW(form.lookUp(QStringLiteral("OK")), NilObjectException);
    }
}
