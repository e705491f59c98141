#include "controls/ClockBar.h"

namespace {
const QString kType = QStringLiteral("pct");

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
    AddImages(picturesOf(bundlePicture(QStringLiteral("NavD_selected"), kType)));
    AddPressedImages(picturesOf(bundlePicture(QStringLiteral("NavD_pressed"), kType)));
    if (const PicturePtr background = bundlePicture(QStringLiteral("NavD_NoSelection"), kType)) {
        background->setTransparent(true);
        pRgnNoSelectionImage = background;
    }
    AddLabels({localizedLabel(QStringLiteral("Clock"))});
    RgnSelect(-1);
    Q_EMIT Open();
}
