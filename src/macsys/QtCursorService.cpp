/*
 * Drives the pointer through Qt, and every call first raises FunctionNotFoundException when there
 * is no GUI application.
 */
#include "macsys/QtCursorService.h"

#include "platform/RuntimeException.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace {
void requireGui() {
    if (!qGuiApp)
        throw FunctionNotFoundException(QStringLiteral("no display service without a GUI application"));
}
} // namespace

std::int32_t QtCursorService::mainDisplayID() {
    requireGui();
    const QList<QScreen*> screens = QGuiApplication::screens();
    const qsizetype index = screens.indexOf(QGuiApplication::primaryScreen());
    // This is the primary screen's place in Qt's list plus 1, so the second screen gives 2; it
    // gives 0 when the primary screen is not in the list.
    return index < 0 ? 0 : static_cast<std::int32_t>(index + 1);
}

std::int32_t QtCursorService::hideCursor(std::int32_t) {
    requireGui();
    // Override cursors stack, so mHidden counts the pushes, and showCursor pops only as many as
    // were pushed; an extra show does nothing.
    QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
    ++mHidden;
    return 0;
}

std::int32_t QtCursorService::showCursor(std::int32_t) {
    requireGui();
    if (mHidden > 0) {
        QGuiApplication::restoreOverrideCursor();
        --mHidden;
    }
    return 0;
}

std::int32_t QtCursorService::associateMouseAndCursor(bool) {
    requireGui();
    return 0;
}

std::int32_t QtCursorService::moveCursor(std::int32_t display, ZRK_LibQuartzHeader::CGPoint point) {
    requireGui();
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (display < 1 || display > screens.size() || !std::isfinite(point.x) || !std::isfinite(point.y))
        return kIllegalArgument;
    QScreen* screen = screens.at(display - 1);
    // The point is taken relative to the screen's top-left and rounded: (10.4, 20.6) on a screen
    // at (1920, 0) gives (1930, 21).
    const QPoint target = screen->geometry().topLeft() + QPoint(qRound(point.x), qRound(point.y));
    QCursor::setPos(screen, target);
    // The position is read back so that a move the windowing system ignored answers kFailure.
    return QCursor::pos(screen) == target ? 0 : kFailure;
}
