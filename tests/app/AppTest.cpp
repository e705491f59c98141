#include "app/App.h"
#include "platform/ApplicationId.h"
#include "platform/RuntimeException.h"
#include "platform/UnhandledExceptionHandler.h"
#include "platform/UserFolder.h"
#include "support/TestEnvironment.h"
#include "timers/ActionFactory.h"

#include <gtest/gtest.h>

namespace {
// A quitting kind of the test's own, standing in for log out, restart, shut down and quit.
class QuittingAction : public Action {
public:
    using Action::Constructor;
    void Constructor() override {
        Action::Constructor();
        Parameter(QStringLiteral("NAME"), QStringLiteral("ActionShutDown"));
    }
    bool IsValid() override { return true; }
    void Execute() override { quitSilentlyWhenRun = App::current()->gQuitSilently; }
    static inline bool quitSilentlyWhenRun = false;
};
} // namespace

class AppTest : public DialogFixture {
protected:
    void TearDown() override {
        for (const QString& name : ActionFactory::kindNames())
            ActionFactory::unregisterKind(name);
        ActionFactory::setQuitSilentlyHandler(nullptr);
        UnhandledExceptionHandler::setCurrent(nullptr);
    }
};

TEST_F(AppTest, AQuittingActionRunsWithQuitSilentlySet) {
    App app;
    app.open();
    ASSERT_TRUE(ActionFactory::registerKind<QuittingAction>(QStringLiteral("ActionShutDown"),
                                                            ActionFactory::RequiresQuit));
    const ActionPtr action = ActionFactory::NewAction(QStringLiteral("ActionShutDown"));
    ASSERT_TRUE(action);
    EXPECT_FALSE(app.gQuitSilently);
    ActionFactory::ActionExecute(action);
    EXPECT_TRUE(QuittingAction::quitSilentlyWhenRun);
    EXPECT_TRUE(app.gQuitSilently);
}

TEST_F(AppTest, AnExceptionAtTheEventLoopIsShownAndTheApplicationGoesOn) {
    App app;
    app.open();
    RunGuarded([] { throw RuntimeException(QStringLiteral("The disk is full"), -34); });
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(dialogs().messages[0].message, "An error of type -34 has occurred");
    // The dialog explains the number; the message goes to the system log.
    EXPECT_EQ(dialogs().messages[0].explanation, "Unknown Error");
    EXPECT_EQ(dialogs().messages[0].icon, DialogService::Stop);
    EXPECT_EQ(UnhandledExceptionHandler::logLine(-34, "The disk is full"),
              "Tarvex Timer: Code=-34;Message=The disk is full");
}

// A launch from the desktop menu has no terminal: when the running instance does not take its
// documents, the user learns it from a box, not from standard error.
TEST_F(AppTest, ALaunchThatTheRunningInstanceDoesNotAnswerSaysSoInABox) {
    App::reportUnansweredLaunch();
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(dialogs().messages[0].message, "Tarvex Timer is running but did not answer.");
    EXPECT_TRUE(dialogs().messages[0].explanation.contains("try again"));
    EXPECT_EQ(dialogs().messages[0].icon, DialogService::Stop);
}

TEST_F(AppTest, VersionNumbersComeFromTheBuild) {
    App app;
    EXPECT_GE(app.majorVersion(), 1);
    EXPECT_GE(app.nonReleaseVersion(), 0);
    EXPECT_EQ(App::current(), &app);
}

TEST_F(AppTest, OpenReadsThePreferencesAndCloseWritesThem) {
    const FolderItemPtr file = UserFolder::preferences()->child(ApplicationId() + ".plist");
    file->remove();
    {
        App app;
        app.open();
        ASSERT_TRUE(app.gAppPref);
        EXPECT_TRUE(app.gAppPref->isValid());
        EXPECT_TRUE(app.gAppPref->isFirstLaunch());
        // Reading never writes: the file comes with the quit.
        EXPECT_FALSE(file->exists());
        // Every action kind can be made once the application is open.
        for (const QString& name : ActionFactory::kindNames())
            EXPECT_TRUE(ActionFactory::isKindAvailable(name)) << name.toStdString();
        app.close();
    }
    EXPECT_TRUE(file->exists());
    App again;
    again.open();
    EXPECT_FALSE(again.gAppPref->isFirstLaunch());
    again.close();
    file->remove();
}
