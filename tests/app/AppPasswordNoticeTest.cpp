// The protected changes of the program's own timer window when nobody can ask for the
// administrator's password: the user is told so once, and nothing changes.
#include "AppRealWindowFixture.h"
#include "gui/CheckBox.h"
#include "timers/TimerServiceInterface.h"

#include <QTest>
#include <gtest/gtest.h>

using AppPasswordNoticeTest = AppRealWindowFixture;

TEST_F(AppPasswordNoticeTest, PreventChangesThatNobodyCanAuthorizeSaysSoAndLocksNothing) {
    auto* prevent = window->findChild<CheckBox*>(QStringLiteral("CheckLockTimers"));
    ASSERT_NE(prevent, nullptr);
    dialogs().clear();
    authorization->answer = AuthorizationService::kCannotAsk;
    QTest::mouseClick(prevent, Qt::LeftButton, {}, QPoint(8, prevent->height() / 2));
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(dialogs().messages[0].message,
              "The administrator's password cannot be asked on this computer.");
    EXPECT_FALSE(prevent->Value());
    for (TimerServiceInterface* timer : window->timerController()->List())
        EXPECT_FALSE(timer->lock()) << timer->ServiceID().toStdString();

    // Once someone can ask and grants it, the same click locks.
    authorization->answer = AuthorizationService::kGranted;
    QTest::mouseClick(prevent, Qt::LeftButton, {}, QPoint(8, prevent->height() / 2));
    EXPECT_EQ(dialogs().messages.size(), 1u);
    EXPECT_TRUE(prevent->Value());
    EXPECT_TRUE(window->shownTimer()->lock());
}
