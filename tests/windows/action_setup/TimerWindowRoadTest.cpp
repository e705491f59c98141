#include "actions/ActionFullScreenClock.h"
#include "actions/ActionLogStatus.h"
#include "app/AppRealWindowFixture.h"
#include "app/AppTimerWindowCompanions.h"
#include "app/Menu.h"
#include "controls/EditTimersEvents.h"
#include "controls/MainBar.h"
#include "controls/PopUpMenuActions.h"
#include "gui/BevelButton.h"
#include "gui/PushButton.h"
#include "support/MouseActions.h"
#include "windows/action_setup/ActionSetupWindow.h"
#include "windows/preferences/PreferencesWindow.h"
#include "windows/timer/TimerWindowCompanions.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <functional>

// The program's own timer window with the program's companions: its Edit opens the real sheet.
class TimerWindowRoadTest : public AppRealWindowFixture {
protected:
    void SetUp() override {
        AppRealWindowFixture::SetUp();
        auto companions = std::make_shared<AppTimerWindowCompanions>(*app);
        companions->actionSetup = &ActionSetupWindow::Edit;
        TimerWindowCompanions::setCurrent(companions);
    }
    void TearDown() override {
        TimerWindowCompanions::setCurrent(nullptr);
        AppRealWindowFixture::TearDown();
    }

    // Runs body on the sheet as soon as the timer window has opened it.
    void onSheet(std::function<void(ActionSetupWindow&)> body) {
        sheetSeen = false;
        QTimer::singleShot(0, window, [this, body] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (auto* sheet = qobject_cast<ActionSetupWindow*>(top); sheet && sheet->isVisible()) {
                    sheetSeen = true;
                    body(*sheet);
                }
            }
        });
    }
    template <typename T> T* control(const char* name) const {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    static int rowOfKind(PopUpMenuActions* popup, const QString& kind) {
        for (int row = 0; row < popup->ListCount(); ++row) {
            if (popup->RowTag(row).toString() == kind)
                return row;
        }
        return -1;
    }
    QString savedCountDown() const {
        QFile file(window->document()->file()->child("CountDown.xml")->absolutePath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    bool sheetSeen = false;
};

TEST_F(TimerWindowRoadTest, EditChangeDoneAndTheTimerAndItsFileHoldTheChange) {
    MouseActions::click(control<MainBar>("NavBar"), 62 + 124, 20); // the count-down
    auto* popup = control<PopUpMenuActions>("PopupActions");
    ASSERT_NE(popup, nullptr);

    // Choosing a kind with settings opens the sheet on a new action of that kind.
    onSheet([](ActionSetupWindow& sheet) {
        QTest::keyClicks(sheet.control<QWidget>("EditPingHost"), "example.org");
        QTest::mouseClick(sheet.control<QWidget>("BtnApply"), Qt::LeftButton);
    });
    popup->setListIndex(rowOfKind(popup, "ActionPing"));
    EXPECT_TRUE(sheetSeen);
    ASSERT_TRUE(window->shownTimer()->ActionToFire());
    EXPECT_EQ(window->shownTimer()->ActionToFire()->Name(), "ActionPing");
    EXPECT_EQ(window->shownTimer()->ActionToFire()->Parameter("URL").toString(), "example.org");

    // Edit works on a copy: Done puts the edited copy in, Cancel leaves the timer's action alone.
    onSheet([](ActionSetupWindow& sheet) {
        auto* host = sheet.control<EditTimersEvents>("EditPingHost");
        host->setFocus();
        QTest::keyClick(host, Qt::Key_End);
        QTest::keyClicks(host, ".net");
        QTest::mouseClick(sheet.control<QWidget>("BtnClose"), Qt::LeftButton);
    });
    QTest::mouseClick(control<BevelButton>("BtnUniEditAction"), Qt::LeftButton);
    EXPECT_TRUE(sheetSeen);
    EXPECT_EQ(window->shownTimer()->ActionToFire()->Parameter("URL").toString(), "example.org");

    onSheet([](ActionSetupWindow& sheet) {
        auto* host = sheet.control<EditTimersEvents>("EditPingHost");
        host->setFocus();
        QTest::keyClick(host, Qt::Key_End);
        QTest::keyClicks(host, ".net");
        QTest::mouseClick(sheet.control<QWidget>("BtnApply"), Qt::LeftButton);
    });
    QTest::mouseClick(control<BevelButton>("BtnUniEditAction"), Qt::LeftButton);
    EXPECT_EQ(window->shownTimer()->ActionToFire()->Parameter("URL").toString(), "example.org.net");

    QApplication::setActiveWindow(window);
    AppMenu::Menu()->choose(*AppMenu::FileSave());
    ASSERT_TRUE(window->document()->file());
    EXPECT_TRUE(savedCountDown().contains("example.org.net")) << savedCountDown().toStdString();
}

TEST_F(TimerWindowRoadTest, ALogStatusActionReportsOnItsTimerWindow) {
    MouseActions::click(control<MainBar>("NavBar"), 62 + 124, 20);
    auto* popup = control<PopUpMenuActions>("PopupActions");
    onSheet([](ActionSetupWindow& sheet) {
        QTest::mouseClick(sheet.control<QWidget>("BtnApply"), Qt::LeftButton);
    });
    popup->setListIndex(rowOfKind(popup, "LogStatus"));
    const auto action = std::dynamic_pointer_cast<ActionLogStatus>(window->shownTimer()->ActionToFire());
    ASSERT_TRUE(action);
    EXPECT_EQ(action->container(), static_cast<TimersContainer*>(window.data()));
}

TEST_F(TimerWindowRoadTest, AFullScreenClockActionShowsItsTimerWindowsClock) {
    MouseActions::click(control<MainBar>("NavBar"), 62 + 124, 20);
    auto* popup = control<PopUpMenuActions>("PopupActions");
    onSheet([](ActionSetupWindow& sheet) {
        QTest::mouseClick(sheet.control<QWidget>("BtnApply"), Qt::LeftButton);
    });
    popup->setListIndex(rowOfKind(popup, "FullScreenClock"));
    const auto action =
        std::dynamic_pointer_cast<ActionFullScreenClock>(window->shownTimer()->ActionToFire());
    ASSERT_TRUE(action);
    ASSERT_NE(window->TMCNT_SimpleClockInstance(), nullptr);
    EXPECT_EQ(action->clock(), window->TMCNT_SimpleClockInstance());
    EXPECT_TRUE(action->IsValid());
}

TEST_F(TimerWindowRoadTest, ThePreferencesActionRowsEditInTheSheet) {
    PreferencesWindow::installIn(*app);
    app->gAppPref->lastPrefPanelSelected(0);
    app->showPreferencesWindow(0);
    QPointer<PreferencesWindow> preferences = PreferencesWindow::instance();
    auto* popup = preferences->findChild<PopUpMenuActions*>(QStringLiteral("PopupAction0"));
    ASSERT_NE(popup, nullptr);
    onSheet([](ActionSetupWindow& sheet) {
        QTest::keyClicks(sheet.control<QWidget>("EditPingHost"), "example.org");
        QTest::mouseClick(sheet.control<QWidget>("BtnApply"), Qt::LeftButton);
    });
    popup->setListIndex(rowOfKind(popup, "ActionPing"));
    EXPECT_TRUE(sheetSeen);
    const ActionPtr stored = app->gAppPref->actionOnOpen();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Name(), "ActionPing");
    EXPECT_EQ(stored->Parameter("URL").toString(), "example.org");
    preferences->close();
    delete preferences.data();
}
