/*
 * Tests a bar split into equal-width regions. Each region has a selected picture, a pressed
 * picture and a label, composed over a background picture into a backdrop. Selecting a region, by
 * code or by a click released over it, raises Action. While the button is held over a region other
 * than the selected one, that region shows its pressed picture. The fixture builds a 372 × 40 bar
 * with three regions 124 wide, each region's pictures coloured only over that region, so sampling
 * each region's centre tells which state is drawn.
 */
#include "controls/TimersBar.h"

#include "ControlPictures.h"
#include "gui/Graphics.h"
#include "support/MouseActions.h"

#include <QColor>
#include <gtest/gtest.h>

using namespace ControlPictures;
using namespace MouseActions;

namespace {

const QColor kBarBackground(200, 200, 200);
// One distinct colour per region and state, so a sampled pixel names both the region and whether
// it is drawn as selected or pressed.
const QColor kSelected[] = {QColor(220, 0, 0), QColor(0, 180, 0), QColor(0, 0, 220)};
const QColor kPressedColours[] = {QColor(110, 0, 0), QColor(0, 90, 0), QColor(0, 0, 110)};

// The bar with its background picture settable, as its subclasses set it.
class TestBar : public TimersBar {
public:
    using TimersBar::TimersBar;
    // Sets the picture the bar draws under the regions. Without it the bar draws no backdrop at
    // all.
    void setBackground(PicturePtr picture) { pRgnNoSelectionImage = std::move(picture); }
};

// The main bar's shape: 372 × 40, three regions of 124, each region's pictures coloured over that
// region only, white elsewhere.
class TimersBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(400, 60);
        bar = new TestBar(&window);
        bar->setGeometry(10, 10, 372, 40);
        QObject::connect(bar, &TimersBar::Action, [this] { ++actions; });
        // Action is connected before anything is selected, and the region count is set before
        // pictures are added, because pictures past the region count are not kept. RgnSelect(-1)
        // raises no Action and draws the bar with no selection.
        bar->Constructor(3);
        std::vector<PicturePtr> selected;
        std::vector<PicturePtr> pressed;
        for (int region = 0; region < 3; ++region) {
            selected.push_back(regionPicture(region, kSelected[region]));
            pressed.push_back(regionPicture(region, kPressedColours[region]));
        }
        bar->AddImages(selected);
        bar->AddPressedImages(pressed);
        // Drawn at the bar's pixel ratio so that the backdrop matches device pixels.
        PicturePtr background = solid(372, 40, kBarBackground, bar->pixelRatio());
        background->setTransparent(true);
        bar->setBackground(background);
        bar->AddLabels({"Stopwatch", "Countdown", "Alarm Clock"});
        bar->RgnSelect(-1);
    }

    PicturePtr regionPicture(int region, const QColor& colour) const {
        // Region 1, for example, is coloured over x 124 to 247 only.
        PicturePtr picture = withRect(372, 40, QRect(region * 124, 0, 124, 40), colour, bar->pixelRatio());
        picture->setTransparent(true);
        return picture;
    }

    // What each region shows, above its label.
    std::vector<QColor> regionsShown() const {
        std::vector<QColor> colours;
        for (int region = 0; region < 3; ++region)
            colours.push_back(drawnAt(*bar->backdrop(), region * 124 + 62, 5));
        return colours;
    }

    // The expected colours: background everywhere, except the selected colour in the selected
    // region. A region of -1 means none is selected.
    std::vector<QColor> selectedShown(int region) const {
        std::vector<QColor> colours(3, kBarBackground);
        if (region >= 0)
            colours[static_cast<std::size_t>(region)] = kSelected[region];
        return colours;
    }

    QWidget window;
    TestBar* bar = nullptr;
    int actions = 0;
};

} // namespace

TEST_F(TimersBarTest, SelectingByCodeRaisesActionForEveryRegionOnly) {
    struct Case {
        int value;
        int selected;
    };
    // Only 0 to 2 name a region. Any other value clears the selection and raises no Action. Each
    // case starts from region 1 selected, so a clearing shows in the drawn colours.
    const Case cases[] = {{0, 0}, {2, 2}, {1, 1}, {3, -1}, {5, -1}, {-1, -1}, {-7, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        bar->RgnSelect(1); // from a selection, so that clearing shows
        actions = 0;
        bar->RgnSelect(c.value);
        EXPECT_EQ(bar->RgnSelect(), c.selected);
        EXPECT_EQ(actions, c.selected >= 0 ? 1 : 0);
        EXPECT_EQ(regionsShown(), selectedShown(c.selected));
    }
}

TEST_F(TimersBarTest, SelectingTheSelectedRegionAgainRaisesActionAgain) {
    bar->RgnSelect(2);
    bar->RgnSelect(2);
    EXPECT_EQ(actions, 2);
    EXPECT_EQ(bar->RgnSelect(), 2);
}

// x 130 lies in region 1 (124 to 247). After the release, nothing is left pressed.
TEST_F(TimersBarTest, ClickOnAnotherRegionSelectsIt) {
    click(bar, 130, 20);
    EXPECT_EQ(bar->RgnSelect(), 1);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(bar->pressedRgn(), -1);
    EXPECT_EQ(regionsShown(), selectedShown(1));
}

// A press on the selected region enters no pressed state, and the backdrop stays the very same
// picture. The release raises no Action.
TEST_F(TimersBarTest, ClickOnTheSelectedRegionDoesNothing) {
    bar->RgnSelect(0);
    actions = 0;
    const PicturePtr before = bar->backdrop();
    press(bar, 60, 20);
    EXPECT_EQ(bar->pressedRgn(), -1);
    EXPECT_EQ(bar->backdrop(), before);
    release(bar, 60, 20);
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(bar->backdrop(), before);
}

// During a press, the pressed region shows its pressed colour and the selected region 0 is drawn
// as background.
TEST_F(TimersBarTest, PressShowsThePressedRegionAndNoSelection) {
    bar->RgnSelect(0);
    press(bar, 200, 20);
    EXPECT_EQ(bar->pressedRgn(), 1);
    EXPECT_EQ(regionsShown(), (std::vector<QColor>{kBarBackground, kPressedColours[1], kBarBackground}));
    release(bar, 200, 20);
}

TEST_F(TimersBarTest, RegionsSplitAtMultiplesOfTheRegionWidth) {
    EXPECT_EQ(bar->rgnCount(), 3);
    EXPECT_EQ(bar->rgnWidth(), 124);
    bar->RgnSelect(-1);
    struct Case {
        int x;
        int region;
    };
    // A region spans x = region × 124 up to 124 further, so 123 is region 0 and 124 is region 1. A
    // release at y 40, the bar's height, still selects.
    const Case cases[] = {{1, 0}, {123, 0}, {124, 1}, {247, 1}, {248, 2}, {371, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        press(bar, c.x, 39);
        EXPECT_EQ(bar->pressedRgn(), c.region);
        release(bar, c.x, 40);
        EXPECT_EQ(bar->RgnSelect(), c.region);
        bar->RgnSelect(-1);
    }
}

TEST_F(TimersBarTest, ReleaseElsewhereSelectsNothing) {
    bar->RgnSelect(0);
    actions = 0;
    struct Case {
        const char* name;
        int pressX;
        int releaseX;
        int releaseY;
    };
    // A release anywhere except over the pressed region keeps region 0 selected and raises no
    // Action, including x 372, the bar's width, and y 41.
    const Case cases[] = {
        {"over another region", 130, 300, 20},
        {"on the right edge", 300, 372, 20}, // x = Width names no region
        {"beyond the right edge", 300, 373, 20},
        {"left of the bar", 130, -1, 20},
        {"below the bar", 130, 130, 41},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        press(bar, c.pressX, 20);
        drag(bar, c.releaseX, c.releaseY);
        release(bar, c.releaseX, c.releaseY);
        EXPECT_EQ(bar->RgnSelect(), 0);
        EXPECT_EQ(bar->pressedRgn(), -1);
        EXPECT_EQ(regionsShown(), selectedShown(0));
    }
    EXPECT_EQ(actions, 0);
}

// The pressed look follows the pointer. Off the bar or over another region, the selected state is
// drawn. Back over the pressed region, it shows pressed again, and the release there selects it.
TEST_F(TimersBarTest, PressedLookGoesWithThePointerAndComesBack) {
    bar->RgnSelect(2);
    actions = 0;
    press(bar, 10, 20);
    drag(bar, 10, 50); // off the bar: the selected state again
    EXPECT_EQ(regionsShown(), selectedShown(2));
    drag(bar, 200, 20); // over another region: still the selected state
    EXPECT_EQ(regionsShown(), selectedShown(2));
    drag(bar, 100, 20); // back: pressed again
    EXPECT_EQ(regionsShown(), (std::vector<QColor>{kPressedColours[0], kBarBackground, kBarBackground}));
    release(bar, 100, 20);
    EXPECT_EQ(bar->RgnSelect(), 0);
    EXPECT_EQ(actions, 1);
}

// Constructor(0) leaves the three regions of 124 as they were. A fresh bar 120 wide with one
// region has a region width of 120. AddImages keeps only one picture per region, and an empty list
// does not clear the pictures already kept.
TEST_F(TimersBarTest, ConstructorZeroChangesNothingAndImagesStopAtTheRegionCount) {
    bar->Constructor(0);
    EXPECT_EQ(bar->rgnCount(), 3);
    EXPECT_EQ(bar->rgnWidth(), 124);

    TestBar fresh;
    fresh.resize(120, 40);
    fresh.Constructor(1);
    EXPECT_EQ(fresh.rgnWidth(), 120);
    const PicturePtr first = solid(120, 40, Qt::red);
    fresh.AddImages({first, solid(120, 40, Qt::green), solid(120, 40, Qt::blue)});
    fresh.AddImages({});
    ASSERT_EQ(fresh.rgnImages().size(), 1u);
    EXPECT_EQ(fresh.rgnImages()[0], first);
    fresh.AddPressedImages({solid(120, 40, Qt::green), solid(120, 40, Qt::blue)});
    EXPECT_EQ(fresh.rgnPressedImages().size(), 1u);
}

TEST_F(TimersBarTest, LabelsSitOnTheRegionsCentreLines) {
    const auto& labels = bar->rgnLabels();
    ASSERT_EQ(labels.size(), 3u);
    // Each label's x is its region's centre: 124 / 2 = 62, then 186 and 310. The baseline is at y
    // 24, and text size is 12.
    const double xs[] = {62, 186, 310};
    const char* texts[] = {"Stopwatch", "Countdown", "Alarm Clock"};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(labels[i].text, QLatin1String(texts[i]));
        EXPECT_DOUBLE_EQ(labels[i].x, xs[i]);
        EXPECT_DOUBLE_EQ(labels[i].y, 24);
        EXPECT_DOUBLE_EQ(labels[i].textSize, 12);
    }
    // Black ink about each label's centre, above its baseline, none far from it.
    const PicturePtr backdrop = bar->backdrop();
    // Dark ink within 15 pixels of each centre, between y 14 and the baseline. At y 34, below the
    // text, only the background shows.
    for (const double x : xs) {
        bool ink = false;
        for (int dx = -15; dx <= 15 && !ink; ++dx)
            for (int y = 14; y <= 24 && !ink; ++y)
                ink = drawnAt(*backdrop, static_cast<int>(x) + dx, y).lightness() < 100;
        EXPECT_TRUE(ink) << x;
    }
    EXPECT_EQ(drawnAt(*backdrop, 62, 34), kBarBackground);
}

// With fewer labels than regions, the missing label is empty and placed at 0, 0.
TEST_F(TimersBarTest, ShortLabelListEndsWithAnEmptyLabel) {
    TestBar fresh;
    fresh.resize(372, 40);
    fresh.Constructor(3);
    fresh.AddLabels({"One", "Two"});
    const auto& labels = fresh.rgnLabels();
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[1].text, QStringLiteral("Two"));
    EXPECT_DOUBLE_EQ(labels[1].x, 186);
    EXPECT_TRUE(labels[2].text.isEmpty());
    EXPECT_DOUBLE_EQ(labels[2].x, 0);
    EXPECT_DOUBLE_EQ(labels[2].y, 0);
}

TEST_F(TimersBarTest, FailedDrawingKeepsThePreviousBackdrop) {
    TestBar fresh;
    fresh.resize(372, 40);
    fresh.Constructor(3);
    fresh.AddLabels({"One", "Two", "Three"});
    // Without a background picture nothing can be drawn.
    fresh.RgnSelect(-1);
    EXPECT_EQ(fresh.backdrop(), nullptr);

    PicturePtr background = solid(372, 40, kBarBackground);
    background->setTransparent(true);
    fresh.setBackground(background);
    // Two pictures for three regions: region 1's is null and region 2 has none.
    fresh.AddImages({solid(372, 40, Qt::red), nullptr});
    fresh.RgnSelect(-1);
    const PicturePtr shownBefore = fresh.backdrop();
    ASSERT_NE(shownBefore, nullptr);

    int raised = 0;
    QObject::connect(&fresh, &TimersBar::Action, [&] { ++raised; });
    // Where a region's picture cannot be drawn, the earlier backdrop stays. The selection still
    // moves to 2, and Action is raised for both calls.
    fresh.RgnSelect(1); // a region with an empty picture
    EXPECT_EQ(fresh.backdrop(), shownBefore);
    fresh.RgnSelect(2); // a region without a picture
    EXPECT_EQ(fresh.backdrop(), shownBefore);
    EXPECT_EQ(fresh.RgnSelect(), 2);
    EXPECT_EQ(raised, 2);
}

// Painting builds a new backdrop in the same selected state and then raises Paint. The handler's
// black pixel at 0, 0 stays on top, so Paint comes after the backdrop is drawn.
TEST_F(TimersBarTest, PaintRecomposesTheSelectedStateThenRaisesPaint) {
    int paints = 0;
    QObject::connect(bar, &Canvas::Paint, [&](Graphics& g) {
        ++paints;
        g.setForeColor(Qt::black);
        g.fillRect(0, 0, 1, 1);
    });
    bar->RgnSelect(1);
    const PicturePtr before = bar->backdrop();
    const QImage image = shown(*bar);
    EXPECT_EQ(paints, 1);
    EXPECT_NE(bar->backdrop(), before);
    EXPECT_EQ(regionsShown(), selectedShown(1));
    EXPECT_EQ(shownAt(image, 0, 0), QColor(Qt::black));
    EXPECT_EQ(shownAt(image, 186, 5), kSelected[1]);
}

TEST_F(TimersBarTest, BarIsDrawnAtTheScreenPixelRatio) {
    bar->RgnSelect(1);
    const qreal ratio = bar->pixelRatio();
    // The backdrop is sized in device pixels. At a ratio of 2, for example, it is 744 × 80.
    EXPECT_EQ(bar->backdrop()->image().size(), QSize(qRound(372 * ratio), qRound(40 * ratio)));
    const QImage image = shown(*bar);
    // The regions meet between two device pixels, without a blend.
    const int edge = qRound(124 * ratio);
    EXPECT_EQ(image.pixelColor(edge - 1, 4), kBarBackground);
    EXPECT_EQ(image.pixelColor(edge, 4), kSelected[1]);
}
