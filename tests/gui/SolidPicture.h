/*
 * Gives tests a shared Picture of the given size and pixel ratio, 32 bits deep, filled with one
 * colour.
 */
#pragma once

#include "platform/Picture.h"

#include <QColor>
#include <memory>

// A picture of one colour.
inline PicturePtr solid(int width, int height, const QColor& colour, qreal ratio = 1) {
    auto picture = std::make_shared<Picture>(width, height, 32, ratio);
    picture->fill(colour);
    return picture;
}
