/*
 * Tests Canvas, a widget that passes mouse presses, drags and releases to overridable hooks, or to
 * a holder callback and signals. It paints its backdrop picture first, then its paint hook, then
 * whatever was drawn on its surface. JournalCanvas records each hook call as a line of text, so
 * tests can compare the order of calls. The helpers shown and at render the widget offscreen and
 * read colours at points, converting through the device pixel ratio.
 */
#include "gui/Canvas.h"

#include "gui/Graphics.h"
#include "gui/SolidPicture.h"
#include "support/MouseActions.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

using namespace MouseActions;

namespace {

// The canvas drawn as it shows, over a transparent background.
QImage shown(QWidget& widget) {
    const qreal ratio = widget.devicePixelRatioF();
    // The image is sized in device pixels but tagged with the ratio, so render draws in points as
    // it does on screen.
    QImage image((widget.size() * ratio), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// The colour shown at the point (x, y).
QColor at(const QImage& image, int x, int y) {
    const qreal ratio = image.devicePixelRatio();
    // Points are scaled by the ratio and truncated: at ratio 2, point (5, 3) reads pixel (10, 6).
    return image.pixelColor(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
}

// A canvas that notes its hooks and may answer the mouse-down.
class JournalCanvas : public Canvas {
public:
    using Canvas::Canvas;
    QStringList journal;
    // Returned by Event_MouseDown; when true, the canvas goes on to send the drags and the release
    // that follow.
    bool capture = true;
    // When set, Event_Paint installs it as the backdrop from inside painting.
    PicturePtr paintBackdrop;

protected:
    bool Event_MouseDown(int x, int y) override {
        journal.append(QStringLiteral("down %1,%2").arg(x).arg(y));
        return capture;
    }
    void Event_MouseDrag(int x, int y) override {
        journal.append(QStringLiteral("drag %1,%2").arg(x).arg(y));
    }
    void Event_MouseUp(int x, int y) override { journal.append(QStringLiteral("up %1,%2").arg(x).arg(y)); }
    void Event_Paint(Graphics& g) override {
        journal.append(QStringLiteral("paint"));
        if (paintBackdrop)
            setBackdrop(paintBackdrop);
        g.setForeColor(Qt::blue);
        // The hook paints a 2 × 2 blue square at the origin, on top of the backdrop.
        g.fillRect(0, 0, 2, 2);
    }
};

class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(100, 60);
        canvas = new JournalCanvas(&window);
        // The canvas is 40 × 20 at (10, 10) in the window; the mouse helpers take points relative
        // to the canvas.
        canvas->setGeometry(10, 10, 40, 20);
    }
    QWidget window;
    JournalCanvas* canvas = nullptr;
};

} // namespace

// After a captured press, drag and release points arrive exactly as given, including negative ones
// and ones beyond the 40 × 20 bounds.
TEST_F(CanvasTest, CapturedPressSendsDragsAndReleaseAlsoOutside) {
    press(canvas, 5, 6);
    drag(canvas, -3, 25);
    drag(canvas, 41, 1);
    release(canvas, 60, -8);
    EXPECT_EQ(canvas->journal, (QStringList{"down 5,6", "drag -3,25", "drag 41,1", "up 60,-8"}));
}

TEST_F(CanvasTest, UncapturedPressSendsNothingMore) {
    canvas->capture = false;
    press(canvas, 5, 6);
    drag(canvas, 7, 8);
    release(canvas, 7, 8);
    EXPECT_EQ(canvas->journal, (QStringList{"down 5,6"}));
}

TEST_F(CanvasTest, DisabledCanvasAndOtherButtonsGetNoMouseDown) {
    // Neither a right-button press nor a click on the disabled canvas reaches the hook, so the
    // journal stays empty.
    QTest::mousePress(canvas, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(canvas, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    canvas->setEnabled(false);
    click(canvas, 5, 5);
    EXPECT_TRUE(canvas->journal.isEmpty());
}

TEST(CanvasHolderTest, HolderAnswersMouseDownAndHearsDragAndUp) {
    // A plain Canvas with no subclass: the onMouseDown callback stands in for the hook and its
    // return value decides capture. Drags and the release then arrive as the MouseDrag and MouseUp
    // signals.
    Canvas canvas;
    canvas.resize(20, 20);
    QStringList heard;
    canvas.onMouseDown = [&](int x, int y) {
        heard.append(QStringLiteral("down %1,%2").arg(x).arg(y));
        return true;
    };
    QObject::connect(&canvas, &Canvas::MouseDrag,
                     [&](int x, int y) { heard.append(QStringLiteral("drag %1,%2").arg(x).arg(y)); });
    QObject::connect(&canvas, &Canvas::MouseUp,
                     [&](int x, int y) { heard.append(QStringLiteral("up %1,%2").arg(x).arg(y)); });
    press(&canvas, 3, 4);
    drag(&canvas, 30, 4);
    release(&canvas, 30, 4);
    EXPECT_EQ(heard, (QStringList{"down 3,4", "drag 30,4", "up 30,4"}));

    // Unanswered, a press is not captured.
    heard.clear();
    canvas.onMouseDown = nullptr;
    press(&canvas, 3, 4);
    release(&canvas, 3, 4);
    EXPECT_TRUE(heard.isEmpty());
}

TEST_F(CanvasTest, PaintDrawsBackdropThenHookThenWhatWasDrawnOnTheSurface) {
    // A 10 × 5 red backdrop with its bottom-right pixel white, made at the canvas's ratio; once
    // marked transparent, its white shows as nothing.
    const PicturePtr backdrop = solid(10, 5, Qt::red, canvas->pixelRatio());
    {
        QPainter painter(&backdrop->surface());
        painter.fillRect(QRect(9, 4, 1, 1), Qt::white);
    }
    backdrop->setTransparent(true);
    canvas->setBackdrop(backdrop);

    QImage image = shown(*canvas);
    EXPECT_EQ(at(image, 1, 1), QColor(Qt::blue)); // the hook over the backdrop
    EXPECT_EQ(at(image, 5, 3), QColor(Qt::red));
    EXPECT_EQ(at(image, 9, 4).alpha(), 0);  // white of a Transparent backdrop
    EXPECT_EQ(at(image, 10, 3).alpha(), 0); // beyond its own size

    // What is drawn on the surface shows above both backdrop and hook, but only where it covers:
    // point (0, 0) is still the hook's blue. It survives repeated renders until Refresh clears the
    // surface.
    canvas->drawOnSurface(solid(3, 3, Qt::green, canvas->pixelRatio()), 1, 1);
    image = shown(*canvas);
    EXPECT_EQ(at(image, 1, 1), QColor(Qt::green));
    EXPECT_EQ(at(image, 0, 0), QColor(Qt::blue));
    image = shown(*canvas);
    EXPECT_EQ(at(image, 1, 1), QColor(Qt::green)); // until the next refresh

    canvas->Refresh();
    image = shown(*canvas);
    EXPECT_EQ(at(image, 1, 1), QColor(Qt::blue));
    EXPECT_EQ(at(image, 3, 3), QColor(Qt::red));
}

// A backdrop set from inside the paint hook must not start an endless chain of repaints: ten
// rounds of event processing allow one to three paints. The hook is then disarmed, and a render
// shows the yellow backdrop.
TEST_F(CanvasTest, BackdropSetWhilePaintingShowsNextTimeWithoutRepaintingWithoutEnd) {
    window.show();
    QApplication::processEvents();
    canvas->paintBackdrop = solid(40, 20, Qt::yellow);
    canvas->update();
    for (int round = 0; round < 10; ++round)
        QApplication::processEvents();
    const auto paints = canvas->journal.count(QStringLiteral("paint"));
    EXPECT_GE(paints, 1);
    EXPECT_LE(paints, 3);
    canvas->paintBackdrop.reset();
    const QImage image = shown(*canvas);
    // Pixel (20, 10) lies inside the yellow 40 × 20 backdrop at any ratio of 1 or more.
    EXPECT_EQ(image.pixelColor(20, 10), QColor(Qt::yellow));
}

TEST_F(CanvasTest, OpensOnceAtTheFirstShow) {
    int opened = 0;
    // Open fires only at the first show, so hiding and showing again leaves the count at 1.
    QObject::connect(canvas, &Canvas::Open, [&] { ++opened; });
    window.show();
    window.hide();
    window.show();
    EXPECT_EQ(opened, 1);
}

TEST_F(CanvasTest, PicturesFollowTheScreenPixelRatio) {
    const qreal ratio = canvas->pixelRatio();
    // When QT_SCALE_FACTOR is set, the canvas's ratio must equal it.
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        EXPECT_DOUBLE_EQ(ratio, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    }
    // newPicture takes its size in points and makes an image 40 × ratio pixels wide, at the
    // canvas's ratio.
    const PicturePtr picture = canvas->newPicture(40, 20);
    EXPECT_EQ(picture->width(), 40);
    EXPECT_EQ(picture->image().width(), qRound(40 * ratio));
    EXPECT_DOUBLE_EQ(picture->pixelRatio(), ratio);

    // A one-point column drawn into a backdrop of the screen's ratio shows as sharp device pixels.
    {
        QPainter painter(&picture->surface());
        painter.fillRect(QRectF(7, 0, 1, 20), Qt::black);
    }
    picture->setTransparent(true);
    canvas->setBackdrop(picture);
    const QImage image = shown(*canvas);
    ASSERT_EQ(image.width(), qRound(40 * ratio));
    // The column covers points 7 to 8, so pixels round(7 × ratio) to round(8 × ratio) − 1 must be
    // opaque and the pixel on either side transparent. At ratio 2 that means pixels 14 and 15 are
    // opaque, and 13 and 16 are clear.
    const int first = qRound(7 * ratio);
    const int last = qRound(8 * ratio) - 1;
    for (int x = first - 1; x <= last + 1; ++x) {
        SCOPED_TRACE(x);
        const int alpha = image.pixelColor(x, qRound(10 * ratio)).alpha();
        EXPECT_EQ(alpha, x >= first && x <= last ? 255 : 0);
    }
}
