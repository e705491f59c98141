/*
 * Draws a segmented selector from pictures: Constructor splits the present width into equal
 * regions, and the Add methods fill the per-region pictures and labels. Each redraw composes a
 * fresh backdrop from the background, one region's picture and the labels. The mouse handlers
 * track a pressed region, and RgnSelect commits it and emits Action. An out-of-range index or nil
 * picture throws from itemAt or required, and both compose methods catch that and keep the old
 * backdrop, so Constructor and the Add calls must come before the first paint.
 */
#include "controls/TimersBar.h"

#include "foundation/Locales.h"
#include "foundation/ZRKAppBundle.h"
#include "gui/Graphics.h"
#include "platform/Bundle.h"
#include "platform/RuntimeException.h"

#include <QPainter>

namespace {

constexpr double kLabelSize = 12;

// Any index below 0 or at or past the end throws OutOfBoundsException instead of reading.
template <typename T> const T& itemAt(const std::vector<T>& items, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= items.size())
        throw OutOfBoundsException();
    return items[static_cast<std::size_t>(index)];
}

const Picture& required(const PicturePtr& picture) {
    if (!picture)
        throw NilObjectException();
    return *picture;
}

// Copies pictures in order, nil entries included, until count have been appended; a count of 0 or
// less appends none.
void appendUpTo(std::vector<PicturePtr>& to, const std::vector<PicturePtr>& pictures, int count) {
    int appended = 0;
    for (const PicturePtr& picture : pictures) {
        if (appended >= count)
            break;
        to.push_back(picture);
        ++appended;
    }
}

} // namespace

TimersBar::TimersBar(QWidget* parent) : Canvas(parent) {}

// Sources are tried in order: the running application's locale tables, then the main bundle's
// "localizable" table, then the key unchanged.
QString TimersBar::localizedLabel(const QString& key) {
    if (ZRKAppBundle::current())
        return Locales::localizedString(key);
    // Without the application object (a bar shown on its own) the bundle's table answers.
    if (const std::shared_ptr<Bundle> bundle = Bundle::main())
        return bundle->localizedString(key, QString(), QStringLiteral("localizable"));
    return key;
}

void TimersBar::Constructor(int count) {
    if (count == 0)
        return;
    pRgnCount = count;
    // Width 300 and count 3 give regions 100 wide; nothing else sets this value, so it does not
    // follow later resizes.
    pRgnWidth = static_cast<int>(static_cast<double>(width()) / count);
}

void TimersBar::AddImages(const std::vector<PicturePtr>& pictures) {
    appendUpTo(pRgnImages, pictures, pRgnCount);
}

void TimersBar::AddPressedImages(const std::vector<PicturePtr>& pictures) {
    appendUpTo(pRgnPressedImages, pictures, pRgnCount);
}

void TimersBar::AddLabels(const QStringList& labels) {
    for (int index = 0; index < pRgnCount; ++index) {
        pRgnLabels.emplace_back();
        // A missing label leaves its shape empty and ends the labels.
        if (index >= labels.size())
            return;
        TextShape& shape = pRgnLabels.back();
        shape.text = labels.at(index);
        shape.textSize = kLabelSize;
        // Each centre is the previous centre plus one region width, so regions 100 wide give x =
        // 50, 150, 250; y sits 4 below the vertical middle.
        shape.x =
            index == 0 ? pRgnWidth / 2.0 : pRgnLabels[static_cast<std::size_t>(index - 1)].x + pRgnWidth;
        shape.y = height() / 2.0 + 4;
    }
}

int TimersBar::RgnSelect() const {
    return pSelectedRgn;
}

void TimersBar::RgnSelect(int value) {
    // Any value outside 0..count−1 becomes -1; the new look is drawn before the press is cleared
    // and before Action, so handlers see it.
    pSelectedRgn = value >= 0 && value < pRgnCount ? value : -1;
    RgnDrawSelected();
    pPressedRgn = -1;
    if (pSelectedRgn != -1)
        Q_EMIT Action();
}

PicturePtr TimersBar::blankBackdrop() const {
    PicturePtr picture = newPicture(width(), height());
    picture->setTransparent(true);
    return picture;
}

void TimersBar::drawLabelsInto(Picture& picture) {
    QPainter painter(&picture.surface());
    Graphics g(painter, picture.width(), picture.height());
    RgnDrawLabels(g);
}

void TimersBar::RgnDrawSelected() {
    try {
        const PicturePtr picture = blankBackdrop();
        picture->drawPicture(required(pRgnNoSelectionImage), 0, 0);
        if (pSelectedRgn >= 0)
            picture->drawPicture(required(itemAt(pRgnImages, pSelectedRgn)), 0, 0);
        drawLabelsInto(*picture);
        setBackdrop(picture);
    } catch (const RuntimeException&) {
        // A missing picture or label: the previous backdrop stays.
    }
}

void TimersBar::RgnDrawPressed() {
    try {
        const PicturePtr picture = blankBackdrop();
        picture->drawPicture(required(pRgnNoSelectionImage), 0, 0);
        // A region without a pressed picture shows the background alone while pressed.
        if (pPressedRgn >= 0 && static_cast<std::size_t>(pPressedRgn) < pRgnPressedImages.size()) {
            if (const PicturePtr& pressed = pRgnPressedImages[static_cast<std::size_t>(pPressedRgn)])
                picture->drawPicture(*pressed, 0, 0);
        }
        drawLabelsInto(*picture);
        setBackdrop(picture);
    } catch (const RuntimeException&) {
        // As for the selected state: the previous backdrop stays.
    }
}

void TimersBar::RgnDrawLabels(Graphics& g) {
    g.setForeColor(Qt::black);
    for (int index = 0; index < pRgnCount; ++index) {
        // Fewer labels than regions throws here, so the whole backdrop is dropped, not only the
        // labels.
        const TextShape& label = itemAt(pRgnLabels, index);
        g.setTextSize(label.textSize);
        // Subtracting half the measured width centres the text on label.x.
        g.drawString(label.text, label.x - g.stringWidth(label.text) / 2, label.y);
    }
}

int TimersBar::RgnPressed(int x, int y) const {
    if (x < 0 || x > width() || y < 0 || y > height())
        return -1;
    // A bar without regions has nothing to hit.
    if (pRgnWidth <= 0)
        return -1;
    // Example: x = 250 with regions 100 wide gives region 2.
    return static_cast<int>(static_cast<double>(x) / pRgnWidth);
}

bool TimersBar::Event_MouseDown(int x, int y) {
    const int region = RgnPressed(x, y);
    // A press on the selected region does nothing at all.
    if (region == pSelectedRgn)
        return false;
    pPressedRgn = region;
    RgnDrawPressed();
    return true;
}

void TimersBar::Event_MouseDrag(int x, int y) {
    // The pressed look shows only while the pointer is over the pressed region.
    if (RgnPressed(x, y) == pPressedRgn)
        RgnDrawPressed();
    else
        RgnDrawSelected();
}

void TimersBar::Event_MouseUp(int x, int y) {
    const int region = RgnPressed(x, y);
    // A press outside while a region is selected, released outside, matches -1 here and so clears
    // the selection without Action.
    if (region == pPressedRgn)
        RgnSelect(region);
    else
        RgnDrawSelected();
    pPressedRgn = -1;
}

void TimersBar::Event_Paint(Graphics& g) {
    // Each paint recomposes the backdrop before the holder's Paint handlers draw.
    RgnDrawSelected();
    Q_EMIT Paint(g);
}
