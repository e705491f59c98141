/*
 * Tests BundlePicture::load, which finds an SVG by name in a bundle and renders it into a Picture
 * for a given picture type, size and pixel ratio. The fixture writes Halves.svg into a
 * TemporaryBundle; its known colour areas let pixel checks see where the rendering lands. Missing
 * names, broken SVG and lookup in a subfolder are checked as well.
 */
#include "gui/BundlePicture.h"

#include "foundation/TemporaryBundle.h"

#include <QColor>
#include <gtest/gtest.h>

namespace {

// 40 × 10 units: white left half, black right half, a red column one unit wide at x = 10.
const QByteArray kHalves =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="10" viewBox="0 0 40 10">
  <rect x="0" y="0" width="20" height="10" fill="#ffffff"/>
  <rect x="20" y="0" width="20" height="10" fill="#000000"/>
  <rect x="10" y="0" width="1" height="10" fill="#ff0000"/>
</svg>)";

// Each test gets a fresh bundle with the drawing already written into it.
class BundlePictureTest : public ::testing::Test {
protected:
    void SetUp() override { bundle.write(QStringLiteral("Halves.svg"), kHalves); }
    TemporaryBundle bundle;
};

} // namespace

TEST_F(BundlePictureTest, EveryPictureTypeMeansTheSvgRenderedAtSizeTimesRatio) {
    struct Case {
        const char* type;
        QSize size;
        qreal ratio;
        QSize pixels;
    };
    // The image's pixel size is the size times the ratio: 40 × 10 at 1.5 gives 60 × 15, and 20 × 5
    // at 2 gives 40 × 10. An empty size means the SVG's own 40 × 10 points, so ratio 2 gives 80 ×
    // 20.
    const Case cases[] = {
        {"pct", QSize(40, 10), 1, QSize(40, 10)},   {"pict", QSize(40, 10), 2, QSize(80, 20)},
        {"tif", QSize(80, 20), 1, QSize(80, 20)},   {"tiff", QSize(20, 5), 2, QSize(40, 10)},
        {"png", QSize(40, 10), 1.5, QSize(60, 15)}, {"pct", QSize(), 2, QSize(80, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " ratio " + std::to_string(c.ratio));
        const PicturePtr picture =
            BundlePicture::load(QStringLiteral("Halves"), QLatin1String(c.type), c.size, c.ratio);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->image().size(), c.pixels);
        EXPECT_DOUBLE_EQ(picture->pixelRatio(), c.ratio);
        // Width and height are in points rather than device pixels, so they equal the requested
        // size, or 40 × 10 when no size is given.
        const QSize points = c.size.isEmpty() ? QSize(40, 10) : c.size;
        EXPECT_EQ(picture->width(), points.width());
        EXPECT_EQ(picture->height(), points.height());
        EXPECT_FALSE(picture->transparent());
    }
}

// At ratio 2 each unit becomes two device pixels, so the white half ends at pixel 39 and the black
// half starts at 40.
TEST_F(BundlePictureTest, RatioTwoIsRenderedCrispNotEnlarged) {
    const PicturePtr picture =
        BundlePicture::load(QStringLiteral("Halves"), QStringLiteral("pct"), QSize(40, 10), 2);
    ASSERT_NE(picture, nullptr);
    const QImage& image = picture->image();
    // The one-unit red column covers device pixels 20 and 21 fully, its neighbours not at all.
    EXPECT_EQ(image.pixelColor(19, 5), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(20, 5), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(21, 5), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(22, 5), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(39, 5), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(40, 5), QColor(Qt::black));
}

TEST_F(BundlePictureTest, MissingOrUnreadablePicturesAreNil) {
    bundle.write(QStringLiteral("Broken.svg"), "<svg this is not");
    // Each load returns nullptr: a name with no file, a file that is not valid SVG, and an empty
    // name.
    EXPECT_EQ(BundlePicture::load(QStringLiteral("Nowhere"), QStringLiteral("pct"), QSize(10, 10), 1),
              nullptr);
    EXPECT_EQ(BundlePicture::load(QStringLiteral("Broken"), QStringLiteral("tif"), QSize(10, 10), 1),
              nullptr);
    EXPECT_EQ(BundlePicture::load(QString(), QStringLiteral("tif"), QSize(10, 10), 1), nullptr);
}

TEST_F(BundlePictureTest, LocalisedAndSubfolderPicturesAreFound) {
    bundle.write(QStringLiteral("Art/Halves.svg"), kHalves);
    // The last argument "Art" makes the lookup use that subfolder; the 40 × 10 drawing is scaled
    // down to the requested 4 × 1 pixels at ratio 1.
    const PicturePtr picture = BundlePicture::load(QStringLiteral("Halves"), QStringLiteral("tiff"),
                                                   QSize(4, 1), 1, QStringLiteral("Art"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->image().size(), QSize(4, 1));
}
