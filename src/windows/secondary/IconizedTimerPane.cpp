/*
 * Builds the iconized window's live pane from its design and binds it to one timer. Constructor
 * borrows the timer's mirror display receiver, so the timer's redraws write into the pane's time
 * text, and then fills the status text once. Event_Close gives the borrowed receiver back; the
 * loan is held from binding until then.
 */
#include "windows/secondary/IconizedTimerPane.h"

#include "foundation/Locales.h"
#include "gui/DesignFonts.h"
#include "platform/Date.h"
#include "timers/TimerClock.h"
#include "timers/TimerCountDown.h"
#include "timers/TimerLabel.h"
#include "timers/TimerSimpleClock.h"
#include "ui_IconizedTimerPane.h"

IconizedTimerPane::IconizedTimerPane(QWidget* parent)
    : ContainerControl(parent), ui(std::make_unique<Ui::IconizedTimerPane>()) {
    // The design's controls must exist before the design fonts are applied to them.
    ui->setupUi(this);
    DesignFonts::apply(this);
    // The pane never takes keyboard focus.
    setFocusPolicy(Qt::NoFocus);
}

IconizedTimerPane::~IconizedTimerPane() = default;

StaticText* IconizedTimerPane::timeText() const {
    return ui->StaticTimer;
}

StaticText* IconizedTimerPane::statusText() const {
    return ui->StaticTimerStatus;
}

void IconizedTimerPane::Constructor(TimerLabel* timer) {
    if (!timer)
        return;
    QStringList lines;
    // The loan first holds the timer and then takes its Mirror receiver for the pane's time text;
    // giveBack in Event_Close undoes both.
    mLoan.hold(timer);
    mLoan.take(TimerDisplayLoan::Receiver::Mirror, ui->StaticTimer);
    // Tested once up front because it picks the first line and also decides whether a status line
    // follows.
    const bool simpleClock = dynamic_cast<TimerSimpleClock*>(timer) != nullptr;
    if (dynamic_cast<TimerClock*>(timer)) {
        // The alarm clock redraws only when its alarm changes: show the alarm time now.
        ui->StaticTimer->setText(timer->text());
        lines << Locales::localizedString(QStringLiteral("Alarm Clock"));
    } else if (dynamic_cast<TimerCountDown*>(timer)) {
        lines << Locales::localizedString(QStringLiteral("Countdown"));
    } else if (simpleClock) {
        lines << Date().longDate();
    } else {
        lines << Locales::localizedString(QStringLiteral("Stopwatch"));
    }
    // The clock shows only its date; every other kind adds its status, e.g. "Countdown" and then
    // the status description, making two lines.
    if (!simpleClock)
        lines << timer->TimerStatusDescription();
    ui->StaticTimerStatus->setText(lines.join(TimerLabel::EndOfLine()));
}

void IconizedTimerPane::Event_Close() {
    mLoan.giveBack();
}
