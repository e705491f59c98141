/*
 * Sets the bar up for three regions, then gives it its selected and pressed pictures, a
 * no-selection background and three labels, in that order. It then clears the selection and raises
 * Open.
 */
#include "controls/MainBar.h"

namespace {
constexpr int kRegions = 3;
const QString kBarPictureType = QStringLiteral("pct");
} // namespace

MainBar::MainBar(QWidget* parent) : TimersBar(parent) {}

void MainBar::Event_Open() {
    // The region count is set first; each list below gives one picture or label per region, in the
    // same order.
    Constructor(kRegions);

    // A picture that is missing is handed over as an empty entry; the pictures after it keep their
    // white opaque.
    const auto load = [this](std::initializer_list<const char*> names) {
        std::vector<PicturePtr> pictures;
        for (const char* name : names)
            pictures.push_back(bundlePicture(QString::fromLatin1(name), kBarPictureType));
        for (const PicturePtr& picture : pictures) {
            if (!picture)
                break;
            picture->setTransparent(true);
        }
        return pictures;
    };
    AddImages(load({"Nav_A_selected", "Nav_B_selected", "Nav_C_selected"}));
    AddPressedImages(load({"Nav_A_pressed", "Nav_B_pressed", "Nav_C_pressed"}));

    // The background is set only when the picture is found; otherwise pRgnNoSelectionImage keeps
    // what it held.
    if (const PicturePtr background = bundlePicture(QStringLiteral("Nav_NoSelection"), kBarPictureType)) {
        background->setTransparent(true);
        pRgnNoSelectionImage = background;
    }

    AddLabels({localizedLabel(QStringLiteral("Stopwatch")), localizedLabel(QStringLiteral("Countdown")),
               localizedLabel(QStringLiteral("Alarm Clock"))});
    // -1 selects no region.
    RgnSelect(-1);
    Q_EMIT Open();
}
