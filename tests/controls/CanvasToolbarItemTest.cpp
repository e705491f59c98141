/*
 * Tests CanvasToolbarItem, a toolbar button that draws an icon through a mask, with an optional
 * caption below the icon or to its right. It emits mouseDown, mouseDrag, mouseUp and Action as a
 * press moves, and the fixture records each signal as a text line in journal so the exact order
 * can be compared. Helpers from ControlPictures and MouseActions build solid pictures, send
 * presses and drags, and read back rendered pixels. Several tests call Constructor again to show
 * which settings persist between calls and how size follows from icon, caption and
 * captionPosition.
 */
#include "controls/CanvasToolbarItem.h"

#include "ControlPictures.h"
#include "gui/Graphics.h"
#include "support/MouseActions.h"

#include <QFontMetricsF>
#include <QStringList>
#include <gtest/gtest.h>

using namespace ControlPictures;
using namespace MouseActions;

namespace {

// Three distinct channel values let darkening and fading be checked one channel at a time.
const QColor kIcon(200, 100, 50);

class CanvasToolbarItemTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(300, 200);
        item = new CanvasToolbarItem(&window);
        item->setGeometry(10, 10, 30, 30);
        QObject::connect(item, &CanvasToolbarItem::Action,
                         [this] { journal.append(QStringLiteral("Action")); });
        QObject::connect(item, &CanvasToolbarItem::mouseDown, [this](int x, int y) {
            journal.append(QStringLiteral("down %1,%2").arg(x).arg(y));
        });
        QObject::connect(item, &CanvasToolbarItem::mouseUp,
                         [this](int x, int y) { journal.append(QStringLiteral("up %1,%2").arg(x).arg(y)); });
        // Each drag line notes whether the pointer was inside or outside the control at that
        // point.
        QObject::connect(item, &CanvasToolbarItem::mouseDrag, [this](int x, int y, bool outside) {
            journal.append(QStringLiteral("drag %1,%2 %3").arg(x).arg(y).arg(outside ? "out" : "in"));
        });
    }

    // An opaque mask: the whole icon shows.
    static PicturePtr opaqueMask(int size = 30) { return solid(size, size, Qt::black); }

    // Width of text in the caption font of text size pixels.
    double captionWidth(const QString& text, int size = 11) const {
        // Copies the item's own font and sets only the pixel size, so the width matches what the
        // item measures for its caption.
        QFont font = item->font();
        font.setPixelSize(size);
        return QFontMetricsF(font).horizontalAdvance(text);
    }

    // Whether any pixel of the backdrop in the rectangle shows (the caption's ink).
    bool inkIn(const QRect& rect) const {
        // Reads the caption backdrop picture rather than the rendered control, so icon pixels
        // cannot be mistaken for caption ink.
        const PicturePtr backdrop = item->backdrop();
        if (!backdrop)
            return false;
        // The loops are inclusive because right() and bottom() are the last pixel inside the
        // rectangle.
        for (int x = rect.left(); x <= rect.right(); ++x)
            for (int y = rect.top(); y <= rect.bottom(); ++y)
                if (drawnAt(*backdrop, x, y).alpha() > 0)
                    return true;
        return false;
    }

    QWidget window;
    CanvasToolbarItem* item = nullptr;
    QStringList journal;
};

} // namespace

TEST_F(CanvasToolbarItemTest, LockButtonKeepsItsSizeAndSwapsItsIcon) {
    item->Constructor(solid(30, 30, kIcon), opaqueMask());
    EXPECT_EQ(item->size(), QSize(30, 30));
    EXPECT_EQ(item->iconLeft(), 0);
    EXPECT_EQ(item->backdrop(), nullptr); // no caption, no backdrop
    EXPECT_EQ(shownAt(shown(*item), 15, 15), kIcon);

    // A 60-pixel icon given without a caption is drawn into the existing 30 × 30 size, which does
    // not change.
    item->Constructor(solid(60, 60, Qt::green), opaqueMask(60));
    EXPECT_EQ(item->size(), QSize(30, 30));
    EXPECT_EQ(shownAt(shown(*item), 15, 15), QColor(Qt::green));
}

TEST_F(CanvasToolbarItemTest, PressedIconIsDarkenedAndDisabledIconFaded) {
    // The mask lets the left half show fully and the right half at grey 100.
    const PicturePtr mask = withRect(30, 30, QRect(15, 0, 15, 30), QColor(100, 100, 100));
    {
        QPainter painter(&mask->surface());
        painter.fillRect(QRect(0, 0, 15, 30), Qt::black);
    }
    item->Constructor(solid(30, 30, kIcon), mask);

    QImage image = shown(*item);
    EXPECT_EQ(shownAt(image, 5, 5), kIcon);
    // The mask's darkness sets opacity: black shows fully, and grey 100 shows at 255 − 100 = 155.
    EXPECT_NEAR(shownAt(image, 20, 5).alpha(), 155, 1);

    press(item, 5, 5);
    image = shown(*item);
    const QColor pressed = shownAt(image, 5, 5);
    // A pressed icon has each channel scaled by 135/255, for example red 200 → 105, while alpha
    // stays 255.
    EXPECT_NEAR(pressed.red(), 200 * 135 / 255, 1);
    EXPECT_NEAR(pressed.green(), 100 * 135 / 255, 1);
    EXPECT_NEAR(pressed.blue(), 50 * 135 / 255, 1);
    EXPECT_EQ(pressed.alpha(), 255);
    release(item, 5, 5);
    EXPECT_EQ(shownAt(shown(*item), 5, 5), kIcon);

    item->setEnabled(false);
    image = shown(*item);
    const QColor faded = shownAt(image, 5, 5);
    // A disabled icon keeps its colour but has its alpha scaled to 120/255; the half-shown side
    // becomes 155 × 120 / 255 ≈ 72.
    EXPECT_NEAR(faded.alpha(), 120, 1);
    EXPECT_NEAR(faded.red(), 200, 2);
    EXPECT_NEAR(faded.green(), 100, 2);
    EXPECT_NEAR(faded.blue(), 50, 2);
    EXPECT_NEAR(shownAt(image, 20, 5).alpha(), 155 * 120 / 255, 1);
}

TEST_F(CanvasToolbarItemTest, DisabledItemIgnoresPresses) {
    item->Constructor(solid(30, 30, kIcon), opaqueMask());
    item->setEnabled(false);
    click(item, 5, 5);
    // A disabled item records nothing at all, not even mouseDown or mouseUp.
    EXPECT_TRUE(journal.isEmpty());
}

TEST_F(CanvasToolbarItemTest, ReleaseWithoutMovingRaisesMouseUpThenAction) {
    item->Constructor(solid(30, 30, kIcon), opaqueMask());
    click(item, 5, 6);
    // Action comes only after mouseUp and only when the release ends inside the control.
    EXPECT_EQ(journal, (QStringList{"down 5,6", "up 5,6", "Action"}));
}

TEST_F(CanvasToolbarItemTest, TheMoveThatLeavesRaisesNoDragAndReleaseOutsideNoAction) {
    item->Constructor(solid(30, 30, kIcon), opaqueMask());
    press(item, 5, 5);
    drag(item, 10, 5);
    drag(item, 31, 5); // leaves
    EXPECT_TRUE(item->outOfRegion());
    EXPECT_EQ(shownAt(shown(*item), 5, 5), kIcon); // the normal icon while outside
    // The move that left the control is not journalled, but later moves outside are, marked "out".
    drag(item, 40, 5);
    release(item, 40, 5);
    EXPECT_EQ(journal, (QStringList{"down 5,5", "drag 10,5 in", "drag 40,5 out", "up 40,5"}));
    // The release clears outOfRegion, so the next press begins inside.
    EXPECT_FALSE(item->outOfRegion());

    // The next press starts inside again.
    journal.clear();
    click(item, 5, 5);
    EXPECT_EQ(journal, (QStringList{"down 5,5", "up 5,5", "Action"}));
}

TEST_F(CanvasToolbarItemTest, ComingBackInShowsThePressedIconAndRestoresAction) {
    item->Constructor(solid(30, 30, kIcon), opaqueMask());
    press(item, 5, 5);
    // y −1 is outside, so the normal icon returns; like every leaving move, this one is not
    // journalled.
    drag(item, 5, -1);
    EXPECT_EQ(shownAt(shown(*item), 5, 5), kIcon);
    drag(item, 30, 30); // the edges are inside
    EXPECT_NE(shownAt(shown(*item), 5, 5), kIcon);
    // The release point itself is not tested: the last drag decides.
    release(item, 50, 50);
    // The journal shows the drag back inside but not the drag that left.
    EXPECT_EQ(journal, (QStringList{"down 5,5", "drag 30,30 in", "up 50,50", "Action"}));
}

TEST_F(CanvasToolbarItemTest, CaptionBelowWiderThanTheIconCentresTheIcon) {
    const QString caption = QStringLiteral("Protection settings");
    const int cw = static_cast<int>(captionWidth(caption));
    ASSERT_GT(cw, 16);
    item->Constructor(solid(16, 16, kIcon), opaqueMask(16), caption, 16);
    EXPECT_EQ(item->caption, caption);
    EXPECT_EQ(item->textSize(), 11);
    // A caption wider than the icon sets the width. The icon then starts at trunc(cw / 2 − 8); for
    // example, cw 100 gives 42.
    EXPECT_EQ(item->width(), cw);
    EXPECT_EQ(item->iconLeft(), static_cast<int>(cw / 2.0 - 8));
    EXPECT_GT(item->iconLeft(), 0);
    EXPECT_GT(item->height(), 16 + 20); // size + 2 × (caption height + 10)
    ASSERT_NE(item->backdrop(), nullptr);
    // The backdrop holds only the caption, on a transparent picture.
    EXPECT_TRUE(item->backdrop()->transparent());
    // Ink appears in the left half below the icon, since the caption spans the full width, and
    // none in the band the icon occupies.
    EXPECT_TRUE(inkIn(QRect(0, 16, cw / 2, item->height() - 16)));
    EXPECT_FALSE(inkIn(QRect(0, 0, cw, 16)));
    const QImage image = shown(*item);
    EXPECT_EQ(shownAt(image, item->iconLeft() + 8, 8), kIcon);
    // Pixels left of the centred icon stay clear.
    EXPECT_EQ(shownAt(image, item->iconLeft() - 1, 8).alpha(), 0);
}

TEST_F(CanvasToolbarItemTest, CaptionBelowNarrowerThanTheIconIsCentredUnderIt) {
    const QString caption = QStringLiteral("i");
    item->Constructor(solid(64, 64, kIcon), opaqueMask(64), caption, 64);
    // A caption narrower than the icon leaves the width at the icon's 64, and its ink sits around
    // x 32.
    EXPECT_EQ(item->width(), 64);
    EXPECT_EQ(item->iconLeft(), 0);
    // The caption's ink lies about the middle, nowhere near the sides.
    EXPECT_TRUE(inkIn(QRect(24, 64, 16, item->height() - 64)));
    EXPECT_FALSE(inkIn(QRect(0, 64, 20, item->height() - 64)));
    EXPECT_FALSE(inkIn(QRect(44, 64, 20, item->height() - 64)));
}

TEST_F(CanvasToolbarItemTest, CaptionRightOfTheIconWidensTheControl) {
    const QString caption = QStringLiteral("Lock");
    item->captionPosition = 1;
    item->Constructor(solid(32, 32, kIcon), opaqueMask(32), caption, 32);
    // Width is the icon plus the caption width plus a 10-pixel gap, so no ink falls before x 42 =
    // 32 + 10; height stays the icon's.
    EXPECT_EQ(item->width(), 32 + static_cast<int>(captionWidth(caption)) + 10);
    EXPECT_EQ(item->height(), 32);
    EXPECT_TRUE(inkIn(QRect(42, 0, item->width() - 42, 32)));
    EXPECT_FALSE(inkIn(QRect(0, 0, 42, 32)));
}

TEST_F(CanvasToolbarItemTest, CaptionSizeSetsTheTextSizeAndZeroMeansEleven) {
    const QString caption = QStringLiteral("Lock");
    item->captionPosition = 1;
    item->captionSize = 20;
    item->Constructor(solid(32, 32, kIcon), opaqueMask(32), caption, 32);
    EXPECT_EQ(item->textSize(), 20);
    EXPECT_EQ(item->width(), 32 + static_cast<int>(captionWidth(caption, 20)) + 10);
    item->captionSize = 0;
    // A call with no picture still takes up the new captionSize, so the text size falls back to
    // 11.
    item->Constructor(nullptr);
    EXPECT_EQ(item->textSize(), 11);
}

TEST_F(CanvasToolbarItemTest, IconSizeFollowsTheWidthThatACaptionWidened) {
    const QString caption = QStringLiteral("Protection settings");
    item->Constructor(solid(16, 16, kIcon), opaqueMask(16), caption, 16);
    const int widened = item->width();
    ASSERT_GT(widened, 16);
    // Without a caption argument the current caption is kept, so the width set by that caption
    // stays.
    item->Constructor(solid(16, 16, kIcon), opaqueMask(16));
    EXPECT_EQ(item->width(), widened); // the caption is as wide as the new icon
    // The bottom-right pixel shows the icon, so the 16-pixel icon fills the whole widened size.
    EXPECT_EQ(shownAt(shown(*item), widened - 1, widened - 1), kIcon);

    // Without a caption the size stays however often it is called.
    item->caption.clear();
    item->resize(30, 30);
    for (int round = 0; round < 3; ++round)
        item->Constructor(solid(16, 16, kIcon), opaqueMask(16));
    EXPECT_EQ(item->size(), QSize(30, 30));
}

TEST_F(CanvasToolbarItemTest, NilIconOrMaskBuildsNothingButKeepsTheSettings) {
    item->Constructor(solid(30, 30, kIcon), opaqueMask());
    // A missing icon still updates the caption but rebuilds nothing; a missing mask in the next
    // call rebuilds nothing either.
    item->Constructor(nullptr, opaqueMask(), QStringLiteral("New caption"), 50);
    item->Constructor(solid(30, 30, Qt::green), nullptr);
    EXPECT_EQ(item->caption, QStringLiteral("New caption"));
    EXPECT_EQ(item->size(), QSize(30, 30));
    EXPECT_EQ(shownAt(shown(*item), 15, 15), kIcon);
    // An empty caption keeps the current one; the picture-less forms change no size.
    item->Constructor(nullptr, QString(), 80);
    EXPECT_EQ(item->caption, QStringLiteral("New caption"));
    EXPECT_EQ(item->size(), QSize(30, 30));
}

TEST_F(CanvasToolbarItemTest, CenterIsTheMiddleInTheWindow) {
    auto* panel = new QWidget(&window);
    panel->setGeometry(40, 0, 200, 100);
    item->setParent(panel);
    item->setGeometry(10, 10, 31, 30);
    EXPECT_EQ(item->Center(), 40 + 10 + 15); // trunc(50 + 15.5)
    // Center(100) places the middle at 100 in window coordinates, then subtracts the panel's 40 to
    // get the local x.
    item->Center(100);
    EXPECT_EQ(item->x(), 84 - 40); // Left = trunc(100 − 15.5) = 84 in the window
    // Truncation loses a pixel with an odd width: trunc(84 + 15.5) = 99.
    EXPECT_EQ(item->Center(), 99);
}

TEST_F(CanvasToolbarItemTest, IconIsCrispAtTheScreenPixelRatio) {
    // Icon: left half red, right half green; drawn at the control's screen ratio.
    const PicturePtr icon = withRect(30, 30, QRect(15, 0, 15, 30), Qt::green, item->pixelRatio());
    {
        QPainter painter(&icon->surface());
        painter.fillRect(QRect(0, 0, 15, 30), Qt::red);
    }
    item->Constructor(icon, opaqueMask());
    const QImage image = shown(*item);
    const qreal ratio = item->pixelRatio();
    // qRound(15 × ratio) is the first green device pixel, so the icon is not resampled; at ratio
    // 2, red ends at 29 and green starts at 30.
    EXPECT_EQ(image.pixelColor(qRound(15 * ratio) - 1, 5), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(qRound(15 * ratio), 5), QColor(Qt::green));
}
