/*
 * Checks how pictures are drawn into other pictures, using small solid pictures built by
 * solid(width, height, colour), with an optional pixel ratio. Results are read back in two ways.
 * drawnAt reads drawable(), where the mask and the transparent flag show up as alpha. colourAt
 * flattens image() over white. The tests cover the mask's grey-to-opacity rule, when white is left
 * out, placing and scaling, veils laid over colours and over masks, and point-to-pixel mapping at
 * ratio 2.
 */
#include "gui/SolidPicture.h"
#include "platform/Picture.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <memory>

// Drawing pictures into pictures: masks, the white-is-transparent flag, scaling and the veils that
// the picture buttons build from them. Colours are compared channel by channel within ±1.

namespace {

// The colour a drawn picture puts down at (x, y) of its image, with its opacity as alpha.
QColor drawnAt(const Picture& picture, int x, int y) {
    // Unlike image(), drawable() carries the mask's opacity and the transparent flag in its alpha
    // channel.
    return picture.drawable().pixelColor(x, y);
}

// A picture's colour at (x, y) of its image, by the pictures' rule: laid over white.
QColor colourAt(const Picture& picture, int x, int y) {
    // In premultiplied form each channel is already scaled by alpha, so adding the missing 255 −
    // alpha lays the pixel over white. For example, black at alpha 128 stays (0, 0, 0, 128), white
    // is 127, and the result is grey 127.
    const QRgb pixel = picture.image().convertToFormat(QImage::Format_ARGB32_Premultiplied).pixel(x, y);
    const int white = 255 - qAlpha(pixel);
    return QColor(qRed(pixel) + white, qGreen(pixel) + white, qBlue(pixel) + white);
}

// A tolerance of 1 on each channel absorbs rounding from premultiplication and blending.
void expectNear(const QColor& actual, int red, int green, int blue, int alpha = 255) {
    EXPECT_NEAR(actual.red(), red, 1);
    EXPECT_NEAR(actual.green(), green, 1);
    EXPECT_NEAR(actual.blue(), blue, 1);
    EXPECT_NEAR(actual.alpha(), alpha, 1);
}

} // namespace

TEST(PictureDrawingTest, MaskGreyLevelGivesTheOpacity) {
    struct Case {
        int grey;
        int opacity;
    };
    // The opacity is 255 minus the grey level, so grey 64 gives 191 and grey 135 gives 120.
    const Case cases[] = {{0, 255}, {64, 191}, {120, 135}, {135, 120}, {200, 55}, {255, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grey);
        const PicturePtr picture = solid(4, 4, QColor(200, 100, 50));
        picture->mask(true)->fill(QColor(c.grey, c.grey, c.grey));
        const QColor drawn = drawnAt(*picture, 1, 1);
        EXPECT_NEAR(drawn.alpha(), c.opacity, 1);
        // At zero opacity the channels carry no colour, so they are only checked when something
        // shows.
        if (c.opacity > 0) {
            EXPECT_NEAR(drawn.red(), 200, 2);
            EXPECT_NEAR(drawn.green(), 100, 2);
        }
    }
}

TEST(PictureDrawingTest, MaskIsMadeOnFirstRequestOpaqueAndPixelForPixel) {
    const PicturePtr picture = solid(5, 3, Qt::red, 2);
    // A picture has no mask until mask(true) is called, and later requests return that same mask.
    EXPECT_EQ(picture->mask(), nullptr);
    const PicturePtr mask = picture->mask(true);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(picture->mask(true), mask);
    EXPECT_EQ(mask->image().size(), picture->image().size());
    EXPECT_EQ(mask->width(), 5);
    EXPECT_EQ(mask->height(), 3);
    // At ratio 2 the 5 × 3 picture is 10 × 6 pixels, so (9, 5) is its last pixel. A freshly made
    // mask leaves that pixel fully opaque.
    expectNear(drawnAt(*picture, 9, 5), 255, 0, 0, 255);
}

TEST(PictureDrawingTest, WhiteIsLeftOutOnlyWithTransparent) {
    const PicturePtr source = solid(4, 1, Qt::white);
    source->image().setPixelColor(1, 0, QColor(10, 20, 30));
    // A soft edge: white at half opacity is still white.
    source->image().setPixelColor(2, 0, QColor(255, 255, 255, 128));
    source->image().setPixelColor(3, 0, QColor(0, 0, 0, 128));

    expectNear(drawnAt(*source, 0, 0), 255, 255, 255, 255);
    expectNear(drawnAt(*source, 2, 0), 255, 255, 255, 255); // laid over white
    // Without the flag, half-opaque black is laid over white and comes out as opaque grey 127.
    expectNear(drawnAt(*source, 3, 0), 127, 127, 127, 255);

    source->setTransparent(true);
    // With the flag, white pixels get alpha 0, including the half-opaque white, while other
    // colours keep their own alpha.
    EXPECT_EQ(drawnAt(*source, 0, 0).alpha(), 0);
    EXPECT_EQ(drawnAt(*source, 2, 0).alpha(), 0);
    expectNear(drawnAt(*source, 1, 0), 10, 20, 30, 255);
    expectNear(drawnAt(*source, 3, 0), 0, 0, 0, 128); // the soft edge keeps its opacity

    const PicturePtr target = solid(4, 1, QColor(0, 0, 255));
    // The white pixels let the target's blue show through. The coloured pixel replaces the blue.
    target->drawPicture(*source, 0, 0);
    expectNear(colourAt(*target, 0, 0), 0, 0, 255);
    expectNear(colourAt(*target, 1, 0), 10, 20, 30);
    expectNear(colourAt(*target, 2, 0), 0, 0, 255);
}

TEST(PictureDrawingTest, DrawsAtAPositionAndScaledFromAPart) {
    // Four 2 × 2 quadrants: red, green / blue, black.
    const PicturePtr source = solid(4, 4, Qt::red);
    {
        QPainter painter(&source->surface());
        painter.fillRect(2, 0, 2, 2, Qt::green);
        painter.fillRect(0, 2, 2, 2, Qt::blue);
        painter.fillRect(2, 2, 2, 2, Qt::black);
    }
    const PicturePtr target = solid(10, 10, Qt::white);
    // Placed at (5, 1), the 4 × 4 source covers x 5 to 8 and y 1 to 4. So (4, 1) and (9, 5) lie
    // just outside it, and (8, 4) is in the black quadrant.
    target->drawPicture(*source, 5, 1);
    expectNear(colourAt(*target, 4, 1), 255, 255, 255);
    expectNear(colourAt(*target, 5, 1), 255, 0, 0);
    expectNear(colourAt(*target, 8, 4), 0, 0, 0);
    expectNear(colourAt(*target, 9, 5), 255, 255, 255);

    // The green quadrant alone, scaled to 4 × 4 at (0, 6).
    target->drawPicture(*source, 0, 6, 4, 4, 2, 0, 2, 2);
    for (const QPoint at : {QPoint(0, 6), QPoint(3, 9), QPoint(1, 8)})
        expectNear(colourAt(*target, at.x(), at.y()), 0, 255, 0);
    // The pixel just right of the 4-wide destination is left white.
    expectNear(colourAt(*target, 4, 6), 255, 255, 255);
}

TEST(PictureDrawingTest, BlackVeilOfGrey135LeavesThatShareOfEveryChannel) {
    const PicturePtr target = solid(3, 1, QColor(200, 100, 50));
    target->image().setPixelColor(1, 0, QColor(255, 255, 255));
    target->image().setPixelColor(2, 0, QColor(0, 128, 17));
    const PicturePtr veil = solid(3, 1, Qt::black);
    veil->mask(true)->fill(QColor(135, 135, 135));

    // The veil's grey-135 mask gives an opacity of 120, so black covers 120/255 and leaves 135/255
    // of each channel: 200 becomes 105.
    target->drawPicture(*veil, 0, 0);

    const auto share = [](int channel) { return channel * 135 / 255; };
    expectNear(colourAt(*target, 0, 0), share(200), share(100), share(50));
    expectNear(colourAt(*target, 1, 0), share(255), share(255), share(255));
    // A zero channel stays zero under a black veil.
    expectNear(colourAt(*target, 2, 0), 0, share(128), share(17));
}

TEST(PictureDrawingTest, WhiteVeilOfGrey120OnAMaskLeavesThatShareOfTheOpacity) {
    for (const int grey : {0, 100, 200, 255}) {
        SCOPED_TRACE(grey);
        const PicturePtr picture = solid(2, 2, QColor(30, 60, 90));
        picture->mask(true)->fill(QColor(grey, grey, grey));
        const PicturePtr veil = solid(2, 2, Qt::white);
        veil->mask(true)->fill(QColor(120, 120, 120));

        // Drawn into the mask, the white veil (at opacity 135) lightens the grey, so the picture's
        // opacity keeps 120/255 of its value. For grey 100 that gives 155 × 120 / 255, about 72.
        picture->mask(true)->drawPicture(*veil, 0, 0);

        const QColor drawn = drawnAt(*picture, 1, 1);
        EXPECT_NEAR(drawn.alpha(), (255 - grey) * 120 / 255, 1);
        // Grey 255 leaves the picture wholly transparent, so its colour is not checked.
        if (grey < 255) {
            EXPECT_NEAR(drawn.red(), 30, 2);
            EXPECT_NEAR(drawn.blue(), 90, 2);
        }
    }
}

TEST(PictureDrawingTest, PointsAndPixelsAtPixelRatio2) {
    // At ratio 2, 6 × 4 points is an image of 12 × 8 pixels, while width and height stay in
    // points.
    const PicturePtr target = solid(6, 4, Qt::white, 2);
    EXPECT_EQ(target->image().size(), QSize(12, 8));
    EXPECT_EQ(target->width(), 6);
    EXPECT_EQ(target->height(), 4);

    // A one-point black column of a ratio-2 source lands as exactly two sharp pixel columns.
    const PicturePtr source = solid(3, 4, Qt::white, 2);
    {
        QPainter painter(&source->surface());
        painter.fillRect(QRectF(1, 0, 1, 4), Qt::black);
    }
    source->setTransparent(true);
    // The source's black column at point 1, drawn at point 2, lands on point 3, which is pixels 6
    // and 7.
    target->drawPicture(*source, 2, 0);
    for (int x = 0; x < 12; ++x) {
        SCOPED_TRACE(x);
        const int expected = x == 6 || x == 7 ? 0 : 255;
        expectNear(colourAt(*target, x, 3), expected, expected, expected);
    }

    // A ratio-1 picture drawn at its own size covers the same points.
    const PicturePtr coarse = solid(1, 1, Qt::red);
    // A 1 × 1 picture at ratio 1 covers one point, that is pixels 0 to 1 on each axis: (1, 1)
    // turns red and (2, 1) stays white.
    target->drawPicture(*coarse, 0, 0);
    expectNear(colourAt(*target, 1, 1), 255, 0, 0);
    expectNear(colourAt(*target, 2, 1), 255, 255, 255);
}

TEST(PictureDrawingTest, DrawnIntoPicturesStayWhiteForReadersThatIgnoreOpacity) {
    const PicturePtr target = solid(2, 1, Qt::white);
    const PicturePtr source = solid(1, 1, Qt::red);
    target->drawPicture(*source, 1, 0);
    // RGB32 drops alpha, so the untouched pixel only reads white if drawing left it opaque white.
    const QImage flat = target->image().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(flat.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(flat.pixelColor(1, 0), QColor(Qt::red));
}
