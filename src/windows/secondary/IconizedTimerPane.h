#pragma once

#include "controls/TimerDisplayLoan.h"
#include "gui/ContainerControl.h"

#include <memory>

class StaticText;
class TimerLabel;
namespace Ui {
class IconizedTimerPane;
}

// The 80 × 80 pane of the iconized window while its timer runs: the timer's live time (through the
// timer's display mirror) above a few status lines (the timer's kind and whether it runs, or for
// the clock today's date), built once when the pane is bound to its timer.
class IconizedTimerPane : public ContainerControl {
    Q_OBJECT
public:
    explicit IconizedTimerPane(QWidget* parent = nullptr);
    ~IconizedTimerPane() override;

    // Binds the pane to timer (nil: nothing more happens): the timer's redraws write into the
    // pane's time from now on, and the status lines are filled.
    void Constructor(TimerLabel* timer);
    // The pane closes with its window: the timer stops writing into it.
    void Event_Close();

    StaticText* timeText() const;
    StaticText* statusText() const;

private:
    std::unique_ptr<Ui::IconizedTimerPane> ui;
    TimerDisplayLoan mLoan;
};
