/*
 * Adjusts the timer window's generated design at run time, without adding behaviour. prepare runs
 * right after the form is built: it narrows the big faces, restricts focus to the keyboard and
 * runs the timer labels' construction phase. connectOpenHandlers ties each control's Open signal
 * to its localized caption, bundle pictures or receivers. placeClock is reached from the clock
 * face's own Open handler and moves that face onto the timer box below the date label. Every
 * method is static and shares nothing but the form it is given.
 */
#include "windows/timer/TimerWindowDesign.h"

#include "controls/ClockBar.h"
#include "controls/DateTimeField.h"
#include "controls/EditTimersEvents.h"
#include "controls/MainBar.h"
#include "controls/PopUpMenuActions.h"
#include "controls/TimeField.h"
#include "controls/ZRKBarButton.h"
#include "foundation/Locales.h"
#include "foundation/ZRKAppBundle.h"
#include "gui/BevelButton.h"
#include "gui/Canvas.h"
#include "gui/CheckBox.h"
#include "gui/LittleArrows.h"
#include "gui/PagePanel.h"
#include "gui/ProgressWheel.h"
#include "gui/PushButton.h"
#include "gui/RadioButton.h"
#include "gui/Separator.h"
#include "gui/Window.h"
#include "platform/StaticText.h"
#include "timers/TimerClock.h"
#include "timers/TimerCountDown.h"
#include "timers/TimerSimpleClock.h"
#include "ui_MainWindow.h"

#include <QFontMetrics>

void TimerWindowDesign::prepare(Ui::MainWindow& ui) {
    // The big timer faces: the design's face is narrower than the desktop's bold sans at the same
    // size, so the face is narrowed until the design text fits the label, never clipped.
    for (QLabel* face : std::initializer_list<QLabel*>{ui.StaticTimerChrono, ui.StaticTimerCDown,
                                                       ui.StaticTimerAlarm, ui.StaticTimerAlarm2}) {
        QFont font = face->font();
        // The design text is measured in the face's font before any stretch.
        const int needed = QFontMetrics(font).horizontalAdvance(face->text());
        // The stopwatch's tenths digit stands in front of the last 4 points of its face: the time
        // must end before it. A few pixels spare for the glyphs' side bearings.
        const int available = face->width() - (face == ui.StaticTimerChrono ? 4 : 0) - 4;
        if (needed > available) {
            // Stretch is a percentage: text needing 240 pixels in 192 gets 192*100/240 = 80.
            // Integer division rounds down, which errs toward narrower. The face is narrowed to
            // half its width at most.
            font.setStretch(std::max(50, available * 100 / needed));
            face->setFont(font);
        }
    }
    // Buttons and boxes take the focus from the keyboard only, so that Space after a click still
    // reaches the window.
    for (QWidget* widget : std::initializer_list<QWidget*>{
             ui.BtnStart, ui.BtnReset, ui.CheckLockTimers, ui.CheckRepeatAction, ui.CheckTicker,
             ui.CheckStartupLaunch, ui.RadioChrono0, ui.RadioChrono1, ui.PopupActions})
        widget->setFocusPolicy(Qt::TabFocus);

    // The timers' own construction phase, which the framework runs when it makes a control.
    for (TimerLabel* timer : std::initializer_list<TimerLabel*>{ui.StaticTimerChrono, ui.StaticTimerCDown,
                                                                ui.StaticTimerAlarm2, ui.StaticTimerAlarm})
        timer->Constructor();
}

// Each connection uses window as its context, so the handlers go away with the window. The lambdas
// capture ui by reference, so the form must live as long as the window.
void TimerWindowDesign::connectOpenHandlers(Window& window, Ui::MainWindow& ui) {
    QObject::connect(ui.BtnStart, &PushButton::Open, &window,
                     [&ui] { ui.BtnStart->setCaption(Locales::localizedAction("Start")); });
    QObject::connect(ui.BtnReset, &PushButton::Open, &window,
                     [&ui] { ui.BtnReset->setCaption(Locales::localizedAction("Reset")); });
    QObject::connect(ui.CheckLockTimers, &CheckBox::Open, &window,
                     [&ui] { ui.CheckLockTimers->setCaption(Locales::localizedString("Prevent changes")); });
    QObject::connect(ui.CheckRepeatAction, &CheckBox::Open, &window,
                     [&ui] { ui.CheckRepeatAction->setCaption(Locales::localizedString("Repeat")); });
    QObject::connect(ui.CheckTicker, &CheckBox::Open, &window,
                     [&ui] { ui.CheckTicker->setCaption(Locales::localizedString("Chime")); });
    QObject::connect(ui.CheckStartupLaunch, &CheckBox::Open, &window, [&ui] {
        ui.CheckStartupLaunch->setCaption(Locales::localizedString("Launch at startup"));
    });
    QObject::connect(ui.BtnUniEditAction, &BevelButton::Open, &window,
                     [&ui] { ui.BtnUniEditAction->setCaption(Locales::localizedAction("Edit") + "..."); });
    QObject::connect(ui.StaticText11, &StaticText::Open, &window,
                     [&ui] { ui.StaticText11->setText(Locales::localizedString("day")); });
    // The three info labels start empty and are filled once the timers get them as receivers
    // below.
    for (StaticText* info : {ui.StaticTimeChronoInfo, ui.StaticTimeCDownInfo, ui.StaticTimeAlarmInfo})
        QObject::connect(info, &StaticText::Open, &window, [info] { info->setText(QString()); });
    QObject::connect(ui.StaticTimerChrono, &TimerLabel::Open, &window, [&ui] {
        // Only the stopwatch gets a second receiver, the decimal label that shows its tenths.
        ui.StaticTimerChrono->pTleftReceiver = ui.StaticTimeChronoInfo;
        ui.StaticTimerChrono->pHSecondsReceiver = ui.StaticChronoDecimal;
    });
    QObject::connect(ui.StaticTimerCDown, &TimerLabel::Open, &window,
                     [&ui] { ui.StaticTimerCDown->pTleftReceiver = ui.StaticTimeCDownInfo; });
    QObject::connect(ui.StaticTimerAlarm, &TimerLabel::Open, &window,
                     [&ui] { ui.StaticTimerAlarm->pTleftReceiver = ui.StaticTimeAlarmInfo; });
    // placeClock runs before Start, so the clock face is moved and sized before it starts.
    QObject::connect(ui.StaticTimerAlarm2, &TimerLabel::Open, &window, [&window, &ui] {
        placeClock(window, ui);
        ui.StaticTimerAlarm2->Start();
    });
    QObject::connect(ui.CanvasAlarmSet, &Canvas::Open, &window, [&ui] {
        // A picture missing from the bundle leaves the canvas without a backdrop.
        if (PicturePtr picture = ui.CanvasAlarmSet->bundlePicture("alarmseticon", "tif")) {
            picture->setTransparent(true);
            ui.CanvasAlarmSet->setBackdrop(picture);
        }
    });
    QObject::connect(ui.BtnCurTime, &BevelButton::Open, &window, [&ui] {
        // The picture is looked up through the alarm canvas rather than the button, and only its
        // drawable becomes the icon.
        if (PicturePtr picture = ui.CanvasAlarmSet->bundlePicture("nowtime", "pct")) {
            picture->setTransparent(true);
            ui.BtnCurTime->setIconImage(picture->drawable());
        }
    });
    QObject::connect(ui.PopupActions, &PopupMenu::Open, &window, [&ui] {
        // The menu's items are loaded from the bundle's actions XML each time the control opens.
        ui.PopupActions->Load(ZRKAppBundle::require().getCFBundleResource("actions", "xml", QString()));
    });
    struct BarButton {
        ZRKBarButton* button;
        QString normal;
        QString pressed;
        QString type;
        QString help;
    };
    // The info button has an empty help text, so it gets no tooltip. The new-timer pictures are
    // "tif", while the other buttons' pictures are "tiff".
    for (const BarButton& b :
         {BarButton{ui.BtnNewTimer, "newNormal", "newPressed", "tif", "New Timer"},
          BarButton{ui.BtnFullScreen, "fullscreenNormal", "fullscreenPressed", "tiff", "Full Screen Mode"},
          BarButton{ui.BtnStored, "infoNormal", "infoPressed", "tiff", QString()},
          BarButton{ui.BtnIconize, "iconizeNormal", "iconizePressed", "tiff", "Iconize"}}) {
        ZRKBarButton* button = b.button;
        // b is captured by value because the braced list's elements end with the loop, while the
        // handler runs later.
        QObject::connect(button, &ZRKBarButton::Open, &window, [button, b] {
            // The third picture is passed as null.
            button->setIcons(button->bundlePicture(b.normal, b.type),
                             button->bundlePicture(b.pressed, b.type), nullptr);
            if (!b.help.isEmpty())
                button->setToolTip(Locales::localizedAction(b.help));
        });
    }
}

void TimerWindowDesign::placeClock(Window& window, Ui::MainWindow& ui) {
    // Window coordinates, placed on the clock's page.
    QWidget* page = ui.StaticClockDate->parentWidget();
    // Both points are in the window content's coordinates. Subtracting the page's origin turns the
    // offset (12, 10) from the panel's corner into the page's own coordinates, which setGeometry
    // expects.
    const QPoint panel = ui.PageTimers->mapTo(window.content(), QPoint(0, 0));
    const QPoint origin = page->mapTo(window.content(), QPoint(0, 0));
    QFont dateFont = ui.StaticTimerAlarm2->font();
    dateFont.setPixelSize(30);
    ui.StaticClockDate->setFont(dateFont);
    ui.StaticClockDate->setAlignment(Qt::AlignCenter);
    // Example: a timer box 300 wide gives a date label 280 wide and 40 high, 12 right of the
    // panel's corner and 10 below it.
    ui.StaticClockDate->setGeometry(panel.x() + 12 - origin.x(), panel.y() + 10 - origin.y(),
                                    ui.BoxTimers->width() - 20, 40);
    // The clock's label lives on its page of the panel; it takes the date label's place below it,
    // moved onto the timer box so that it can be as wide.
    TimerSimpleClock* clock = ui.StaticTimerAlarm2;
    // After reparenting, the face's geometry is relative to the timer box, so the box's origin is
    // subtracted below.
    clock->setParent(ui.BoxTimers);
    QFont clockFont = clock->font();
    clockFont.setPixelSize(80);
    clock->setFont(clockFont);
    clock->setAlignment(Qt::AlignCenter);
    const QFontMetrics metrics(clockFont);
    // The height is the space the clock's current text takes at 80 pixels, wrapped at the window's
    // width. The tall rectangle only bounds the measurement.
    const int height =
        metrics.boundingRect(QRect(0, 0, window.width(), 10000), Qt::TextWordWrap, clock->text()).height();
    const QPoint box = ui.BoxTimers->mapTo(window.content(), QPoint(0, 0));
    const QPoint date = ui.StaticClockDate->mapTo(window.content(), QPoint(0, 0));
    // The face sits 5 pixels below the date label, with the same left edge and width.
    clock->setGeometry(date.x() - box.x(), date.y() + ui.StaticClockDate->height() + 5 - box.y(),
                       ui.StaticClockDate->width(), height);
    // In Qt, reparenting hides a widget; it is hidden here explicitly as well, and it stays hidden
    // until something shows it.
    clock->setVisible(false);
}
