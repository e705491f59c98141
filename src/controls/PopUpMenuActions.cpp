#include "controls/PopUpMenuActions.h"

#include "platform/XmlDocument.h"
#include "timers/ActionFactory.h"

namespace {

// The factory's own spelling of a kind name that the catalogue may write in another case.
QString factoryKindName(const QString& kind) {
    for (const QString& name : ActionFactory::kindNames()) {
        if (name.compare(kind, Qt::CaseInsensitive) == 0)
            return name;
    }
    return kind;
}

} // namespace

PopUpMenuActions::PopUpMenuActions(QWidget* parent) : PopupController(parent) {}

void PopUpMenuActions::BuildList(const XmlDocument& document) {
    const XmlNode root = catalogueRoot(document);
    if (root.isNull())
        return;
    for (XmlNode item = root.firstChild(); !item.isNull(); item = item.nextSibling()) {
        if (item.type() != XmlNodeType::Element)
            continue;
        if (isSeparatorItem(item)) {
            AddSeparator();
            continue;
        }
        if (!sameText(item.attribute(QStringLiteral("type")), QStringLiteral("Action")))
            continue;
        const QString kind = item.attribute(QStringLiteral("value"));
        if (!displaySpecialAction && ActionFactory::IsActionSpecial(factoryKindName(kind)))
            continue;
        addLabelRows(item, kind);
    }
    trimSeparators();
}

void PopUpMenuActions::SelectAction(const QString& kind) {
    if (kind.isEmpty()) {
        setListIndex(0);
        return;
    }
    for (int index = 0; index < ListCount(); ++index) {
        const Variant tag = RowTag(index);
        if (!tag.isNil() && sameText(tag.toString(), kind)) {
            setListIndex(index);
            return;
        }
    }
}
