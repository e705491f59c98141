/*
 * Narrows the catalogue popup to items of type "Action" and leaves out the special kinds unless
 * displaySpecialAction is set. Rows are selected by kind name, compared without regard to letter
 * case.
 */
#include "controls/PopUpMenuActions.h"

#include "platform/XmlDocument.h"
#include "timers/ActionFactory.h"

namespace {

// The factory's own spelling of a kind name that the catalogue may write in another case.
QString factoryKindName(const QString& kind) {
    // IsActionSpecial is given the factory's own spelling; a kind the factory does not know comes
    // back as written.
    for (const QString& name : ActionFactory::kindNames()) {
        if (name.compare(kind, Qt::CaseInsensitive) == 0)
            return name;
    }
    return kind;
}

} // namespace

PopUpMenuActions::PopUpMenuActions(QWidget* parent) : PopupController(parent) {}

bool PopUpMenuActions::listsItem(const XmlNode& item) const {
    // This type test replaces the base's listItemID test, so listItemID plays no part here.
    if (!sameText(item.attribute(QStringLiteral("type")), QStringLiteral("Action")))
        return false;
    return displaySpecialAction ||
           !ActionFactory::IsActionSpecial(factoryKindName(item.attribute(QStringLiteral("value"))));
}

void PopUpMenuActions::SelectAction(const QString& kind) {
    if (kind.isEmpty()) {
        setListIndex(0);
        return;
    }
    for (int index = 0; index < ListCount(); ++index) {
        // Nil tags are skipped, and the tag's text is compared without regard to case.
        const Variant tag = RowTag(index);
        if (!tag.isNil() && sameText(tag.toString(), kind)) {
            setListIndex(index);
            return;
        }
    }
}
