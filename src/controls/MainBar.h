#pragma once

#include "controls/TimersBar.h"

// The timer window's three-way selector: stopwatch, countdown and alarm clock. It fills itself from the
// application bundle when it opens (pictures at the bar's size and screen, labels from the
// "localizable" table), starts with no selection and then raises Open.
class MainBar : public TimersBar {
    Q_OBJECT
public:
    explicit MainBar(QWidget* parent = nullptr);

protected:
    void Event_Open() override;
};
