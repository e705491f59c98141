#include "actions/FileTargetAction.h"

#include "platform/TextFunctions.h"

#include <exception>

FolderItemPtr FileTargetAction::ActionTarget() {
    try {
        const QString path = Parameter(QStringLiteral("URL")).toString();
        if (path.isEmpty())
            return nullptr;
        FolderItemPtr item = FolderItem::fromPath(path);
        if (!item || !item->exists())
            return nullptr;
        return item;
    } catch (const std::exception&) {
        return nullptr;
    }
}

bool FileTargetAction::IsValid() {
    return ActionTarget() != nullptr;
}

QString FileTargetAction::ActionDescription() {
    const FolderItemPtr target = ActionTarget();
    if (!target)
        return {};
    return Replace(localizedString(actionName()), QStringLiteral("^0"),
                   QLatin1Char('"') + targetShownName(*target) + QLatin1Char('"'));
}

QString FileTargetAction::targetShownName(const FolderItem& item) const {
    return item.displayName();
}

QString FileTargetAction::targetShellPath() {
    const FolderItemPtr target = ActionTarget();
    return target ? target->shellPath() : QString();
}
