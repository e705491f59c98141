/*
 * Shows one timer in a full-screen window. Display borrows the timer's labels through the loan and
 * letTimerGo gives them back, restoring a clock's display state; positionTextBlocks then fits
 * fonts and places the texts with FullScreenLayout. Two module globals track the single window:
 * instance creates and opens it, Event_Open sets the mode, and Event_Close and the destructor
 * clear it. The space bar starts or stops a timer that is not a clock; any other key or a plain
 * click closes the window, and the contextual menu switches to a timer of any timer window. Each
 * resize first shifts the texts by their anchors, then reruns the layout.
 */
#include "windows/secondary/FullScreenWindow.h"

#include "foundation/Locales.h"
#include "gui/DesignFonts.h"
#include "gui/WindowList.h"
#include "platform/Date.h"
#include "platform/StaticText.h"
#include "platform/UnhandledExceptionHandler.h"
#include "timers/TimerLabel.h"
#include "timers/TimerManager.h"
#include "timers/TimerSimpleClock.h"
#include "ui_FullScreenWindow.h"
#include "windows/host/TimerWindowInterface.h"
#include "windows/secondary/FullScreenLayout.h"

#include <QCursor>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScreen>
#include <algorithm>

namespace {
// The QPointer turns empty when the window is destroyed; the flag is true only from Event_Open
// until Event_Close or destruction.
QPointer<FullScreenWindow> gOpenWindow;
bool gFullScreenMode = false;

// The size the design gives the window; its texts are placed for it.
constexpr QSize kDesignSize(837, 630);
// The time's left margin, which the clock keeps.
constexpr int kTimeLeftMargin = 51;
// Texts are measured unwrapped: no line of a timer's text is this wide.
constexpr int kNoWrapWidth = 200000;
// Marks the exit item; the timer items carry an int index instead.
const QString kCloseTag = QStringLiteral("close");

QString firstLine(const QString& text) {
    // A text without an end of line is kept whole.
    const qsizetype end = text.indexOf(TimerLabel::EndOfLine());
    return end < 0 ? text : text.left(end);
}

QRectF measured(const StaticText& text, int wrapWidth) {
    const QFontMetricsF metrics(text.font());
    // A bounding height of 1e7 never limits the box, so only the wrap width decides the lines.
    return metrics.boundingRect(QRectF(0, 0, wrapWidth, 1e7), Qt::TextWordWrap, text.text());
}

TimerSimpleClock* asClock(TimerLabel* timer) {
    return dynamic_cast<TimerSimpleClock*>(timer);
}

bool isStopwatch(const TimerLabel& timer) {
    return timer.ServiceID() == QLatin1String("Chronometer");
}
} // namespace

FullScreenWindow::FullScreenWindow(QWidget* parent)
    : Window(parent), ui(std::make_unique<Ui::FullScreenWindow>()) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FullScreenWindow"));
    setFrame(PlainBox);
    ui->setupUi(content());
    DesignFonts::apply(this);
    // Named in window lists and task switchers, where a window manager shows it.
    setTitle(Locales::localizedAction(QStringLiteral("Full Screen Mode")));
    setDesignSizeLimits();
    resize(kDesignSize);
    // The design size is the anchor: each later resize moves the texts by the difference from the
    // last size seen.
    mAnchoredSize = kDesignSize;
}

FullScreenWindow::~FullScreenWindow() {
    // Closing lets the timer go; a window destroyed without closing must not keep it either.
    letTimerGo();
    // The QPointer still points here, as QObject clears it only after this destructor's body has
    // run.
    if (gOpenWindow == this)
        gFullScreenMode = false;
}

FullScreenWindow* FullScreenWindow::instance() {
    if (!gOpenWindow) {
        auto* window = new FullScreenWindow();
        gOpenWindow = window;
        window->openWindow();
        // Covering the screen by itself too: without a window manager the full-screen state alone
        // leaves the window its design size.
        const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (screen)
            window->setGeometry(screen->geometry());
        window->showFullScreen();
        window->raise();
        window->activateWindow();
    }
    return gOpenWindow.data();
}

FullScreenWindow* FullScreenWindow::openWindowOrNull() {
    // Answers null once Event_Close has cleared the mode, even while the object lives on.
    return gFullScreenMode ? gOpenWindow.data() : nullptr;
}

bool FullScreenWindow::isFullScreenMode() {
    return gFullScreenMode;
}

void FullScreenWindow::closeOpenWindow() {
    // Does nothing when no window is in full-screen mode.
    if (FullScreenWindow* window = openWindowOrNull())
        window->Close();
}

void FullScreenWindow::Event_Open() {
    gFullScreenMode = true;
    Window::Event_Open();
}

bool FullScreenWindow::Event_CancelClose() {
    // The timer is let go when the close is asked for; returning false does not refuse the close.
    letTimerGo();
    return false;
}

void FullScreenWindow::Event_Close() {
    gFullScreenMode = false;
    // Cleared here so that the next instance() builds a new window.
    gOpenWindow = nullptr;
    Window::Event_Close();
}

void FullScreenWindow::Display(TimerServiceInterface* timer) {
    auto* const label = dynamic_cast<TimerLabel*>(timer);
    // A service that is not a TimerLabel cannot be shown; the window closes.
    if (!label) {
        Close();
        return;
    }
    TimerSimpleClock* const clock = asClock(label);
    // Showing the same timer again keeps the loan and only refreshes visibility and layout.
    if (label != pTimer.data()) {
        // A timer shown before gets its own labels back before another one takes the window's.
        letTimerGo();
        pTimer = label;
        mLoan.hold(label);
        // The labels the loan hands back have their text copied in, so the borrowed fields start
        // with the timer's current text.
        mLoan.take(TimerDisplayLoan::Receiver::Mirror, ui->StaticTimerDisplay);
        if (clock) {
            // Stored so that letTimerGo gives the clock back its display state.
            mClockWasDisplayed = clock->DisplayEnabled();
        } else {
            if (const StaticText* previous =
                    mLoan.take(TimerDisplayLoan::Receiver::TimeLeft, ui->StaticTimerInfo))
                ui->StaticTimerInfo->setText(previous->text());
            if (isStopwatch(*label)) {
                if (const StaticText* previous =
                        mLoan.take(TimerDisplayLoan::Receiver::Tenths, ui->StaticSeconds))
                    ui->StaticSeconds->setText(previous->text());
            }
        }
    }
    if (clock) {
        ui->StaticTimerInfo->setVisible(false);
        ui->StaticSeconds->setVisible(false);
    } else {
        showStatus();
        ui->StaticSeconds->setVisible(isStopwatch(*label));
    }
    positionTextBlocks();
}

void FullScreenWindow::TimerStopped(TimerLabel* timer) {
    // Only the shown timer, and never a clock, whose status line holds the date.
    if (timer && timer == pTimer.data() && !asClock(timer))
        showStatus();
}

void FullScreenWindow::showStatus() {
    if (pTimer)
        ui->StaticTimerStatus->setText(firstLine(pTimer->StatusShortDescription()));
}

void FullScreenWindow::letTimerGo() {
    // pTimer is null afterwards, so a second call skips the clock step.
    if (TimerSimpleClock* clock = asClock(pTimer.data()))
        clock->DisplayEnabled(mClockWasDisplayed);
    mLoan.giveBack();
    pTimer = nullptr;
}

bool FullScreenWindow::Event_KeyDown(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && pTimer) {
        // Holding the bar down does not start and stop the timer over and over.
        if (event->isAutoRepeat() || asClock(pTimer.data()))
            return true;
        if (pTimer->IsRunning())
            pTimer->Stop();
        else
            pTimer->Start();
        // pTimer may be empty after Start or Stop, and then nothing is laid out.
        if (!pTimer)
            return true;
        showStatus();
        positionTextBlocks();
        return true;
    }
    // Any other key closes, and so does the space bar when no timer is shown.
    Close();
    return true;
}

bool FullScreenWindow::Event_MouseDown(QMouseEvent* event) {
    // Contextual clicks are left for the menu.
    if (IsContextualClick(event))
        return false;
    Close();
    return true;
}

bool FullScreenWindow::Event_ConstructContextualMenu(QMenu* base, const QPoint& /*point*/) {
    // Rebuilt each time the menu is built, so an item's index always refers to this menu's list.
    mMenuTimers.clear();
    for (int i = 0; i < WindowList::count(); ++i) {
        Window* const window = WindowList::at(i);
        auto* const timerWindow = dynamic_cast<TimerWindowInterface*>(window);
        if (!timerWindow)
            continue;
        // One submenu per timer window, even when it has no timers or no manager.
        QMenu* const submenu = base->addMenu(window->Title());
        if (TimerManager* manager = timerWindow->timerController()) {
            for (TimerServiceInterface* timer : manager->List()) {
                auto* const label = dynamic_cast<TimerLabel*>(timer);
                if (!label)
                    continue;
                QAction* const item = submenu->addAction(label->displayName());
                // Set before the append, so the data equals the position: the first timer listed
                // gets 0.
                item->setData(static_cast<int>(mMenuTimers.size()));
                mMenuTimers.emplace_back(label);
            }
        }
    }
    base->addSeparator();
    base->addAction(Locales::localizedAction(QStringLiteral("Exit Full Screen")))->setData(kCloseTag);
    return false;
}

bool FullScreenWindow::Event_ContextualMenuAction(QAction* item) {
    const QVariant tag = item ? item->data() : QVariant();
    // An int tag picks a timer, the close tag closes, and any other item is ignored.
    if (tag.typeId() == QMetaType::Int) {
        const auto index = static_cast<std::size_t>(tag.toInt());
        // An index beyond the list, or an entry whose pointer is now null, does nothing.
        TimerLabel* const timer = index < mMenuTimers.size() ? mMenuTimers[index].data() : nullptr;
        if (!timer)
            return true;
        // After this pTimer is null, so Display treats even the timer already shown as new and
        // borrows its labels again.
        letTimerGo();
        if (TimerSimpleClock* clock = asClock(timer)) {
            // As wide as the margins on both sides leave: the clock's texts are centred in it.
            ui->StaticTimerDisplay->setGeometry(kTimeLeftMargin, ui->StaticTimerDisplay->y(),
                                                std::max(0, Width() - 2 * kTimeLeftMargin),
                                                ui->StaticTimerDisplay->height());
            Display(clock);
            // Enabled after Display has stored the clock's former state, which letTimerGo
            // restores.
            clock->DisplayEnabled(true);
        } else {
            Display(timer);
        }
    } else if (tag.toString() == kCloseTag) {
        Close();
    }
    return true;
}

void FullScreenWindow::resizeEvent(QResizeEvent* event) {
    followWindowSize(event->size());
    Window::resizeEvent(event);
}

void FullScreenWindow::followWindowSize(const QSize& size) {
    // From 837x630 to 1440x900: dw 603 and dh 270.
    const int dw = size.width() - mAnchoredSize.width();
    const int dh = size.height() - mAnchoredSize.height();
    // Stored before the early return, so the next delta is measured from this size.
    mAnchoredSize = size;
    if (dw == 0 && dh == 0)
        return;
    // The time is anchored to every edge, the status and the time-left text to the left, right
    // and bottom edges, the tenths figure to the right edge.
    StaticText* const time = ui->StaticTimerDisplay;
    // Sizes are clamped at 0, as a shrink can exceed a text's size.
    time->resize(std::max(0, time->width() + dw), std::max(0, time->height() + dh));
    for (StaticText* text : {ui->StaticTimerStatus, ui->StaticTimerInfo})
        text->setGeometry(text->x(), text->y() + dh, std::max(0, text->width() + dw), text->height());
    ui->StaticSeconds->move(ui->StaticSeconds->x() + dw, ui->StaticSeconds->y());
}

void FullScreenWindow::Event_Resized() {
    // The layout follows the anchored shift and uses the new height.
    positionTextBlocks();
    Window::Event_Resized();
}

int FullScreenWindow::textBlockWidth(const StaticText* text) const {
    // A hidden text counts as zero, here and in textBlockHeight.
    return text->isHidden() ? 0 : static_cast<int>(measured(*text, kNoWrapWidth).width());
}

int FullScreenWindow::textBlockHeight(const StaticText* text) const {
    return text->isHidden() ? 0 : static_cast<int>(measured(*text, kNoWrapWidth).height());
}

void FullScreenWindow::setOptimalFontSizeForBlock(StaticText* text) {
    if (text->isHidden())
        return;
    QFont font = text->font();
    const QString content = text->text();
    const int width = text->width();
    const int height = text->height();
    // Each test call changes the font's pixel size; the setPixelSize below replaces whatever the
    // last test left.
    const int size =
        FullScreenLayout::fittedFontSize(font.pixelSize(), height, content.isEmpty(), [&](int pixels) {
            font.setPixelSize(pixels);
            const QFontMetricsF metrics(font);
            const QRectF unwrapped =
                metrics.boundingRect(QRectF(0, 0, kNoWrapWidth, 1e7), Qt::TextWordWrap, content);
            const QRectF wrapped = metrics.boundingRect(QRectF(0, 0, width, 1e7), Qt::TextWordWrap, content);
            // A size fits while the unwrapped width and the wrapped height both stay below the
            // box.
            return unwrapped.width() < width && wrapped.height() < height;
        });
    font.setPixelSize(size);
    text->setFont(font);
}

void FullScreenWindow::positionTextBlocks() {
    TimerLabel* const timer = pTimer.data();
    if (!timer)
        return;
    // The rooms come from the current height; the boxes keep their widths.
    const FullScreenLayout::Heights heights = FullScreenLayout::heights(Height());
    StaticText* const time = ui->StaticTimerDisplay;
    StaticText* const status = ui->StaticTimerStatus;
    StaticText* const info = ui->StaticTimerInfo;
    time->setText(timer->text());
    // The heights are fixed before fitting, since the fitting is measured against the box.
    time->resize(time->width(), heights.time);
    status->resize(status->width(), heights.status);
    setOptimalFontSizeForBlock(time);
    setOptimalFontSizeForBlock(status);
    const bool clock = asClock(timer) != nullptr;
    // Visibility is set before fitting, because fitting skips hidden texts: the time-left text
    // shows only while a non-clock timer runs.
    info->setVisible(timer->IsRunning() && !clock);
    info->resize(info->width(), heights.timeLeft);
    setOptimalFontSizeForBlock(info);
    status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    status->setWordWrap(true);
    // The other timers' time box is exactly as wide as its text and placed centred; the clock's
    // text changes width from second to second in a fixed box, so the box centres it.
    time->setAlignment((clock ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    if (clock)
        positionSimpleClockBlocks();
    else
        positionMainBlocks(isStopwatch(*timer));
}

void FullScreenWindow::positionMainBlocks(bool withTenths) {
    StaticText* const time = ui->StaticTimerDisplay;
    StaticText* const status = ui->StaticTimerStatus;
    StaticText* const info = ui->StaticTimerInfo;
    StaticText* const tenths = ui->StaticSeconds;
    const QSize timeSize(textBlockWidth(time), textBlockHeight(time));
    QSize tenthsSize;
    if (withTenths) {
        // The tenths figure is sized on its widest digit, whatever it shows now.
        const QString shown = tenths->text();
        tenths->setText(QStringLiteral("9"));
        QFont font = tenths->font();
        // At least 1 pixel: a 2-pixel time font gives 0.72, which truncates to 0.
        font.setPixelSize(std::max(1, FullScreenLayout::tenthsFontSize(time->font().pixelSize())));
        tenths->setFont(font);
        tenthsSize = QSize(textBlockWidth(tenths), textBlockHeight(tenths));
        // The shown text comes back after measuring.
        tenths->setText(shown);
    }
    const QSize window(Width(), Height());
    // The timer rewrites its time-left text at every tick, and the next text may have more lines
    // than this one: a shown time-left text keeps at least its whole room.
    const int infoHeight =
        info->isHidden() ? 0 : std::max(textBlockHeight(info), FullScreenLayout::heights(Height()).timeLeft);
    const FullScreenLayout::Blocks blocks =
        withTenths
            ? FullScreenLayout::chronometerBlocks(window, timeSize, tenthsSize, status->geometry(),
                                                  textBlockHeight(status), info->geometry(), infoHeight)
            : FullScreenLayout::mainBlocks(window, timeSize, QSize(), status->geometry(),
                                           textBlockHeight(status), info->geometry(), infoHeight);
    time->setGeometry(blocks.time);
    status->setGeometry(blocks.status);
    info->setGeometry(blocks.timeLeft);
    if (withTenths)
        tenths->setGeometry(blocks.tenths);
}

void FullScreenWindow::positionSimpleClockBlocks() {
    StaticText* const time = ui->StaticTimerDisplay;
    StaticText* const status = ui->StaticTimerStatus;
    // The long date is written at each layout and kept on one line, so it is measured unwrapped.
    status->setText(Date().longDate());
    status->setWordWrap(false);
    const FullScreenLayout::Blocks blocks = FullScreenLayout::simpleClockBlocks(
        QSize(Width(), Height()), time->geometry(), textBlockHeight(time), textBlockHeight(status));
    time->setGeometry(blocks.time);
    status->setGeometry(blocks.status);
    status->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}
