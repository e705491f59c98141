#include "AppRealWindowFixture.h"
#include "app/AppTimerWindowCompanions.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <functional>

namespace {

bool isIconizedWindow(const QWidget* widget) {
    return widget->objectName() == QLatin1String("IconizeWnd");
}

} // namespace

// A launch of the program while it runs brings its frontmost timer window forward, as a desktop
// application does, also out of the task bar; an iconized window stays as the user put it.
class AppRelaunchTest : public AppRealWindowFixture {
protected:
    void SetUp() override {
        AppRealWindowFixture::SetUp();
        TimerWindowCompanions::setCurrent(std::make_shared<AppTimerWindowCompanions>(*app));
        window->show();
    }
    void TearDown() override {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (isIconizedWindow(widget))
                delete widget;
        if (second)
            delete second.data();
        TimerWindowCompanions::setCurrent(nullptr);
        AppRealWindowFixture::TearDown();
    }

    // A second timer window, as File > New Timer makes it: it comes in front of the first.
    MainWindow* newTimerWindow() {
        app->App_CreateTimerWindow();
        second = dynamic_cast<MainWindow*>(WindowList::at(0));
        EXPECT_NE(second, window);
        return second;
    }

    QPointer<MainWindow> second;
};

TEST_F(AppRelaunchTest, TheFrontmostTimerWindowComesForwardUnminimized) {
    struct Case {
        const char* what;
        // Arranges the windows; answers the window that must come forward (nullptr: none).
        std::function<MainWindow*()> arrange;
    };
    const Case cases[] = {
        {"the only window minimized",
         [this] {
             window->showMinimized();
             return window.data();
         }},
        {"the front one of two minimized",
         [this] {
             MainWindow* front = newTimerWindow();
             front->showMinimized();
             return front;
         }},
        {"the front one iconized, the other minimized",
         [this] {
             MainWindow* front = newTimerWindow();
             window->showMinimized();
             front->MainWD_Iconize();
             return window.data();
         }},
        {"every window iconized",
         [this]() -> MainWindow* {
             window->MainWD_Iconize();
             return nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainWindow* const expected = c.arrange();
        QApplication::setActiveWindow(nullptr);
        QApplication::processEvents();
        std::vector<QPointer<MainWindow>> hidden;
        for (MainWindow* timerWindow : {window.data(), second.data()})
            if (timerWindow && timerWindow->isHidden())
                hidden.emplace_back(timerWindow);

        app->bringTimerWindowForward();
        QApplication::processEvents();

        if (expected) {
            EXPECT_TRUE(expected->isVisible());
            EXPECT_FALSE(expected->isMinimized());
            EXPECT_TRUE(QTest::qWaitForWindowActive(expected));
            EXPECT_EQ(WindowList::at(0), expected);
        }
        // An iconized window stays; its timer window stays hidden behind it.
        for (const QPointer<MainWindow>& timerWindow : hidden)
            EXPECT_TRUE(timerWindow && timerWindow->isHidden());
        // Back to one plain window for the next case.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (isIconizedWindow(widget))
                delete widget;
        if (second)
            delete second.data();
        window->showNormal();
    }
}

TEST_F(AppRelaunchTest, ABoxWaitingForAnAnswerStaysInFrontOfTheWindowBroughtForward) {
    window->showMinimized();
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Tarvex Timer"), QStringLiteral("damaged"));
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    QApplication::processEvents();

    app->bringTimerWindowForward();
    QApplication::processEvents();

    EXPECT_FALSE(window->isMinimized());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
    EXPECT_EQ(QApplication::activeWindow(), &box);
}
