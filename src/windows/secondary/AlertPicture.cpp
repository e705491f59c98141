/*
 * Sets a canvas's backdrop to the bundle picture Timer64.tiff, made transparent when it loads.
 */
#include "windows/secondary/AlertPicture.h"

#include "gui/Canvas.h"

void AlertPicture::show(Canvas& canvas) {
    PicturePtr picture = canvas.bundlePicture(QStringLiteral("Timer64"), QStringLiteral("tiff"));
    // Without a picture, the null pointer is still passed on as the backdrop.
    if (picture)
        picture->setTransparent(true);
    canvas.setBackdrop(picture);
}
