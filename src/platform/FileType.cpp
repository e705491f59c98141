/*
 * Keeps one process-wide list of file types, filled by toText and read by the static lookups;
 * patterns turns a registered type's extension text into wildcards for the dialogs.
 */
#include "platform/FileType.h"

#include <algorithm>

namespace {
std::vector<FileTypePtr>& registry() {
    static std::vector<FileTypePtr> types;
    return types;
}
} // namespace

QString FileType::toText() {
    if (!mRegistered) {
        // Set before any copy is made, so a registered copy also reports itself registered, and no
        // later call on this object registers again.
        mRegistered = true;
        // The registry holds the type itself when it is shared, else a copy of it.
        FileTypePtr registered = weak_from_this().lock();
        // Empty when the type is not owned by a shared_ptr, such as one made on the stack.
        if (!registered)
            registered = std::make_shared<FileType>(*this);
        std::vector<FileTypePtr>& types = registry();
        const auto same = std::find_if(types.begin(), types.end(),
                                       [this](const FileTypePtr& type) { return type->Name == Name; });
        if (same != types.end())
            *same = registered;
        else
            types.push_back(registered);
    }
    return Name;
}

std::vector<FileTypePtr> FileType::registeredTypes() {
    return registry();
}

FileTypePtr FileType::registeredType(const QString& name) {
    for (const FileTypePtr& type : registry())
        if (type->Name == name)
            return type;
    return nullptr;
}

QStringList FileType::patterns(const QString& name) {
    QStringList result;
    const FileTypePtr type = registeredType(name);
    if (!type)
        return result;
    // ".mp3; .swa;" gives "*.mp3" and "*.swa": empty pieces are skipped and spaces are trimmed.
    for (const QString& extension : type->Extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        result << QLatin1Char('*') + extension.trimmed();
    return result;
}
