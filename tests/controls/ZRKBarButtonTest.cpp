/*
 * Tests a bar button's mouse tracking and pictures on a real widget inside a window. The fixture
 * places a 30 × 22 button at (5, 5), counts every Action signal, and reads the colour of the
 * button's backdrop picture at a point. Most tests call openWithIcons first, because the button
 * draws nothing before open and a picture set. Each test then drives presses, drags and releases
 * through the MouseActions helpers and checks the shown colour, isPressed and the action count.
 */
#include "controls/ZRKBarButton.h"

#include "ControlPictures.h"
#include "support/MouseActions.h"

#include <QColor>
#include <gtest/gtest.h>

using namespace ControlPictures;
using namespace MouseActions;

namespace {

// Two far-apart solid colours, so the colour at one point tells which state picture is up.
const QColor kNormal(220, 0, 0);
const QColor kPressed(0, 0, 220);

class ZRKBarButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(100, 60);
        button = new ZRKBarButton(&window);
        // The size matches the 30 × 22 pictures from openWithIcons, so they are shown unscaled;
        // every test point below is relative to this size.
        button->setGeometry(5, 5, 30, 22);
        // Counts each emission; a test that loops resets the count before each press.
        QObject::connect(button, &ZRKBarButton::Action, [this] { ++actions; });
    }

    void openWithIcons() {
        // open has to come before setIcons: pictures given before open leave the backdrop null.
        button->open();
        // The third picture is the disabled one; null here means none.
        button->setIcons(solid(30, 22, kNormal), solid(30, 22, kPressed), nullptr);
    }

    // The colour of the picture shown, at the point (x, y) of the button.
    QColor showing(int x = 10, int y = 10) const {
        const PicturePtr backdrop = button->backdrop();
        // A default QColor is invalid, so before the first draw a comparison with kNormal or
        // kPressed fails instead of dereferencing null.
        return backdrop ? drawnAt(*backdrop, x, y) : QColor();
    }

    QWidget window;
    ZRKBarButton* button = nullptr;
    int actions = 0;
};

} // namespace

TEST_F(ZRKBarButtonTest, ReleaseOnTheRightAndBottomEdgesCountsAsInside) {
    openWithIcons();
    struct Case {
        int x;
        int y;
        bool action;
    };
    // Inside means 0..30 across and 0..22 down, ends included. So (30, 22), one past the last
    // pixel, still raises Action, while (31, 11) and (15, 23), one further out, do not, and
    // neither do negatives.
    const Case cases[] = {{30, 11, true},  {15, 22, true},  {30, 22, true},  {1, 1, true},
                          {-1, 11, false}, {31, 11, false}, {15, -1, false}, {15, 23, false}};
    for (const Case& c : cases) {
        // Names the failing point in the output, e.g. "31,11".
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        actions = 0;
        press(button, 15, 11);
        EXPECT_EQ(showing(), kPressed);
        release(button, c.x, c.y);
        EXPECT_EQ(actions, c.action ? 1 : 0);
        // Inside or outside, every release brings back the normal picture and clears the pressed
        // state.
        EXPECT_EQ(showing(), kNormal);
        EXPECT_FALSE(button->isPressed());
    }
}

TEST_F(ZRKBarButtonTest, DraggedOutTheButtonLooksReleasedAndRaisesNothing) {
    openWithIcons();
    press(button, 15, 11);
    // x 40 is past the right edge at 30. Dragging there clears the pressed state itself, not only
    // the picture.
    drag(button, 40, 11);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(showing(), kNormal);
    release(button, 40, 11);
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(showing(), kNormal);
}

TEST_F(ZRKBarButtonTest, DraggedOutAndBackInTheReleaseRaisesActionOnce) {
    openWithIcons();
    press(button, 15, 11);
    // y −5 is above the top edge, so the button looks released while the mouse is still held.
    drag(button, 15, -5);
    EXPECT_EQ(showing(), kNormal);
    // (29, 21) is the last pixel inside; coming back in sets the pressed state and picture again.
    drag(button, 29, 21);
    EXPECT_EQ(showing(), kPressed);
    EXPECT_TRUE(button->isPressed());
    release(button, 29, 21);
    EXPECT_EQ(actions, 1);
}

TEST_F(ZRKBarButtonTest, ActionHandlerSeesThePressedPicture) {
    openWithIcons();
    QColor duringAction;
    // This second slot runs in the same Action emission as the counter. It therefore samples the
    // picture while handlers run, which is still the pressed one; the normal picture is back only
    // after the emission ends.
    QObject::connect(button, &ZRKBarButton::Action, [&] { duringAction = showing(); });
    click(button, 15, 11);
    EXPECT_EQ(duringAction, kPressed);
    EXPECT_EQ(showing(), kNormal);
}

TEST_F(ZRKBarButtonTest, WithoutDisabledPictureTheNormalOneIsShownWithOpaqueWhite) {
    // Normal: white with a red centre; its white is not drawn, the disabled copy's is.
    const PicturePtr normal = withRect(30, 22, QRect(10, 5, 10, 10), kNormal);
    button->open();
    button->setEnabled(false);
    button->setIcons(normal, solid(30, 22, kPressed), nullptr);
    // After setIcons the normal picture reports transparent, yet the disabled display still draws
    // its white as opaque at (2, 2).
    EXPECT_TRUE(normal->transparent());
    EXPECT_EQ(showing(2, 2), QColor(Qt::white));
    EXPECT_EQ(showing(15, 10), kNormal);

    // Enabling alone changes nothing shown; the next mouse event does.
    button->setEnabled(true);
    EXPECT_EQ(showing(2, 2), QColor(Qt::white));
    // The click's mouse events redraw in the enabled state, where the same white corner becomes
    // fully transparent.
    click(button, 15, 11);
    EXPECT_EQ(showing(2, 2).alpha(), 0);
    EXPECT_EQ(showing(15, 10), kNormal);
}

TEST_F(ZRKBarButtonTest, DisabledPictureIsShownWhenGiven) {
    button->open();
    button->setEnabled(false);
    button->setIcons(solid(30, 22, kNormal), solid(30, 22, kPressed), solid(30, 22, Qt::darkGray));
    EXPECT_EQ(showing(), QColor(Qt::darkGray));
}

TEST_F(ZRKBarButtonTest, PicturesAreScaledToTheButton) {
    // A 22 × 22 button makes the 44 × 44 pictures draw at half size. The green half starts at
    // picture x 22, which is button x 11, so (5, 10) falls in red and (16, 10) in green.
    button->resize(22, 22);
    button->open();
    // 44 × 44: left half red, right half green; drawn at half size.
    const PicturePtr normal = withRect(44, 44, QRect(22, 0, 22, 44), Qt::green);
    {
        // The painter's scope ends before setIcons, so the red fill is finished before the picture
        // is handed over.
        QPainter painter(&normal->surface());
        painter.fillRect(QRect(0, 0, 22, 44), Qt::red);
    }
    button->setIcons(normal, solid(44, 44, kPressed), nullptr);
    EXPECT_EQ(showing(5, 10), QColor(Qt::red));
    EXPECT_EQ(showing(16, 10), QColor(Qt::green));
    // The backdrop follows the button's width, 22, not the picture's 44.
    EXPECT_EQ(button->backdrop()->width(), 22);
}

TEST_F(ZRKBarButtonTest, PressWithoutPicturesShowsTheBlankPressedPicture) {
    button->open();
    EXPECT_EQ(button->backdrop(), nullptr); // nothing shown before the first draw
    press(button, 15, 11);
    ASSERT_NE(button->backdrop(), nullptr);
    // With no pictures given, a press still draws a blank white picture, and the release still
    // raises Action.
    EXPECT_EQ(showing(), QColor(Qt::white));
    release(button, 15, 11);
    EXPECT_EQ(actions, 1);
}

TEST_F(ZRKBarButtonTest, SetIconsBeforeOpenOrWithoutNormalOrPressedChangesNothing) {
    // Ignored before open: the backdrop stays null.
    button->setIcons(solid(30, 22, kNormal), solid(30, 22, kPressed), nullptr);
    EXPECT_EQ(button->backdrop(), nullptr);

    openWithIcons();
    const PicturePtr shownBefore = button->backdrop();
    const PicturePtr normal = solid(30, 22, Qt::green);
    // Each call lacks either the normal or the pressed picture and is ignored. The backdrop stays
    // the same object, and the green picture is not marked transparent.
    button->setIcons(normal, nullptr, nullptr);
    button->setIcons(nullptr, solid(30, 22, Qt::green), nullptr);
    EXPECT_FALSE(normal->transparent());
    EXPECT_EQ(button->backdrop(), shownBefore);
    EXPECT_EQ(showing(), kNormal);
}

TEST_F(ZRKBarButtonTest, IconAndMaskMakeTheStatePicturesShownFromTheNextMouseEvent) {
    openWithIcons();
    // The icon fills the button; the mask leaves out its left column of 5 points.
    const QColor icon(200, 100, 50);
    // The black part starts at x 5, so columns 0–4 are left out of the mask.
    const PicturePtr mask = withRect(30, 22, QRect(5, 0, 25, 22), Qt::black);
    // The two-argument form gives an icon and a mask instead of ready state pictures.
    button->setIcons(solid(30, 22, icon), mask);
    // The earlier icon and mask stay in effect.
    button->setIcons(nullptr, mask); // nil icon: nothing

    press(button, 15, 11);
    const QColor pressed = showing(15, 11);
    // The pressed state darkens each channel by 135/255; e.g. red 200 × 135 / 255 = 105.9, which
    // integer division makes 105, hence the tolerance of 1.
    EXPECT_NEAR(pressed.red(), 200 * 135 / 255, 1);
    EXPECT_NEAR(pressed.green(), 100 * 135 / 255, 1);
    EXPECT_NEAR(pressed.blue(), 50 * 135 / 255, 1);
    EXPECT_EQ(pressed.alpha(), 255);
    // The masked-out column is fully transparent in both states.
    EXPECT_EQ(showing(2, 11).alpha(), 0);
    release(button, 15, 11);
    // After release the icon is shown at full colour.
    EXPECT_EQ(showing(15, 11), icon);
    EXPECT_EQ(showing(2, 11).alpha(), 0);
}

TEST_F(ZRKBarButtonTest, CentresAndDetectsDragsOutByTheControlSize) {
    // The subclass reaches the protected CenterGraphicElement and the IconXPos and IconYPos it
    // sets.
    class Probe : public ZRKBarButton {
    public:
        using ZRKBarButton::ZRKBarButton;
        QPoint centred(int width, int height) {
            CenterGraphicElement(width, height);
            return {IconXPos, IconYPos};
        }
    };
    Probe probe;
    probe.resize(37, 24);
    EXPECT_EQ(probe.centred(21, 16), QPoint(7, 4)); // 18 − 10.5 = 7.5, then 12 − 8
    EXPECT_EQ(probe.centred(37, 25), QPoint(0, 0)); // 18 − 18.5 = −0.5 truncates to 0
    // The control's own width and height, (37, 24), still count as inside, matching the release
    // rule; 38 across or −1 down is outside.
    EXPECT_FALSE(probe.IsMouseDraggedOutOfCanvas(37, 24));
    EXPECT_TRUE(probe.IsMouseDraggedOutOfCanvas(38, 0));
    EXPECT_TRUE(probe.IsMouseDraggedOutOfCanvas(0, -1));
}

TEST_F(ZRKBarButtonTest, ButtonIsDrawnAtTheScreenPixelRatio) {
    openWithIcons();
    const qreal ratio = button->pixelRatio();
    ASSERT_NE(button->backdrop(), nullptr);
    // The backdrop is held in device pixels: logical size times pixelRatio, rounded. At ratio 2
    // that is 60 × 44.
    EXPECT_EQ(button->backdrop()->image().size(), QSize(qRound(30 * ratio), qRound(22 * ratio)));
    const QImage image = shown(*button);
    EXPECT_EQ(image.size(), QSize(qRound(30 * ratio), qRound(22 * ratio)));
    // The corner point (29, 21) must show the normal colour, so the picture drawn at the pixel
    // ratio covers the whole button.
    EXPECT_EQ(shownAt(image, 29, 21), kNormal);
}
