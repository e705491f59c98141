#pragma once

#include "gui/PopupMenu.h"
#include "platform/FolderItem.h"

#include <QString>

class XmlDocument;
class XmlNode;

// A popup menu filled from an XML catalogue of the bundle: a root "Items" whose child elements are
// the catalogue's items, taken in order. An item of type "Separator" gives a separator row; an item
// of the popup's item type (listItemID) gives one row per "Label" child holding text, each row
// tagged with the item's "value"; every other item, and an item without a type, gives nothing.
// One separator (or "-" label) at each end of the list is dropped. Element names, types and tags
// compare without regard to letter case.
class PopupController : public PopupMenu {
    Q_OBJECT
public:
    explicit PopupController(QWidget* parent = nullptr);

    // The catalogue kept in the application's own resources; the application keeps its catalogues
    // as bundle files only, so there is nothing to load.
    virtual void Load();
    // Adds the catalogue's rows to those present. A nil or missing file adds nothing and reports
    // nothing. A file that cannot be read or built is reported in a message box (the failure's
    // message, a line end, "Code: " and its number); the rows added until then stay.
    virtual void Load(const FolderItemPtr& file);
    // Selects the first row whose tag equals value (a tag text equals the number it reads as); row 0
    // when value is nil or no row has it.
    virtual void SelectItem(const Variant& value);

protected:
    // Appends the document's rows, then drops one separator at the start and one at the end.
    virtual void BuildList(const XmlDocument& document);
    // Whether an item element other than a separator gives rows (tagged with its "value"): by
    // default an item of type listItemID.
    virtual bool listsItem(const XmlNode& item) const;

    // The catalogue item type that BuildList lists.
    QString listItemID;

    // Helpers for the catalogue's structure.
    static bool sameText(const QString& a, const QString& b);
    // The root element when it is "Items"; null otherwise.
    static XmlNode catalogueRoot(const XmlDocument& document);
    static bool isSeparatorItem(const XmlNode& item);
    // Appends one row per "Label" of item holding text, each with the tag value.
    void addLabelRows(const XmlNode& item, const QString& value);
    // Drops a leading, then a trailing separator row.
    void trimSeparators();
};
