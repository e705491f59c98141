/*
 * Gives the base popup the item type "time", which BuildList then lists.
 */
#include "controls/PopupLogRates.h"

PopupLogRates::PopupLogRates(QWidget* parent) : PopupController(parent) {}

void PopupLogRates::Event_Open() {
    listItemID = QStringLiteral("time");
    PopupController::Event_Open();
}
