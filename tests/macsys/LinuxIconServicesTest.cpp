/*
 * Tests LinuxIconServices through the counted references it hands out for type and creator codes,
 * for files and for picture files, and through plotIconRef, which draws them with a QPainter. The
 * fixture writes solid red PNGs into a FileTree, asks for references to them, and plots the icons
 * onto a white 64 by 64 image. Each test then checks single pixels for red or white. As the first
 * test shows, a lookup gives a count of one, acquire adds one, release takes one away, and at zero
 * the reference is no longer valid.
 */
#include "macsys/LinuxIconServices.h"
#include "macsys/FileTree.h"
#include "macsys/ZRK_LibMacFile.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Loose bounds, so a red that scaling has blended a little still counts; the dimmed test relies on
// a dimmed red failing them.
bool isRed(QRgb pixel) {
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60 && qAlpha(pixel) > 200;
}

// Exact on all three colour channels, with alpha not checked: any trace of the icon on a pixel
// makes it fail.
bool isWhite(QRgb pixel) {
    return qRed(pixel) == 255 && qGreen(pixel) == 255 && qBlue(pixel) == 255;
}

class LinuxIcons : public ::testing::Test {
protected:
    // A red picture file of the given size.
    FolderItemPtr redPicture(const std::string& name, int width, int height) {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(Qt::red);
        image.save(QString::fromStdString(tree.path(name).string()), "PNG");
        return tree.item(name);
    }

    // The icon plotted on a white 64 by 64 image.
    QImage plotted(std::int32_t ref, const IconServices::Rect& rect, std::int16_t alignment = 0,
                   std::int16_t transform = 0, std::int32_t* status = nullptr) {
        // The white background is what isWhite looks for, so any pixel the icon left alone reads
        // as white.
        QImage image(64, 64, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        const std::int32_t result = icons.plotIconRef(painter, rect, alignment, transform, ref);
        // The painter is ended before the image is returned, so it no longer paints on the image
        // that is handed out.
        painter.end();
        if (status)
            *status = result;
        return image;
    }

    std::int32_t iconFileRef(const FolderItemPtr& item) {
        std::int32_t ref = 0;
        // EXPECT rather than ASSERT, because ASSERT can only be used in a function returning void;
        // after a failure the returned ref stays 0.
        EXPECT_EQ(icons.getIconRefFromIconFile(*item, ref), 0);
        return ref;
    }

    FileTree tree;
    LinuxIconServices icons;
};

} // namespace

TEST_F(LinuxIcons, LookupsHandOutCountedReferences) {
    std::int32_t folder = 0;
    std::int32_t document = 0;
    ASSERT_EQ(icons.getIconRef("", "fldr", folder), 0);
    ASSERT_EQ(icons.getIconRef("macs", "????", document), 0);
    EXPECT_NE(folder, document);
    EXPECT_FALSE(icons.icon(folder).isNull());
    EXPECT_FALSE(icons.icon(document).isNull());
    // A fresh lookup starts with a count of one.
    EXPECT_EQ(icons.retainCount(folder), 1);

    EXPECT_EQ(icons.acquireIconRef(folder), 0);
    EXPECT_EQ(icons.retainCount(folder), 2);
    EXPECT_EQ(icons.releaseIconRef(folder), 0);
    EXPECT_TRUE(icons.isValidIconRef(folder));
    // The second release takes the count from one to zero, and the reference becomes invalid.
    EXPECT_EQ(icons.releaseIconRef(folder), 0);
    EXPECT_FALSE(icons.isValidIconRef(folder));

    // A painter with no device: each call below has to reject the reference before it paints
    // anything.
    QPainter idle;
    // The reference just released, zero, a negative number and an unknown large one are all
    // refused by acquire, release and plot.
    for (const std::int32_t ref : {folder, 0, -3, 999999}) {
        EXPECT_EQ(icons.acquireIconRef(ref), IconServices::kInvalidIconRef) << ref;
        EXPECT_EQ(icons.releaseIconRef(ref), IconServices::kInvalidIconRef) << ref;
        EXPECT_EQ(icons.plotIconRef(idle, {0, 0, 8, 8}, 0, 0, ref), IconServices::kInvalidIconRef);
    }
}

TEST_F(LinuxIcons, FileIconsFollowWhatTheItemIs) {
    tree.file("notes.txt", "hello");
    tree.folder("folder");
    const FolderItemPtr red = redPicture("red.png", 16, 16);
    // The Icon key of the action group that comes first must be ignored; only the Icon of the
    // [Desktop Entry] group, the absolute path of the red picture, decides the icon.
    tree.file("app.desktop", "[Desktop Action other]\nIcon=elsewhere\n[Desktop Entry]\nName=App\nIcon=" +
                                 red->path().string() + "\n");
    // An icon name the theme doesn't have still yields a non-null icon, as the loop below checks.
    tree.file("themeless.desktop", "[Desktop Entry]\nIcon=tarvex-no-such-icon-name\n");

    for (const char* name : {"notes.txt", "folder", "themeless.desktop"}) {
        std::int32_t ref = 0;
        EXPECT_EQ(icons.getIconRefFromFile(*tree.item(name), ref), 0) << name;
        EXPECT_FALSE(icons.icon(ref).isNull()) << name;
    }
    // A desktop file shows the icon of the application it starts.
    std::int32_t app = 0;
    ASSERT_EQ(icons.getIconRefFromFile(*tree.item("app.desktop"), app), 0);
    EXPECT_TRUE(isRed(plotted(app, {0, 0, 16, 16}).pixel(8, 8)));

    // Preset to 7 to show that a failed lookup clears the reference to 0.
    std::int32_t missing = 7;
    EXPECT_EQ(icons.getIconRefFromFile(*tree.item("missing"), missing), ZRK_LibMacFile::kFileNotFound);
    EXPECT_EQ(missing, 0);
}

TEST_F(LinuxIcons, IconFilesMustHoldAPicture) {
    const std::int32_t ref = iconFileRef(redPicture("icon.png", 32, 32));
    EXPECT_TRUE(isRed(plotted(ref, {0, 0, 32, 32}).pixel(16, 16)));

    tree.file("notes.txt", "no picture here");
    tree.folder("folder");
    const std::pair<const char*, std::int32_t> cases[] = {
        {"notes.txt", IconServices::kNoSuchIcon},
        {"folder", IconServices::kNoSuchIcon},
        {"missing.png", ZRK_LibMacFile::kFileNotFound},
    };
    for (const auto& [name, status] : cases) {
        // Preset to 5 to show that each failure clears the output to 0.
        std::int32_t none = 5;
        EXPECT_EQ(icons.getIconRefFromIconFile(*tree.item(name), none), status) << name;
        EXPECT_EQ(none, 0) << name;
    }
}

TEST_F(LinuxIcons, PlotsIntoTheRectangleWithoutItsRightAndBottomEdges) {
    const std::int32_t ref = iconFileRef(redPicture("icon.png", 32, 32));
    std::int32_t status = -1;
    // As the pixels show, the rectangle is top, left, bottom, right: it covers x 10 to 40 and y 20
    // to 50, that is 31 by 31, and leaves out column 41 and row 51.
    const QImage image = plotted(ref, {20, 10, 51, 41}, 0, 0, &status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(isRed(image.pixel(10, 20)));
    EXPECT_TRUE(isRed(image.pixel(40, 50)));
    EXPECT_TRUE(isWhite(image.pixel(41, 50)));
    EXPECT_TRUE(isWhite(image.pixel(40, 51)));
    EXPECT_TRUE(isWhite(image.pixel(9, 20)));
    EXPECT_TRUE(isWhite(image.pixel(10, 19)));

    // Top equal to bottom gives a rectangle of no height, which is refused with kParamErr.
    plotted(ref, {20, 10, 20, 41}, 0, 0, &status);
    EXPECT_EQ(status, ZRK_LibMacFile::kParamErr);
}

TEST_F(LinuxIcons, AlignmentPlacesAnIconThatDoesNotFillTheRectangle) {
    // Both icons are scaled to fit a 32 by 32 square: the wide one is 32 by 16, the tall one 16 by 32.
    const std::int32_t wide = iconFileRef(redPicture("wide.png", 16, 8));
    const std::int32_t tall = iconFileRef(redPicture("tall.png", 8, 16));
    struct Case {
        std::int32_t ref;
        std::int16_t alignment;
        QPoint inside;
        QPoint outside;
    };
    // The wide icon fills rows 8 to 23 when centred (0 and 1), rows 0 to 15 with 2 and rows 16 to
    // 31 with 3. The tall one is centred with 0 and 4, at the left with 8, at the right with 12,
    // and at the left with 10.
    const Case cases[] = {
        {wide, 0, {16, 16}, {16, 4}},  {wide, 1, {16, 16}, {16, 4}},   {wide, 2, {16, 4}, {16, 20}},
        {wide, 3, {16, 28}, {16, 12}}, {tall, 0, {16, 16}, {4, 16}},   {tall, 4, {16, 16}, {4, 16}},
        {tall, 8, {4, 16}, {20, 16}},  {tall, 12, {28, 16}, {12, 16}}, {tall, 10, {4, 16}, {28, 16}},
    };
    for (const Case& c : cases) {
        const QImage image = plotted(c.ref, {0, 0, 32, 32}, c.alignment);
        EXPECT_TRUE(isRed(image.pixel(c.inside))) << c.alignment;
        EXPECT_TRUE(isWhite(image.pixel(c.outside))) << c.alignment;
    }
}

TEST_F(LinuxIcons, DisabledTransformDrawsTheIconDimmed) {
    const std::int32_t ref = iconFileRef(redPicture("icon.png", 32, 32));
    EXPECT_TRUE(isRed(plotted(ref, {0, 0, 32, 32}, 0, 0).pixel(16, 16)));
    // Transform 1 dims the icon enough that the centre pixel no longer passes isRed.
    EXPECT_FALSE(isRed(plotted(ref, {0, 0, 32, 32}, 0, 1).pixel(16, 16)));
}

TEST_F(LinuxIcons, ThemeBrushes) {
    EXPECT_EQ(icons.themeBrushColor(-2), QColor(Qt::white));
    EXPECT_EQ(icons.themeBrushColor(-1), QColor(Qt::black));
    // For 1 only a valid colour is required, not a particular one.
    EXPECT_TRUE(icons.themeBrushColor(1).isValid());
}
