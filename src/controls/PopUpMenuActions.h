#pragma once

#include "controls/PopupController.h"

// The popup of the action kinds, from the catalogue "actions": items of type "Action", each row
// tagged with its kind name, a name that ActionFactory::NewAction accepts. With displaySpecialAction
// false the special kinds (the combined action) are left out, while the separators around them stay.
class PopUpMenuActions : public PopupController {
    Q_OBJECT
    Q_PROPERTY(bool displaySpecialAction MEMBER displaySpecialAction)
public:
    explicit PopUpMenuActions(QWidget* parent = nullptr);

    // Selects the first row tagged with kind; row 0 for ""; a kind without a row keeps the current
    // selection.
    virtual void SelectAction(const QString& kind);

    bool displaySpecialAction = true;

protected:
    bool listsItem(const XmlNode& item) const override;
};
