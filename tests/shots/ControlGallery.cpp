// Draws every control of the application in its states and writes one PNG per state into the
// folder named on the command line. scripts/shots.sh runs it under Xvfb at pixel ratio 1 and 2.
#include "GalleryScene.h"
#include "foundation/ZRKAppBundle.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTextStream>
#include <memory>

namespace {

// The screen under the window and whatever opened over it (popup lists, menus).
QPixmap screenAround(const QWidget& window) {
    QTest::qWait(200); // menus and popups open animated
    QRect area = window.frameGeometry();
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible())
            area |= top->frameGeometry();
    }
    return window.screen()->grabWindow(0, area.left(), area.top(), area.width(), area.height());
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 2) {
        QTextStream(stderr) << "usage: control_gallery <folder for the pictures>\n";
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);

    // The controls read their texts and pictures through the application object's bundle.
    ZRKAppBundle bundle;
    bundle.open();

    int failures = 0;
    for (const GalleryScene& scene : galleryScenes()) {
        std::unique_ptr<QWidget> window = scene.make();
        window->move(40, 40);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            QTest::qWait(50);
        if (scene.act)
            scene.act(*window);
        QApplication::processEvents();
        const QPixmap shot = scene.fromScreen ? screenAround(*window) : window->grab();
        const QString path = folder + QLatin1Char('/') + scene.name + QStringLiteral(".png");
        if (!shot.save(path)) {
            QTextStream(stderr) << "could not write " << path << '\n';
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
