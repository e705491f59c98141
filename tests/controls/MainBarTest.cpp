/*
 * Tests MainBar and ClockBar as they load their region pictures and labels from a temporary bundle
 * of SVG drawings and a localizable strings table. Opening raises Open and builds per-region
 * selected and pressed pictures, a no-selection picture and a backdrop, all drawn at the bar's
 * size times the screen pixel ratio. Selecting a region, by click or by RgnSelect, raises Action
 * and redraws the backdrop with that region's picture over the grey background. Tests that remove
 * a picture from the bundle check how each bar copes without it.
 */
#include "controls/MainBar.h"
#include "controls/ClockBar.h"

#include "ControlPictures.h"
#include "foundation/TemporaryBundle.h"
#include "support/MouseActions.h"

#include <QColor>
#include <gtest/gtest.h>

using namespace ControlPictures;
using namespace MouseActions;

namespace {

// A drawing of width × 40 units, see-through but for the rectangle from x over w units in colour.
QByteArray drawing(int width, int x, int w, const char* colour) {
    // Both "%1" placeholders take the width, so the drawing's size and its view box match.
    return QStringLiteral(
               R"(<svg xmlns="http://www.w3.org/2000/svg" width="%1" height="40" viewBox="0 0 %1 40">
  <rect x="%2" y="0" width="%3" height="40" fill="%4"/>
</svg>)")
        .arg(width)
        .arg(x)
        .arg(w)
        .arg(QLatin1String(colour))
        .toUtf8();
}

// Bars filled from a bundle of their own: pictures drawn for the test, some labels translated.
class MainBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each of the three regions covers 124 of the 372 units, so the rectangle for region i
        // starts at 124 × i, with a different colour when selected and when pressed.
        const char* letters[] = {"A", "B", "C"};
        const char* selected[] = {"#dc0000", "#00b400", "#0000dc"};
        const char* pressed[] = {"#6e0000", "#005a00", "#00006e"};
        for (int region = 0; region < 3; ++region) {
            const QString letter = QLatin1String(letters[region]);
            bundle.write(QStringLiteral("Nav_%1_selected.svg").arg(letter),
                         drawing(372, region * 124, 124, selected[region]));
            bundle.write(QStringLiteral("Nav_%1_pressed.svg").arg(letter),
                         drawing(372, region * 124, 124, pressed[region]));
        }
        // The no-selection drawing fills the whole bar in #c8c8c8, the grey that kBackground holds
        // as (200, 200, 200).
        bundle.write(QStringLiteral("Nav_NoSelection.svg"), drawing(372, 0, 372, "#c8c8c8"));
        bundle.write(QStringLiteral("NavD_selected.svg"), drawing(120, 0, 120, "#dc0000"));
        bundle.write(QStringLiteral("NavD_pressed.svg"), drawing(120, 0, 120, "#6e0000"));
        bundle.write(QStringLiteral("NavD_NoSelection.svg"), drawing(120, 0, 120, "#c8c8c8"));
        // Only "Stopwatch" and "Clock" are translated; any other key is shown as it stands.
        bundle.write(QStringLiteral("en.lproj/localizable.strings"),
                     "\"Stopwatch\" = \"Chrono\";\n\"Clock\" = \"Horloge\";\n");
        window.resize(500, 60);
    }

    template <typename Bar> Bar* makeBar(int width) {
        auto* bar = new Bar(&window);
        bar->setGeometry(0, 10, width, 40);
        // Each bar's Open and Action signals are counted in the fixture.
        QObject::connect(bar, &Bar::Open, [this] { ++opens; });
        QObject::connect(bar, &Bar::Action, [this] { ++actions; });
        return bar;
    }

    TemporaryBundle bundle;
    QWidget window;
    int opens = 0;
    int actions = 0;
};

const QColor kBackground(200, 200, 200);

} // namespace

TEST_F(MainBarTest, OpensWithItsPicturesLabelsAndNoSelection) {
    MainBar* bar = makeBar<MainBar>(372);
    bar->open();
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(bar->RgnSelect(), -1);
    EXPECT_EQ(bar->rgnCount(), 3);
    EXPECT_EQ(bar->rgnWidth(), 124);
    ASSERT_EQ(bar->rgnImages().size(), 3u);
    ASSERT_EQ(bar->rgnPressedImages().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_NE(bar->rgnImages()[i], nullptr);
        EXPECT_TRUE(bar->rgnImages()[i]->transparent());
        ASSERT_NE(bar->rgnPressedImages()[i], nullptr);
        EXPECT_TRUE(bar->rgnPressedImages()[i]->transparent());
    }
    ASSERT_NE(bar->noSelectionImage(), nullptr);
    EXPECT_TRUE(bar->noSelectionImage()->transparent());
    // Translated where the table has the key, the key itself where not.
    ASSERT_EQ(bar->rgnLabels().size(), 3u);
    EXPECT_EQ(bar->rgnLabels()[0].text, QStringLiteral("Chrono"));
    EXPECT_EQ(bar->rgnLabels()[1].text, QStringLiteral("Countdown"));
    EXPECT_EQ(bar->rgnLabels()[2].text, QStringLiteral("Alarm Clock"));
    ASSERT_NE(bar->backdrop(), nullptr);
    EXPECT_EQ(drawnAt(*bar->backdrop(), 300, 4), kBackground);

    // x = 200 falls in region 1, which spans 124 to 247, so that region turns green at x = 200
    // while x = 60 in region 0 stays grey.
    click(bar, 200, 20);
    EXPECT_EQ(bar->RgnSelect(), 1);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(drawnAt(*bar->backdrop(), 200, 4), QColor(0, 180, 0));
    EXPECT_EQ(drawnAt(*bar->backdrop(), 60, 4), kBackground);
}

TEST_F(MainBarTest, PicturesAreDrawnAtTheBarSizeAndScreenPixelRatio) {
    MainBar* bar = makeBar<MainBar>(372);
    bar->open();
    const qreal ratio = bar->pixelRatio();
    // Each picture is rendered in device pixels: 372 × 40 scaled by the ratio, rounded.
    const QSize pixels(qRound(372 * ratio), qRound(40 * ratio));
    EXPECT_EQ(bar->noSelectionImage()->image().size(), pixels);
    EXPECT_EQ(bar->rgnImages()[0]->image().size(), pixels);
    EXPECT_EQ(bar->backdrop()->image().size(), pixels);
    bar->RgnSelect(2);
    const QImage image = shown(*bar);
    // Region 2 starts at 248 units, so the blue begins exactly at the scaled, rounded pixel column
    // and the column before it is still background.
    const int edge = qRound(248 * ratio);
    EXPECT_EQ(image.pixelColor(edge - 1, 2), kBackground);
    EXPECT_EQ(image.pixelColor(edge, 2), QColor(0, 0, 220));
}

TEST_F(MainBarTest, MissingPictureIsAnEmptyEntryAndEndsTheWhiteTransparency) {
    bundle.resources()->child(QStringLiteral("Nav_B_selected.svg"))->remove();
    MainBar* bar = makeBar<MainBar>(372);
    bar->open();
    const auto& images = bar->rgnImages();
    ASSERT_EQ(images.size(), 3u);
    EXPECT_TRUE(images[0]->transparent());
    // The region whose selected picture was removed keeps a null entry, so the list still has
    // three entries; the entry after it is loaded but no longer transparent.
    EXPECT_EQ(images[1], nullptr);
    ASSERT_NE(images[2], nullptr);
    EXPECT_FALSE(images[2]->transparent());
    EXPECT_EQ(opens, 1);

    // Selecting the region without a picture keeps what was shown.
    const PicturePtr before = bar->backdrop();
    bar->RgnSelect(1);
    EXPECT_EQ(actions, 1);
    // Selecting that region still raises Action, but the backdrop stays the same picture object as
    // before.
    EXPECT_EQ(bar->backdrop(), before);
}

TEST_F(MainBarTest, OpensWhenFirstShown) {
    MainBar* bar = makeBar<MainBar>(372);
    window.show();
    // Showing the window opens the bar without any explicit call to open.
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(bar->rgnCount(), 3);
}

TEST_F(MainBarTest, ClockBarHasOneRegionLabelledClock) {
    ClockBar* bar = makeBar<ClockBar>(120);
    bar->open();
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(bar->rgnCount(), 1);
    EXPECT_EQ(bar->rgnWidth(), 120);
    EXPECT_EQ(bar->rgnImages().size(), 1u);
    EXPECT_TRUE(bar->rgnImages()[0]->transparent());
    ASSERT_EQ(bar->rgnLabels().size(), 1u);
    EXPECT_EQ(bar->rgnLabels()[0].text, QStringLiteral("Horloge"));
    // The single label is centred in the 120-unit region, at x = 60, with its y at 24.
    EXPECT_DOUBLE_EQ(bar->rgnLabels()[0].x, 60);
    EXPECT_DOUBLE_EQ(bar->rgnLabels()[0].y, 24);

    // The window clears one bar from the other's Action: -1 raises nothing.
    bar->RgnSelect(0);
    bar->RgnSelect(-1);
    // Clearing with -1 raises no Action, so a bar cleared from the other bar's Action does not
    // start a loop, and its backdrop goes back to grey.
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(drawnAt(*bar->backdrop(), 10, 4), kBackground);
}

TEST_F(MainBarTest, ClockBarHandsOverNoMissingPicture) {
    bundle.resources()->child(QStringLiteral("NavD_selected.svg"))->remove();
    bundle.resources()->child(QStringLiteral("NavD_NoSelection.svg"))->remove();
    ClockBar* bar = makeBar<ClockBar>(120);
    bar->open();
    // Without its selected picture, ClockBar's list of images is empty rather than holding a null
    // entry, while its pressed list still has its one picture.
    EXPECT_TRUE(bar->rgnImages().empty());
    EXPECT_EQ(bar->rgnPressedImages().size(), 1u);
    EXPECT_EQ(bar->noSelectionImage(), nullptr);
    EXPECT_EQ(bar->backdrop(), nullptr);
    EXPECT_EQ(opens, 1);
}
