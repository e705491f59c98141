#pragma once

#include "actions/ActionKinds.h"
#include "foundation/FoundationFixture.h"
#include "gui/PopupMenu.h"
#include "gui/Window.h"
#include "platform/Object.h"
#include "platform/Variant.h"
#include "storage/AppPreferences.h"
#include "timers/Action.h"
#include "windows/host/TimerWindowCompanions.h"
#include "windows/host/TimerWindowHost.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

// The application's preferences, as the secondary windows reach them.
class PrefsHost final : public TimerWindowHost {
public:
    std::shared_ptr<AppPreferences> gAppPref() const override { return prefs; }
    std::shared_ptr<AppPreferences> prefs = NewObject<AppPreferences>();
};

// The action setup sheet as a row meets it: records whom it was opened for, lets the test change
// the action, and confirms when told to.
class RecordingSheet final : public TimerWindowCompanions {
public:
    struct Call {
        QString kind;
        Window* parent;
        Window* container;
    };
    void ActionSetupEntryPoint(const DictionaryPtr& editor, Window* parent, Window* container) override {
        const ActionPtr action = editor->value(QStringLiteral("ACTION")).objectAs<Action>();
        calls.push_back({action ? action->Name() : QString(), parent, container});
        if (onEdit)
            onEdit(action);
        if (confirm)
            editor->setValue(QStringLiteral("UPDATE"), true);
    }

    std::vector<Call> calls;
    bool confirm = false;
    std::function<void(const ActionPtr&)> onEdit;
};

// The bundle, the action kinds, the preferences and the recorded sheet.
class SecondaryWindowFixture : public FoundationFixture {
protected:
    void SetUp() override {
        FoundationFixture::SetUp();
        registerActionKinds();
        TimerWindowHost::setCurrent(host);
        TimerWindowCompanions::setCurrent(sheet);
    }
    void TearDown() override {
        TimerWindowCompanions::setCurrent(nullptr);
        TimerWindowHost::setCurrent(nullptr);
        FoundationFixture::TearDown();
    }

    AppPreferences& prefs() { return *host->prefs; }

    // Runs interact once the modal window that run() shows is up; closes the window afterwards if
    // interact left it open, so that no test can hang in it.
    static void whileModal(Window& window, const std::function<void()>& interact,
                           const std::function<void()>& run) {
        QTimer::singleShot(0, &window, [&window, interact] {
            interact();
            if (window.isVisible())
                window.close();
        });
        run();
    }

    // Chooses row in a popup as the user does: opens its list, moves to the row and takes it.
    static void choose(QComboBox* popup, int row) {
        ASSERT_NE(popup, nullptr);
        ASSERT_LT(row, popup->count());
        popup->showPopup();
        QAbstractItemView* view = popup->view();
        view->setCurrentIndex(view->model()->index(row, popup->modelColumn()));
        QTest::keyClick(view, Qt::Key_Return);
    }
    static int rowOfTag(const PopupMenu* popup, const QString& tag) {
        for (int i = 0; i < popup->ListCount(); ++i)
            if (popup->RowTag(i).toString() == tag)
                return i;
        return -1;
    }
    static void click(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        // A check box takes clicks on its box and caption only: click the box.
        const bool box = qobject_cast<QCheckBox*>(widget) != nullptr;
        QTest::mouseClick(widget, Qt::LeftButton, {},
                          QPoint(box ? 8 : widget->width() / 2, widget->height() / 2));
    }

    std::shared_ptr<PrefsHost> host = std::make_shared<PrefsHost>();
    std::shared_ptr<RecordingSheet> sheet = std::make_shared<RecordingSheet>();
};
