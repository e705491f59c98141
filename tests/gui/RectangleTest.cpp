/*
 * Tests that Rectangle paints its fill inside a border frame of the set width, rendering it off
 * screen into an image. It also checks that the rectangle raises Open when shown, takes no focus
 * and lets mouse presses through.
 */
#include "gui/Rectangle.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
// Renders into a transparent image of the widget's size, so each pixel read back is exactly what
// Rectangle painted.
QImage drawn(Rectangle& rectangle) {
    QImage image(rectangle.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    rectangle.render(&image);
    return image;
}
} // namespace

TEST(RectangleTest, FillsItsInsideAndFramesItWithTheBorderWidth) {
    struct Case {
        int borderWidth;
        QPoint point;
        QColor expected;
    };
    // On a 20x10 rectangle, width 1 makes (0,0) and (19,9) border and (1,1) fill. Width 3 makes
    // columns 0 to 2 border, so (2,5) is red and (3,5) green.
    const Case cases[] = {
        {1, {0, 0}, Qt::red},   {1, {1, 1}, Qt::green}, {1, {19, 9}, Qt::red},   {3, {2, 5}, Qt::red},
        {3, {3, 5}, Qt::green}, {0, {0, 0}, Qt::green}, {-4, {0, 0}, Qt::green}, // a negative width is no
                                                                                 // border
        {50, {10, 5}, Qt::red}, // wider than the rectangle: all border, nothing outside it
    };
    for (const Case& c : cases) {
        Rectangle rectangle;
        rectangle.resize(20, 10);
        rectangle.setFillColor(Qt::green);
        rectangle.setBorderColor(Qt::red);
        rectangle.setBorderWidth(c.borderWidth);
        EXPECT_EQ(drawn(rectangle).pixelColor(c.point), c.expected) << c.borderWidth << " at " << c.point.x();
    }
}

TEST(RectangleTest, TakesNoFocusAndLetsPressesThrough) {
    QWidget window;
    auto* rectangle = new Rectangle(&window);
    int opened = 0;
    QObject::connect(rectangle, &Rectangle::Open, [&] { ++opened; });
    window.show();
    // Open has been raised exactly once by the time the parent window is first shown.
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(rectangle->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(rectangle->testAttribute(Qt::WA_TransparentForMouseEvents));
}
