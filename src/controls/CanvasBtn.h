#pragma once

#include "gui/Canvas.h"

#include <QColor>
#include <QString>

// The base of the picture buttons: a canvas holding the three state pictures of a button (normal,
// pressed, disabled) and the caption settings of a picture button.
class CanvasBtn : public Canvas {
    Q_OBJECT
    // Design properties, so that a window design can set them.
    Q_PROPERTY(QString caption MEMBER caption)
    Q_PROPERTY(int captionSize MEMBER captionSize)
    Q_PROPERTY(int captionPosition MEMBER captionPosition)
public:
    explicit CanvasBtn(QWidget* parent = nullptr);

    // Draws one state picture onto the drawing surface at (0, 0), at its own size: 0 normal,
    // 1 pressed, 2 disabled; any other state draws nothing.
    virtual void RefreshButton(int state);
    // Drops the three state pictures.
    virtual void Destructor();
    // Whether (x, y), relative to the control's top-left corner, lies outside the control; the right
    // and bottom edges (x = Width, y = Height) count as inside.
    virtual bool IsMouseDraggedOutOfCanvas(int x, int y);

    // Text drawn beside the icon by the toolbar item button.
    QString caption;
    // Caption text size in points; 0 = the subclass's default.
    int captionSize = 0;
    // 0 = caption below the icon, 1 = right of the icon.
    int captionPosition = 0;

protected:
    // Centres an element of width × height in the control: sets IconXPos and IconYPos.
    virtual void CenterGraphicElement(int width, int height);

    // The icon-and-mask recipe at width × height: the icon cut out by its mask in the normal, pressed
    // and disabled pictures, the pressed one darkened (every colour channel 135/255 of the icon's),
    // the disabled one faded (120/255 of the icon's opacity). Changes nothing when the icon or the
    // mask is nil, or when the normal or the pressed picture does not exist.
    void applyIconAndMask(const PicturePtr& icon, const PicturePtr& mask, int width, int height);
    // Steps of the recipe: the work picture and work mask, icon and mask scaled into new pictures of
    // width × height (false when either cannot be made) ...
    bool makeWorkPictures(const Picture& icon, const Picture& mask, int width, int height, PicturePtr& work,
                          PicturePtr& workMask) const;
    // ... and their use on the existing state pictures.
    void applyWorkPictures(Picture& work, Picture& workMask);

    PicturePtr iconDisabled;
    PicturePtr iconPressed;
    PicturePtr iconDepressed;
    QString ButtonLabel;
    int IconXPos = 0;
    int IconYPos = 0;
    QColor LabelDisabledColor;
    bool windowIsComposite = false;
};
