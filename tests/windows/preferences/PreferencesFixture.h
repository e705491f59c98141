#pragma once

#include "app/AppShellFixture.h"
#include "app/Menu.h"
#include "gui/PagePanel.h"
#include "gui/ToolButton.h"
#include "macsys/RecordingWindowEffectsService.h"
#include "macsys/WindowEffectsService.h"
#include "platform/Clock.h"
#include "platform/ManualClock.h"
#include "windows/host/SettingsWindowHost.h"
#include "windows/preferences/PreferencesWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTest>

// The application opened on a fresh user with one (recording) timer window, its Preferences and
// Check for Updates commands wired to the preferences window as the program wires them, window
// slides done at once, and a manual clock.
class PreferencesFixture : public AppShellFixture {
protected:
    void SetUp() override {
        AppShellFixture::SetUp();
        WindowEffectsService::setCurrent(effects);
        Clock::setCurrent(clock);
    }

    void TearDown() override {
        closePreferences();
        AppShellFixture::TearDown();
        Clock::setCurrent(nullptr);
        WindowEffectsService::setCurrent(std::make_shared<RecordingWindowEffectsService>());
    }

    App& startApp() {
        App& application = start();
        PreferencesWindow::installIn(SettingsWindowHost::current());
        return application;
    }

    // The window as Edit > Preferences opens it: on the pane shown last.
    PreferencesWindow& openPreferences() {
        if (!app)
            startApp();
        app->showPreferencesWindow(prefs().lastPrefPanelSelected());
        PreferencesWindow* window = PreferencesWindow::instance();
        QApplication::setActiveWindow(window);
        return *window;
    }

    void closePreferences() {
        if (QPointer<PreferencesWindow> window = openWindow()) {
            window->close();
            delete window.data();
        }
    }

    // The open window, without making one.
    static PreferencesWindow* openWindow() {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<PreferencesWindow*>(top); window && window->isVisible())
                return window;
        return nullptr;
    }

    template <typename Control> static Control* control(QWidget& window, const char* name) {
        auto* found = window.findChild<Control*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The pane of the window named name, where each pane's controls are looked up.
    static QWidget& pane(QWidget& window, const char* name) {
        QWidget* found = window.findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found ? *found : window;
    }

    // Chooses row in a popup as the user does: opens its list, moves to the row and takes it (what
    // the popup shows afterwards is up to its owner).
    static void choose(QComboBox* popup, int row) {
        ASSERT_NE(popup, nullptr);
        ASSERT_LT(row, popup->count());
        popup->showPopup();
        QAbstractItemView* view = popup->view();
        view->setCurrentIndex(view->model()->index(row, popup->modelColumn()));
        QTest::keyClick(view, Qt::Key_Return);
    }

    static ToolButton* item(QWidget& window, const char* name) { return control<ToolButton>(window, name); }
    static void click(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        // A check box takes clicks on its box and caption only: click the box.
        const bool box = qobject_cast<QCheckBox*>(widget) != nullptr;
        QTest::mouseClick(widget, Qt::LeftButton, {},
                          QPoint(box ? 8 : widget->width() / 2, widget->height() / 2));
    }

    AppPreferences& prefs() { return *app->gAppPref; }

    std::shared_ptr<RecordingWindowEffectsService> effects =
        std::make_shared<RecordingWindowEffectsService>();
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
};
