/*
 * Tests several small controls, one behaviour at a time. Bevel buttons act as plain or toggle
 * buttons and set their style from caption and icon. The slider raises ValueChanged and clamps to
 * its range, and the arrows have separate halves that repeat. The progress wheel animates and
 * draws correctly, and the separator picks its orientation. The last tests check the order in
 * which containers and their child controls raise Open when shown.
 */
#include "gui/BevelButton.h"
#include "gui/CheckBox.h"
#include "gui/ContainerControl.h"
#include "gui/GroupBox.h"
#include "gui/LittleArrows.h"
#include "gui/ProgressWheel.h"
#include "gui/Separator.h"
#include "gui/Slider.h"
#include "gui/Window.h"

#include <QImage>
#include <QStringList>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

TEST(BevelButtonTest, PlainButtonsActAtEveryClickTogglesStayDown) {
    QWidget window;
    auto* plain = new BevelButton(&window);
    plain->setCaption(QStringLiteral("Edit..."));
    plain->setGeometry(0, 0, 60, 22);
    auto* toggle = new BevelButton(&window);
    toggle->setToggle(true);
    toggle->setGeometry(0, 30, 60, 22);
    window.show();
    int plainActions = 0;
    int toggleActions = 0;
    QObject::connect(plain, &BevelButton::Action, [&] { ++plainActions; });
    QObject::connect(toggle, &BevelButton::Action, [&] { ++toggleActions; });

    QTest::mouseClick(plain, Qt::LeftButton);
    QTest::mouseClick(plain, Qt::LeftButton);
    QTest::mouseClick(toggle, Qt::LeftButton);

    EXPECT_EQ(plainActions, 2);
    // A plain button raises Action at each click and does not stay down, while the toggle raises
    // Action once and stays down.
    EXPECT_FALSE(plain->Value());
    EXPECT_EQ(toggleActions, 1);
    EXPECT_TRUE(toggle->Value());
}

TEST(BevelButtonTest, ShowsCaptionIconOrBoth) {
    BevelButton button;
    EXPECT_EQ(button.toolButtonStyle(), Qt::ToolButtonTextOnly);
    QImage icon(16, 16, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::red);
    // The style becomes icon only, since it follows which of caption and icon are set, and the
    // icon size takes the image's size.
    button.setIconImage(icon);
    EXPECT_EQ(button.toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_EQ(button.iconSize(), QSize(16, 16));
    button.setCaption(QStringLiteral("Now"));
    EXPECT_EQ(button.toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    // A null image removes the icon and leaves only the caption.
    button.setIconImage(QImage());
    EXPECT_EQ(button.toolButtonStyle(), Qt::ToolButtonTextOnly);
}

TEST(SliderTest, ValueChangedComesFromCodeAndKeysAndTheValueStaysInRange) {
    Slider slider;
    slider.setMinimum(0);
    slider.setMaximum(10);
    slider.setValue(5);
    slider.show();
    int changes = 0;
    QObject::connect(&slider, &Slider::ValueChanged, [&] { ++changes; });

    // These steps raise 3 changes. setValue(7) counts once and repeating 7 does not. The Right key
    // moves to 8 and counts, and 50 is clamped to the maximum 10 and counts.
    slider.setValue(7);
    slider.setValue(7);
    QTest::keyClick(&slider, Qt::Key_Right);
    slider.setValue(50);

    EXPECT_EQ(changes, 3);
    EXPECT_EQ(slider.Value(), 10);
}

TEST(LittleArrowsTest, TheUpperHalfRaisesUpTheLowerDownAndBothRepeatWhileHeld) {
    QWidget window;
    auto* arrows = new LittleArrows(&window);
    // With a 13x23 geometry, y 3 falls in the upper half and y 19 in the lower, as the ASSERTs
    // check before clicking.
    arrows->setGeometry(10, 10, 13, 23);
    window.show();
    QStringList events;
    QObject::connect(arrows, &LittleArrows::Up, [&] { events.append(QStringLiteral("up")); });
    QObject::connect(arrows, &LittleArrows::Down, [&] { events.append(QStringLiteral("down")); });

    ASSERT_EQ(arrows->childAt(6, 3), arrows->upButton());
    ASSERT_EQ(arrows->childAt(6, 19), arrows->downButton());
    QTest::mouseClick(arrows->upButton(), Qt::LeftButton);
    QTest::mouseClick(arrows->downButton(), Qt::LeftButton);
    QTest::mouseClick(arrows->downButton(), Qt::LeftButton);

    EXPECT_EQ(events, (QStringList{"up", "down", "down"}));
    EXPECT_TRUE(arrows->upButton()->autoRepeat());
    EXPECT_TRUE(arrows->downButton()->autoRepeat());
    EXPECT_EQ(arrows->focusPolicy(), Qt::NoFocus);
}

TEST(ProgressWheelTest, TurnsOnlyWhileVisible) {
    QWidget window;
    auto* wheel = new ProgressWheel(&window);
    wheel->setGeometry(0, 0, 16, 16);
    // The wheel is hidden before the window shows, so it must not start animating just because its
    // parent became visible.
    wheel->hide();
    window.show();
    EXPECT_FALSE(wheel->isAnimating());

    wheel->show();
    EXPECT_TRUE(wheel->isAnimating());

    // Hiding the window makes the wheel not visible, and its animation stops.
    window.hide();
    EXPECT_FALSE(wheel->isAnimating());
}

TEST(ProgressWheelTest, DrawsItsSpokesAtEitherPixelRatio) {
    for (const qreal ratio : {1.0, 2.0}) {
        ProgressWheel wheel;
        wheel.resize(16, 16);
        // The image has ratio times as many device pixels but keeps a logical size of 16x16, so
        // the wheel draws the same picture at each ratio.
        QImage image(QSize(16, 16) * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        wheel.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        int painted = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                painted += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        // More painted pixels than one row's width shows the spokes were drawn, and the
        // transparent centre pixel shows they leave the hub empty.
        EXPECT_GT(painted, image.width()) << "ratio " << ratio;
        EXPECT_EQ(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 0) << "ratio " << ratio;
    }
}

TEST(SeparatorTest, TheLineRunsAlongTheLongerSide) {
    QWidget window;
    auto* separator = new Separator(&window);
    // At 1 wide by 180 high the separator is vertical even before the window shows, and its frame
    // shape follows once shown and after each resize.
    separator->setGeometry(343, 69, 1, 180);
    EXPECT_EQ(separator->orientation(), Qt::Vertical);
    window.show();
    EXPECT_EQ(separator->frameShape(), QFrame::VLine);
    // At 180 wide by 2 high it turns horizontal.
    separator->resize(180, 2);
    EXPECT_EQ(separator->orientation(), Qt::Horizontal);
    EXPECT_EQ(separator->frameShape(), QFrame::HLine);
}

TEST(ContainerControlTest, ContainersOpenAfterTheirControls) {
    QStringList journal;
    Window window;
    auto* pane = new ContainerControl(&window);
    auto* paneCheck = new CheckBox(pane);
    auto* box = new GroupBox(&window);
    auto* boxCheck = new CheckBox(box);
    QObject::connect(pane, &ContainerControl::Open, [&] { journal.append(QStringLiteral("pane")); });
    QObject::connect(paneCheck, &CheckBox::Open, [&] { journal.append(QStringLiteral("pane check")); });
    QObject::connect(box, &GroupBox::Open, [&] { journal.append(QStringLiteral("box")); });
    QObject::connect(boxCheck, &CheckBox::Open, [&] { journal.append(QStringLiteral("box check")); });

    window.show();

    // Each container's own control opens before the container, and the pane, created first, opens
    // before the box.
    EXPECT_EQ(journal, (QStringList{"pane check", "pane", "box check", "box"}));
}

TEST(ContainerControlTest, AContainerShownOnItsOwnStillOpensItsControlsFirst) {
    QStringList journal;
    ContainerControl pane;
    auto* hiddenCheck = new CheckBox(&pane);
    // The hidden child still raises Open, and it does so before its container.
    hiddenCheck->hide(); // never shown, yet opened with its container
    QObject::connect(&pane, &ContainerControl::Open, [&] { journal.append(QStringLiteral("pane")); });
    QObject::connect(hiddenCheck, &CheckBox::Open, [&] { journal.append(QStringLiteral("check")); });

    pane.show();

    EXPECT_EQ(journal, (QStringList{"check", "pane"}));
}
