#include "windows/secondary/IconizeWnd.h"

#include "actions/OwnApplication.h"
#include "gui/BundlePicture.h"
#include "gui/Placement.h"
#include "macsys/ZRK_LibWindow.h"
#include "platform/UnhandledExceptionHandler.h"
#include "timers/TimerLabel.h"
#include "windows/host/TimerWindowHost.h"
#include "windows/host/TimerWindowInterface.h"
#include "windows/secondary/IconizedTimerPane.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

namespace {
// A stored position off the main screen comes back at its right edge, this high above its bottom.
constexpr int kRightMargin = 5;
constexpr int kBottomDistance = 190;

QSize mainScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}
} // namespace

IconizeWnd::IconizeWnd() {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("IconizeWnd"));
    setFrame(GlobalFloating);
    // A small tool window: its title bar holds a close box and nothing to maximise or minimise.
    setWindowFlags(
        (windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) &
        ~Qt::WindowMinMaxButtonsHint);
    // Some window managers (openbox among them) give every tool window the buttons of a document
    // window; a toolbar they give a close box alone, and the others take it for the tool window it
    // also is. The type goes to the native window, which is made for it here.
    winId();
    setAttribute(Qt::WA_X11NetWmWindowTypeToolBar);
    setResizable(false);
    setContentSize(kPictureSize, kPictureSize);
    // It stands in for its hidden timer window: while it is up, closing another window does not
    // end the application as closing the last one does.
    setAttribute(Qt::WA_QuitOnClose, true);
}

IconizeWnd::~IconizeWnd() = default;

void IconizeWnd::Constructor(Window* owner, TimerServiceInterface* timer, std::int32_t left,
                             std::int32_t top) {
    openWindow();
    _display(owner, timer, left, top);
}

QPoint IconizeWnd::placement(const QSize& screenSize, const QRect& area, const QSize& windowSize,
                             const QPoint& wanted) {
    QPoint place = wanted;
    if (place.x() > screenSize.width() || place.x() < 0)
        place.setX(screenSize.width() - windowSize.width() - kRightMargin);
    if (place.y() < 0 || place.y() > screenSize.height())
        place.setY(screenSize.height() - kBottomDistance);
    return Placement::keptWithin(QRect(place, windowSize), area).topLeft();
}

void IconizeWnd::Event_Open() {
    isOpening = true;
    Window::Event_Open();
}

void IconizeWnd::_display(Window* owner, TimerServiceInterface* timer, std::int32_t left, std::int32_t top) {
    if (!owner)
        return;
    mOwner = owner;
    // A timer window can close while it is put aside (a quit asks it, held up until then by an
    // action's wait): this window then goes with it, rather than stay up for a window that is gone
    // or show that window again.
    disconnect(mOwnerClosed);
    mOwnerClosed = connect(owner, &Window::Closed, this, [this] {
        mOwner = nullptr;
        Close();
    });
    setTitle(owner->Title());
    if (timer && timer->IsRunning())
        initWithTimer(timer);
    else
        initWithIcon();
    if (isOpening) {
        const QPoint place = placement(mainScreenSize(), Placement::mainScreenArea(),
                                       QSize(Width(), Height()), QPoint(left, top));
        setGeometry(QRect(place, geometry().size()));
        isOpening = false;
    }
    reportPosition();
    ZRK_LibWindow::transparency(*this, kOpacity);
}

void IconizeWnd::initWithTimer(TimerServiceInterface* timer) {
    setContentSize(kPaneSize, kPaneSize);
    mBackdrop = nullptr;
    ZRK_LibWindow::transparency(*this, 1.0f);
    auto* pane = new IconizedTimerPane(content());
    pane->setObjectName(QStringLiteral("IconizedTimerPane1"));
    // Every timer control is a timer label.
    pane->Constructor(dynamic_cast<TimerLabel*>(timer));
    pane->setGeometry(0, 0, Width(), Height());
    pane->open();
    pane->show();
    pPane = pane;
}

void IconizeWnd::initWithIcon() {
    setContentSize(kPictureSize, kPictureSize);
    mBackdrop = BundlePicture::load(QStringLiteral("Timer64"), QStringLiteral("tiff"),
                                    QSize(kPictureSize, kPictureSize), devicePixelRatioF());
    update();
}

void IconizeWnd::setContentSize(int width, int height) {
    setWidth(width);
    setHeight(height);
}

void IconizeWnd::paintEvent(QPaintEvent* event) {
    Window::paintEvent(event);
    if (!mBackdrop)
        return;
    QPainter painter(this);
    // The picture holds as many pixels per point as the screen it was made for.
    painter.drawImage(QRect(0, 0, kPictureSize, kPictureSize), mBackdrop->image());
}

void IconizeWnd::reportPosition() {
    if (auto* timerWindow = dynamic_cast<TimerWindowInterface*>(mOwner.data()))
        timerWindow->MAINWD_IconizedCoord(Left(), Top());
}

void IconizeWnd::Event_Moved() {
    // Where the user puts it is known at once: its timer window may close (and write its document)
    // before this window does.
    reportPosition();
    Window::Event_Moved();
}

void IconizeWnd::Event_MouseEnter() {
    ZRK_LibWindow::transparency(*this, 1.0f);
    Window::Event_MouseEnter();
}

void IconizeWnd::Event_MouseExit() {
    ZRK_LibWindow::transparency(*this, kOpacity);
    Window::Event_MouseExit();
}

bool IconizeWnd::Event_MouseDown(int, int) {
    Close();
    return false;
}

void IconizeWnd::mousePressEvent(QMouseEvent* event) {
    // The pane and its texts take no presses: a press anywhere in the window comes here.
    const QPoint point = event->position().toPoint();
    RunGuarded([&] { Event_MouseDown(point.x(), point.y()); });
    event->accept();
}

bool IconizeWnd::Event_CancelClose() {
    // Closed by the application's quit (File > Quit, or the end of the session, which quits without
    // questions) the window does not bring the application to the front; it never refuses.
    isQuitting = Window::appQuitting() || TimerWindowHost::current().quittingWithoutQuestions();
    return false;
}

void IconizeWnd::Event_Close() {
    disconnect(mOwnerClosed);
    if (pPane)
        pPane->Event_Close();
    if (mOwner) {
        reportPosition();
        // The timer window comes back where it was. Shown again as it is, a window that the user
        // placed is placed anew by the window manager (elsewhere, at a scale above 1 in the screen's
        // corner): the place it had is asked for, as a place the user chose, before it shows.
        if (QWindow* const handle = mOwner->windowHandle())
            handle->setGeometry(handle->geometry());
        mOwner->show();
        if (!isQuitting)
            OwnApplication::bringToFront();
    }
    Window::Event_Close();
}
