#include "controls/ClockBar.h"

namespace {
const QString kClockPictureType = QStringLiteral("pct");

// The picture of that name, white transparent, as a list of one; an empty list when it is missing.
std::vector<PicturePtr> picturesOf(const PicturePtr& picture) {
    if (!picture)
        return {};
    picture->setTransparent(true);
    return {picture};
}
} // namespace

ClockBar::ClockBar(QWidget* parent) : TimersBar(parent) {}

void ClockBar::Event_Open() {
    Constructor(1);
    AddImages(picturesOf(bundlePicture(QStringLiteral("NavD_selected"), kClockPictureType)));
    AddPressedImages(picturesOf(bundlePicture(QStringLiteral("NavD_pressed"), kClockPictureType)));
    if (const PicturePtr background = bundlePicture(QStringLiteral("NavD_NoSelection"), kClockPictureType)) {
        background->setTransparent(true);
        pRgnNoSelectionImage = background;
    }
    AddLabels({localizedLabel(QStringLiteral("Clock"))});
    RgnSelect(-1);
    Q_EMIT Open();
}
