/*
 * Registers every action kind and walks ActionFactory::kindNames to check three things: each kind
 * can be made and copied, exactly four kinds require quitting, and each kind that is invalid when
 * new reports a failure starting with its menu name. menuNames reads those names from the bundle's
 * actions.xml. TearDown unregisters every kind so no registration outlives a test.
 */
#include "actions/ActionKinds.h"
#include "foundation/FoundationFixture.h"
#include "timers/ActionFactory.h"

#include "platform/Bundle.h"
#include "platform/FolderItem.h"
#include "timers/ActionFailureReceiver.h"

#include <QFile>
#include <QMap>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {
// Each kind's name as the action menu lists it, from the bundle's catalogue.
QMap<QString, QString> menuNames() {
    // An unreadable catalogue gives an empty map, so the ASSERT on "Play Sound File" fails first.
    // Each Label goes under the value of the latest Item before it; a Label before any Item goes
    // under an empty key.
    QMap<QString, QString> names;
    QFile file(Bundle::main()->resourcesFolder()->absolutePath() + QStringLiteral("/actions.xml"));
    if (!file.open(QIODevice::ReadOnly))
        return names;
    QXmlStreamReader reader(&file);
    QString kind;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        if (reader.name() == QLatin1String("Item"))
            kind = reader.attributes().value(QLatin1String("value")).toString();
        else if (reader.name() == QLatin1String("Label"))
            names.insert(kind, reader.readElementText());
    }
    return names;
}
} // namespace

class ActionKindsTest : public FoundationFixture {
protected:
    void TearDown() override {
        for (const QString& name : ActionFactory::kindNames())
            ActionFactory::unregisterKind(name);
        FoundationFixture::TearDown();
    }
};

TEST_F(ActionKindsTest, EveryKindOfTheTableCanBeMadeByItsNameAndCopied) {
    registerActionKinds();
    for (const QString& name : ActionFactory::kindNames()) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(ActionFactory::isKindAvailable(name));
        const ActionPtr action = ActionFactory::NewAction(name);
        ASSERT_TRUE(action);
        EXPECT_EQ(action->Parameter(QStringLiteral("NAME")).toString(), name);
        const ActionPtr copy = ActionFactory::NewActionCopy(action);
        ASSERT_TRUE(copy);
        // The copy is a separate object but keeps the kind's NAME.
        EXPECT_NE(copy, action);
        EXPECT_EQ(copy->Parameter(QStringLiteral("NAME")).toString(), name);
    }
}

TEST_F(ActionKindsTest, OnlyLogOutRestartShutDownAndQuittingThisApplicationRequireQuitting) {
    registerActionKinds();
    const QStringList quitting{"ActionLogOut", "ActionRestart", "ActionShutDown", "ActionQuitTimer"};
    for (const QString& name : ActionFactory::kindNames()) {
        SCOPED_TRACE(name.toStdString());
        // For a fresh action of every kind, the answer is true exactly for the four listed names.
        EXPECT_EQ(ActionFactory::IsActionRequiringQuit(ActionFactory::NewAction(name)),
                  quitting.contains(name));
    }
}

// An action that is not set up, run as a timer runs it, says which it is (by the menu's name) and
// what it lacks; the kinds a user meets unset when new are among them.
TEST_F(ActionKindsTest, AKindNotSetUpSaysItsMenuNameAndWhatIsMissing) {
    registerActionKinds();
    const QMap<QString, QString> names = menuNames();
    // Confirms that the catalogue was found and read before the name checks depend on it.
    ASSERT_EQ(names.value("PlaySound"), "Play Sound File");
    QStringList notSetUp;
    for (const QString& name : ActionFactory::kindNames()) {
        SCOPED_TRACE(name.toStdString());
        const ActionPtr action = ActionFactory::NewAction(name);
        if (action->IsValid())
            continue;
        notSetUp << name;
        QStringList told;
        // Each failure message goes into told; one ActionExecute must deliver exactly one message.
        const auto receiver =
            ActionFailureReceiver::make([&told](const QString& message) { told << message; });
        action->routeFailuresTo(receiver);
        ActionFactory::ActionExecute(action);
        ASSERT_EQ(told.size(), 1);
        const QString start = names.value(name) + " is not set up: ";
        EXPECT_TRUE(told.first().startsWith(start)) << told.first().toStdString();
        // More than five characters after the prefix, so a reason follows it.
        EXPECT_GT(told.first().size(), start.size() + 5) << "what is missing follows";
    }
    // These four kinds must be among those that are invalid when new.
    for (const char* kind : {"PlaySound", "ActionLaunchDocument", "ActionPing", "CombinedAction"})
        EXPECT_TRUE(notSetUp.contains(kind)) << kind;
}
