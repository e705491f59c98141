#pragma once

#include "gui/Canvas.h"

#include <QString>
#include <QStringList>
#include <vector>

// A segmented selector drawn entirely from pictures: the control is divided into equal regions side
// by side, of which at most one is selected. Releasing the mouse button over the region that was
// pressed selects it; selecting a region, by the user or by code, raises Action. What it shows is a
// background picture, per region a picture of the bar with that region selected and one with it
// pressed, and per region a text label, all drawn whole at the top-left corner.
class TimersBar : public Canvas {
    Q_OBJECT
public:
    // A label: its text, centred horizontally on x with its baseline on y, at textSize points in the
    // system font, plain and black.
    struct TextShape {
        QString text;
        double textSize = 0;
        double x = 0;
        double y = 0;
    };

    explicit TimersBar(QWidget* parent = nullptr);

    // Selects region value (-1, or any value outside the regions, selects none), shows it, ends any
    // press shown, and raises Action when a region is selected, also the one already selected.
    virtual void RgnSelect(int value);
    // The selected region, -1 for none.
    virtual int RgnSelect() const;
    // Divides the bar into count regions of the bar's present width; count 0 changes nothing.
    virtual void Constructor(int count);
    // Append the first (region count) pictures to the selected-state (pressed-state) pictures.
    virtual void AddImages(const std::vector<PicturePtr>& pictures);
    virtual void AddPressedImages(const std::vector<PicturePtr>& pictures);
    // Appends one label per region, each on its region's centre line, at 12 points; a list shorter
    // than the regions ends the labels with an empty one.
    virtual void AddLabels(const QStringList& labels);

    // What the bar holds, for its holder to read.
    int rgnCount() const { return pRgnCount; }
    int rgnWidth() const { return pRgnWidth; }
    int pressedRgn() const { return pPressedRgn; }
    const std::vector<PicturePtr>& rgnImages() const { return pRgnImages; }
    const std::vector<PicturePtr>& rgnPressedImages() const { return pRgnPressedImages; }
    const std::vector<TextShape>& rgnLabels() const { return pRgnLabels; }
    PicturePtr noSelectionImage() const { return pRgnNoSelectionImage; }

Q_SIGNALS:
    void Action();

protected:
    void Event_MouseDrag(int x, int y) override;
    void Event_Paint(Graphics& g) override;
    void Event_MouseUp(int x, int y) override;
    bool Event_MouseDown(int x, int y) override;

    // The text of key in the application's "localizable" table; the key itself when missing.
    static QString localizedLabel(const QString& key);

    // The background picture, drawn under everything.
    PicturePtr pRgnNoSelectionImage;

private:
    // Composes the backdrop: background, the selected region's picture, labels. A missing picture or
    // label ends the drawing and the previous backdrop stays.
    void RgnDrawSelected();
    // The region under (x, y), relative to the bar; -1 outside. The right and bottom edges count as
    // inside, so x = Width gives the region count, which names no region.
    int RgnPressed(int x, int y) const;
    // Composes the backdrop of a press: background, the pressed region's picture (none when it has
    // none), labels; no region looks selected.
    void RgnDrawPressed();
    void RgnDrawLabels(Graphics& g);
    // A new blank picture of the bar's size that does not draw its white.
    PicturePtr blankBackdrop() const;
    void drawLabelsInto(Picture& picture);

    int pSelectedRgn = -1;
    int pRgnCount = 0;
    std::vector<PicturePtr> pRgnImages;
    int pRgnWidth = 0;
    std::vector<PicturePtr> pRgnPressedImages;
    int pPressedRgn = -1;
    std::vector<TextShape> pRgnLabels;
};
