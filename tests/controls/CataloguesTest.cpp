/*
 * Checks that the XML catalogues shipped with the application load into their popups as the code
 * using them expects. Each test finds a catalogue through the main bundle and loads it into a
 * popup control. It then walks the rows by index, skipping separators, and checks each row tag
 * against ActionFactory or reads it as a number of seconds. The fixture opens the application
 * bundle and registers the action kinds before each test, and it unregisters every kind
 * afterwards, so kind lookups work only between SetUp and TearDown.
 */
#include "actions/ActionKinds.h"
#include "controls/PopUpMenuActions.h"
#include "controls/PopupLogRates.h"
#include "foundation/ZRKAppBundle.h"
#include "platform/Bundle.h"
#include "support/TestEnvironment.h"
#include "timers/ActionFactory.h"

#include <QSet>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Looks up the named resource with the xml extension in the main bundle, and gives null when
// Bundle::main() yields none, so the callers test the pointer before use.
FolderItemPtr bundleCatalogue(const QString& name) {
    const auto bundle = Bundle::main();
    return bundle ? bundle->resource(name, QStringLiteral("xml"), QString()) : nullptr;
}

} // namespace

// The catalogues the application ships, read as their popups read them, with the application's
// object and its action kinds in place so that actions can be made from the listed kinds.
class CataloguesTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        app = std::make_unique<ZRKAppBundle>();
        app->open();
        // The first test compares the catalogue with exactly this registered set, so the kinds
        // must be in place before any test body runs.
        registerActionKinds();
    }
    void TearDown() override {
        // Every registered name is removed rather than a fixed list, so kinds registered for one
        // test are not carried into the next.
        for (const QString& name : ActionFactory::kindNames())
            ActionFactory::unregisterKind(name);
        app.reset();
    }

    std::unique_ptr<ZRKAppBundle> app;
};

TEST_F(CataloguesTest, TheActionsCatalogueListsEveryKindTheFactoryMakesAndNothingElse) {
    const FolderItemPtr file = bundleCatalogue(QStringLiteral("actions"));
    ASSERT_TRUE(file && file->exists());
    PopUpMenuActions popup;
    popup.Load(file);

    // Tags seen so far: used to catch a kind listed twice, and at the end to compare with the
    // factory's names.
    QSet<QString> listed;
    for (int index = 0; index < popup.ListCount(); ++index) {
        if (popup.isSeparator(index))
            continue;
        const QString kind = popup.RowTag(index).toString();
        EXPECT_FALSE(listed.contains(kind)) << kind.toStdString() << " listed twice";
        listed.insert(kind);
        EXPECT_NE(ActionFactory::NewAction(kind), nullptr) << kind.toStdString();
        EXPECT_FALSE(popup.List(index).trimmed().isEmpty()) << kind.toStdString();
        // A row showing its raw tag as its label, such as "ActionNone", fails here.
        EXPECT_NE(popup.List(index), kind) << "a user-visible label, not the kind name";
    }
    const QStringList& kinds = ActionFactory::kindNames();
    // Set equality means the catalogue lists every registered kind and no other; duplicates would
    // be hidden by the set, which is why they are checked inside the loop.
    EXPECT_EQ(listed, QSet<QString>(kinds.begin(), kinds.end()));
    // Neither the first nor the last row may be a separator, and the first row must be the empty
    // action.
    EXPECT_FALSE(popup.isSeparator(0));
    EXPECT_FALSE(popup.isSeparator(popup.ListCount() - 1));
    EXPECT_EQ(popup.RowTag(0).toString(), QStringLiteral("ActionNone"));
    // Loading must not have raised any dialog message.
    EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(CataloguesTest, TheCombinedActionEditorsPopupLeavesOutOnlyTheCombinedAction) {
    PopUpMenuActions full;
    PopUpMenuActions comboRow;
    // With the special action hidden, the same catalogue should lose exactly one row.
    comboRow.displaySpecialAction = false;
    full.Load(bundleCatalogue(QStringLiteral("actions")));
    comboRow.Load(bundleCatalogue(QStringLiteral("actions")));

    int fullKinds = 0;
    for (int index = 0; index < full.ListCount(); ++index)
        fullKinds += full.isSeparator(index) ? 0 : 1;
    int comboKinds = 0;
    for (int index = 0; index < comboRow.ListCount(); ++index) {
        if (comboRow.isSeparator(index))
            continue;
        ++comboKinds;
        // Every kind left in the combined editor's popup must be one that the factory does not
        // call special.
        EXPECT_FALSE(ActionFactory::IsActionSpecial(comboRow.RowTag(index).toString()));
    }
    // Exactly one fewer kind than the full list, so one special kind is dropped and nothing else.
    EXPECT_EQ(comboKinds, fullKinds - 1);
}

TEST_F(CataloguesTest, TheRatesCatalogueTagsItsRowsWithSecondsFromAnHourToAWeek) {
    const FolderItemPtr file = bundleCatalogue(QStringLiteral("maillogrates"));
    ASSERT_TRUE(file && file->exists());
    PopupLogRates popup;
    popup.open();
    popup.Load(file);

    // Guards against an empty popup passing the loop below without checking anything.
    ASSERT_GT(popup.ListCount(), 0);
    for (int index = 0; index < popup.ListCount(); ++index) {
        bool isNumber = false;
        // Each tag must parse as a whole number of seconds above zero; a tag such as "hourly" or
        // "0" fails.
        const int seconds = popup.RowTag(index).toString().toInt(&isNumber);
        EXPECT_TRUE(isNumber && seconds > 0) << popup.List(index).toStdString();
    }
    // Selecting by the tag's seconds: 3600 = 60 × 60 is an hour, 86400 = 24 × 3600 a day, 604800 =
    // 7 × 86400 a week.
    popup.SelectItem(Variant(3600));
    EXPECT_EQ(popup.Text(), QStringLiteral("Every hour"));
    popup.SelectItem(Variant(86400));
    EXPECT_EQ(popup.Text(), QStringLiteral("Every day"));
    popup.SelectItem(Variant(604800));
    EXPECT_EQ(popup.Text(), QStringLiteral("Every week"));
}
