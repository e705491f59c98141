/*
 * Checks the Graphics drawing wrapper by painting into an in-memory white image through a QPainter
 * and reading pixels back. One test fills and frames rectangles in the drawing colour, and the
 * other measures a string at two text sizes and draws text on a baseline.
 */
#include "gui/Graphics.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Every untouched pixel reads back as white, so any pixel that is not white was drawn.
QImage blank(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

} // namespace

TEST(GraphicsTest, FillsAndFramesInTheDrawingColour) {
    QImage image = blank(10, 10);
    {
        QPainter painter(&image);
        Graphics g(painter, 10, 10);
        g.setForeColor(QColor(200, 10, 20));
        g.fillRect(2, 2, 3, 3);
        g.setForeColor(Qt::black);
        g.drawRect(5, 5, 4, 4);
    }
    EXPECT_EQ(image.pixelColor(2, 2), QColor(200, 10, 20));
    EXPECT_EQ(image.pixelColor(4, 4), QColor(200, 10, 20));
    EXPECT_EQ(image.pixelColor(5, 2), QColor(Qt::white)); // the fill ends after 3 pixels
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(8, 8), QColor(Qt::black)); // the frame's last pixel lies inside
    // (6,6) lies inside the 4 by 4 frame, so drawRect outlines the rectangle and does not fill it.
    EXPECT_EQ(image.pixelColor(6, 6), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(9, 9), QColor(Qt::white));
}

TEST(GraphicsTest, TextIsDrawnOnItsBaselineAndMeasuredInTheSetFont) {
    QImage image = blank(80, 30);
    double narrow = 0;
    double wide = 0;
    {
        QPainter painter(&image);
        Graphics g(painter, 80, 30);
        g.setTextSize(11);
        narrow = g.stringWidth(QStringLiteral("2007"));
        g.setTextSize(22);
        wide = g.stringWidth(QStringLiteral("2007"));
        g.setTextSize(12);
        g.drawString(QStringLiteral("MM"), 0, 20);
    }
    EXPECT_GT(narrow, 0);
    // Doubling the text size from 11 to 22 must make "2007" more than half as wide again.
    EXPECT_GT(wide, narrow * 1.5);
    bool inkAboveBaseline = false;
    bool inkBelowBaseline = false;
    for (int x = 0; x < 80; ++x) {
        for (int y = 0; y < 30; ++y) {
            // A pixel darker than lightness 128 counts as ink, and a row at or above y 20, the
            // baseline passed to drawString, counts as above it.
            if (image.pixelColor(x, y).lightness() < 128)
                (y <= 20 ? inkAboveBaseline : inkBelowBaseline) = true;
        }
    }
    EXPECT_TRUE(inkAboveBaseline);
    EXPECT_FALSE(inkBelowBaseline); // "M" has no descender
}
