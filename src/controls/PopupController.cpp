/*
 * Builds popup rows from an XML catalogue and selects rows by their tags. Load parses the file
 * into an XmlDocument and hands it to BuildList. BuildList walks the root's child elements, asks
 * the overridable listsItem whether an item gives rows, lets addLabelRows append them with their
 * tags, and trims separators at the end. Load catches failures and shows them with MsgBox.
 * SelectItem matches tags through tagEquals.
 */
#include "controls/PopupController.h"

#include "platform/DialogService.h"
#include "platform/RuntimeException.h"
#include "platform/XmlDocument.h"

#include <exception>

namespace {

const QString ItemsElement = QStringLiteral("Items");
const QString LabelElement = QStringLiteral("Label");
const QString SeparatorType = QStringLiteral("Separator");
// trimSeparators treats any row with this text as a separator, so a label reading "-" at either
// end is dropped too.
const QString SeparatorRow = QStringLiteral("-");
const QString LineEnd = QStringLiteral("\n");

void reportLoadFailure(const QString& message, int errorNumber) {
    // For example, a failure with message "Bad file" and number 3 shows "Bad file", a line end,
    // then "Code: 3".
    MsgBox(message + LineEnd + QStringLiteral("Code: ") + QString::number(errorNumber));
}

// A tag equals a value: texts without regard to case, a text and a number when the text reads as
// that number, other values as Variants compare.
bool tagEquals(const Variant& tag, const Variant& value) {
    // Nil never matches anything, not even another nil.
    if (tag.isNil() || value.isNil())
        return false;
    // When only one side is a number, only a string can match it. A tag " 60 " trims and reads as
    // 60.0 and equals the value 60; "1m" does not read as a number and fails.
    if (tag.isNumeric() != value.isNumeric()) {
        const Variant& text = tag.isNumeric() ? value : tag;
        const Variant& number = tag.isNumeric() ? tag : value;
        if (text.kind() != VariantKind::String)
            return false;
        bool ok = false;
        const double read = text.toString().trimmed().toDouble(&ok);
        return ok && read == number.toDouble();
    }
    // Two strings compare without case, so "Alarm" equals "alarm"; two numbers or other kinds fall
    // to Variant's ==.
    if (tag.kind() == VariantKind::String && value.kind() == VariantKind::String)
        return tag.toString().compare(value.toString(), Qt::CaseInsensitive) == 0;
    return tag == value;
}

} // namespace

PopupController::PopupController(QWidget* parent) : PopupMenu(parent) {}

void PopupController::Load() {}

void PopupController::Load(const FolderItemPtr& file) {
    if (!file || !file->exists())
        return;
    // RuntimeException is caught first so its own error number is shown; any other standard
    // exception is shown with number 0.
    try {
        XmlDocument document;
        document.loadFile(*file);
        BuildList(document);
    } catch (const RuntimeException& failure) {
        reportLoadFailure(failure.message(), failure.errorNumber());
    } catch (const std::exception& failure) {
        reportLoadFailure(QString::fromUtf8(failure.what()), 0);
    }
}

bool PopupController::sameText(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

XmlNode PopupController::catalogueRoot(const XmlDocument& document) {
    const XmlNode root = document.documentElement();
    // The root's name is compared without case; any other root gives a null node, and BuildList
    // then adds nothing.
    if (root.isNull() || !sameText(root.name(), ItemsElement))
        return XmlNode();
    return root;
}

bool PopupController::isSeparatorItem(const XmlNode& item) {
    // Only element nodes can be separators.
    return item.type() == XmlNodeType::Element &&
           sameText(item.attribute(QStringLiteral("type")), SeparatorType);
}

void PopupController::addLabelRows(const XmlNode& item, const QString& value) {
    for (XmlNode label = item.firstChild(); !label.isNull(); label = label.nextSibling()) {
        if (label.type() != XmlNodeType::Element || !sameText(label.name(), LabelElement))
            continue;
        const XmlNode text = label.firstChild();
        // Only a label whose first child is text gives a row; an empty <Label/> has no child and
        // is skipped.
        if (text.isNull() || text.type() != XmlNodeType::Text)
            continue;
        AddRow(text.value());
        // The tag goes on the row just appended, which is the last row.
        setRowTag(ListCount() - 1, Variant(value));
    }
}

void PopupController::trimSeparators() {
    // Only one row is dropped at each end: rows "-", "-", "A" become "-", "A".
    if (ListCount() > 0 && List(0) == SeparatorRow)
        RemoveRow(0);
    if (ListCount() > 0 && List(ListCount() - 1) == SeparatorRow)
        RemoveRow(ListCount() - 1);
}

void PopupController::BuildList(const XmlDocument& document) {
    const XmlNode root = catalogueRoot(document);
    if (root.isNull())
        return;
    for (XmlNode item = root.firstChild(); !item.isNull(); item = item.nextSibling()) {
        // Text and comment nodes between items are skipped.
        if (item.type() != XmlNodeType::Element)
            continue;
        if (isSeparatorItem(item)) {
            // Separators are added before listsItem is asked, so they stay even when a subclass
            // leaves out the items around them.
            AddSeparator();
            continue;
        }
        if (listsItem(item))
            addLabelRows(item, item.attribute(QStringLiteral("value")));
    }
    // Trimming runs once, after every item has been added.
    trimSeparators();
}

bool PopupController::listsItem(const XmlNode& item) const {
    const QString type = item.attribute(QStringLiteral("type"));
    // A popup without an item type lists nothing, and an item without a type is never listed.
    return !type.isEmpty() && sameText(type, listItemID);
}

void PopupController::SelectItem(const Variant& value) {
    // Starting at row 0 means a nil value or a value with no matching row selects the first row.
    int row = 0;
    if (!value.isNil()) {
        for (int index = 0; index < ListCount(); ++index) {
            if (tagEquals(RowTag(index), value)) {
                row = index;
                // The first matching row wins, so later rows with the same tag are never selected.
                break;
            }
        }
    }
    setListIndex(row);
}
