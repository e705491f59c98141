#pragma once

#include "controls/TimersBar.h"

// The timer window's one-region selector of the clock. It fills itself from the
// application bundle when it opens (pictures at the bar's size and screen, labels from the
// "localizable" table), starts with no selection and then raises Open.
class ClockBar : public TimersBar {
    Q_OBJECT
public:
    explicit ClockBar(QWidget* parent = nullptr);

protected:
    void Event_Open() override;
};
