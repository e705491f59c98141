#pragma once

#include "controls/PopupController.h"

// The popup of the log-mailing rates, from the catalogue "maillogrates": items of type "time", each
// row tagged with its number of seconds. When it opens it sets its item type and then raises Open,
// in whose handler the holder loads the catalogue.
class PopupLogRates : public PopupController {
    Q_OBJECT
public:
    explicit PopupLogRates(QWidget* parent = nullptr);

protected:
    void Event_Open() override;
};
