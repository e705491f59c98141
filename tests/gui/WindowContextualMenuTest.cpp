/*
 * Tests that a Window shows a contextual menu on a right click or a meta-click, built through its
 * Event_ConstructContextualMenu hook at the click point. Items chosen from the menu or its submenu
 * reach Event_ContextualMenuAction. No menu appears when the hook adds nothing or when
 * Event_MouseDown handled the click. MenuWindow records what reaches each hook.
 */
#include "gui/Window.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A window that offers a menu of two items with a submenu, and records what reaches it.
class MenuWindow final : public Window {
public:
    MenuWindow() { resize(300, 200); }

    QStringList events;
    bool offerItems = true;
    bool takeClicks = false;
    QPoint menuPoint;

protected:
    // Returning takeClicks tells the window whether the press was handled, and true keeps the menu
    // from appearing.
    bool Event_MouseDown(QMouseEvent* event) override {
        events << (IsContextualClick(event) ? "contextual down" : "down");
        return takeClicks;
    }
    // Records the point for the test, then adds a submenu, a separator and an Exit item, each
    // tagged with data the action handler prints. Both paths return false, and the menu still
    // shows once items were added.
    bool Event_ConstructContextualMenu(QMenu* base, const QPoint& point) override {
        menuPoint = point;
        if (!offerItems)
            return false;
        QMenu* sub = base->addMenu("Timers");
        sub->addAction("Stopwatch")->setData(7);
        base->addSeparator();
        base->addAction("Exit")->setData("close");
        return false;
    }
    bool Event_ContextualMenuAction(QAction* item) override {
        // The recorded text joins "chose " with the item's data, 7 or "close".
        events << "chose " + item->data().toString();
        return true;
    }
};

} // namespace

TEST(WindowContextualMenuTest, ContextualClicksBringUpTheWindowsMenu) {
    struct Case {
        const char* name;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        bool contextual;
    };
    const Case cases[] = {
        {"right button", Qt::RightButton, Qt::NoModifier, true},
        {"meta-click", Qt::LeftButton, Qt::MetaModifier, true},
        {"plain click", Qt::LeftButton, Qt::NoModifier, false},
        {"control-click (the command key)", Qt::LeftButton, Qt::ControlModifier, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuWindow window;
        window.show();
        QTest::mouseClick(&window, c.button, c.modifiers, QPoint(40, 30));
        // value(0) gives an empty string if nothing was recorded, so a missing press fails the
        // comparison instead of reading past the list.
        EXPECT_EQ(window.events.value(0), c.contextual ? "contextual down" : "down");
        EXPECT_EQ(window.contextualMenu() != nullptr, c.contextual);
        if (c.contextual) {
            EXPECT_EQ(window.menuPoint, QPoint(40, 30));
            EXPECT_TRUE(window.contextualMenu()->isVisible());
            // Closing the menu keeps it from staying open into the next case.
            window.contextualMenu()->close();
        }
    }
}

TEST(WindowContextualMenuTest, ChosenItemsOfTheMenuAndItsSubmenusReachTheWindow) {
    MenuWindow window;
    window.show();
    QTest::mouseClick(&window, Qt::RightButton, {}, QPoint(40, 30));
    QMenu* menu = window.contextualMenu();
    ASSERT_NE(menu, nullptr);
    // Into the submenu with the keys, and its first item chosen.
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Right);
    auto* sub = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(sub, nullptr);
    QTest::keyClick(sub, Qt::Key_Return);
    EXPECT_EQ(window.events.last(), "chose 7");

    QTest::mouseClick(&window, Qt::RightButton, {}, QPoint(40, 30));
    menu = window.contextualMenu();
    ASSERT_NE(menu, nullptr);
    // Clicks the centre of the last action, Exit, which comes after the separator.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().last()).center());
    EXPECT_EQ(window.events.last(), "chose close");
}

TEST(WindowContextualMenuTest, NoMenuWhenEmptyOrWhenTheClickWasHandled) {
    MenuWindow empty;
    empty.offerItems = false;
    empty.show();
    QTest::mouseClick(&empty, Qt::RightButton, {}, QPoint(40, 30));
    // When no items were added, no menu is kept and contextualMenu() gives nullptr.
    EXPECT_EQ(empty.contextualMenu(), nullptr);

    MenuWindow taking;
    taking.takeClicks = true;
    taking.show();
    QTest::mouseClick(&taking, Qt::RightButton, {}, QPoint(40, 30));
    EXPECT_EQ(taking.contextualMenu(), nullptr);
    // The handled press is still recorded once, as contextual, but no menu follows it.
    EXPECT_EQ(taking.events, QStringList{"contextual down"});
}
