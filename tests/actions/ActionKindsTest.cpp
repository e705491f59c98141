#include "actions/ActionKinds.h"
#include "foundation/FoundationFixture.h"
#include "timers/ActionFactory.h"

#include <gtest/gtest.h>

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
        EXPECT_NE(copy, action);
        EXPECT_EQ(copy->Parameter(QStringLiteral("NAME")).toString(), name);
    }
}

TEST_F(ActionKindsTest, OnlyLogOutRestartShutDownAndQuittingThisApplicationRequireQuitting) {
    registerActionKinds();
    const QStringList quitting{"ActionLogOut", "ActionRestart", "ActionShutDown", "ActionQuitTimer"};
    for (const QString& name : ActionFactory::kindNames()) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(ActionFactory::IsActionRequiringQuit(ActionFactory::NewAction(name)),
                  quitting.contains(name));
    }
}
