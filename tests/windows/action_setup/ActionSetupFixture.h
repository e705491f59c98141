#pragma once

#include "app/AppShellFixture.h"
#include "app/AppTimerWindowHost.h"
#include "controls/DraggableWindow.h"
#include "platform/Clock.h"
#include "platform/Dictionary.h"
#include "platform/ManualClock.h"
#include "platform/Variant.h"
#include "timers/ActionFactory.h"
#include "windows/action_setup/ActionSetupWindow.h"
#include "windows/host/TimerWindowHost.h"

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

// A timer window as the sheet meets it: a draggable window whose event log the tests read.
class TestTimerWindow final : public DraggableWindow {
public:
    TestTimerWindow() {
        setGeometry(60, 60, 420, 600);
        openWindow();
    }
    QString TMCNT_LogAndGet() override {
        log.prepend(QStringLiteral("status"));
        return QStringLiteral("status");
    }
    QString TMCNT_LogAndGetAll() override { return log.join(QLatin1Char('\n')); }

    QStringList log;
};

// The application opened on a fresh user with its menu bar, a manual clock and one test timer
// window over which the sheet opens.
class ActionSetupFixture : public AppShellFixture {
protected:
    void SetUp() override {
        AppShellFixture::SetUp();
        Clock::setCurrent(clock);
        start();
        TimerWindowHost::setCurrent(std::make_shared<AppTimerWindowHost>(*app));
        parent = std::make_unique<TestTimerWindow>();
        parent->show();
    }

    void TearDown() override {
        parent.reset();
        TimerWindowHost::setCurrent(nullptr);
        AppShellFixture::TearDown();
        Clock::setCurrent(nullptr);
    }

    static ActionPtr newAction(const char* kind) {
        const ActionPtr action = ActionFactory::NewAction(QString::fromLatin1(kind));
        EXPECT_TRUE(action) << kind;
        return action;
    }

    // Opens a new sheet on action over the test timer window, as the timer window does, and runs
    // body while the sheet is up; a sheet that body leaves open is cancelled with its button
    // afterwards. shown tells whether the sheet came up at all. Returns the editor dictionary.
    DictionaryPtr openSheet(const ActionPtr& action,
                            const std::function<void(ActionSetupWindow&)>& body = {}) {
        auto editor = std::make_shared<Dictionary>();
        editor->setValue(QStringLiteral("ACTION"), Variant(std::static_pointer_cast<Object>(action)));
        openSheet(editor, body);
        return editor;
    }

    void openSheet(const DictionaryPtr& editor, const std::function<void(ActionSetupWindow&)>& body) {
        shown = false;
        QPointer<ActionSetupWindow> sheet = new ActionSetupWindow();
        QTimer::singleShot(0, sheet, [&] {
            shown = sheet->isVisible();
            QApplication::setActiveWindow(sheet);
            if (body)
                body(*sheet);
            if (sheet && sheet->isVisible())
                click(sheet->control<QWidget>(QStringLiteral("BtnClose")));
        });
        sheet->EntryPoint(editor, parent.get());
        delete sheet.data();
    }

    template <typename Control> static Control* control(ActionSetupWindow& sheet, const char* name) {
        return sheet.control<Control>(QString::fromLatin1(name));
    }

    static void click(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        // A check box or radio button takes clicks on its box and caption only: click the box.
        const bool box = widget->inherits("QCheckBox") || widget->inherits("QRadioButton");
        QTest::mouseClick(widget, Qt::LeftButton, {},
                          QPoint(box ? 8 : widget->width() / 2, widget->height() / 2));
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(1000000, 1710068400.0);
    std::unique_ptr<TestTimerWindow> parent;
    bool shown = false;
};
