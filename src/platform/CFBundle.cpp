/*
 * Wraps the platform Bundle as a layer object. It reads Info.plist and the preferred
 * localisation's InfoPlist.strings lazily into registry dictionaries, looks up resources in a
 * localisation folder before Resources, and loads the executable once to resolve functions. A
 * process-wide MainBundleObject, guarded by its mutex, keeps the one retained object for
 * Bundle::main() and replaces it when the main bundle changes. The identifier, info and local info
 * references are cached, owned by the bundle and released in its destructor, while results of the
 * copy methods are new references owned by the caller.
 */
#include "platform/CFBundle.h"

#include "platform/CFArray.h"
#include "platform/CFDictionary.h"
#include "platform/CFPropertyListXml.h"
#include "platform/CFRegistry.h"
#include "platform/CFString.h"
#include "platform/CFURL.h"
#include "platform/StringsTable.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QUrl>
#include <algorithm>
#include <mutex>
#include <vector>

namespace {

// The shared state of mainBundle(): the Bundle the cached object was made for and the reference
// the layer itself retains, both read and written only under mutex.
struct MainBundleObject {
    std::mutex mutex;
    std::shared_ptr<Bundle> bundle;
    CFTypeRef reference = 0;
};

MainBundleObject& mainBundleObject() {
    // Allocated once and never deleted, so the state is not destroyed at exit and stays usable by
    // calls made during static destruction.
    static MainBundleObject* const state = new MainBundleObject;
    return *state;
}

const QString kLprojFolderSuffix = QStringLiteral(".lproj");

// A new empty immutable dictionary owned by the caller; the fallback that keeps the caches nonzero
// once read.
CFTypeRef emptyDictionary() {
    return CFDictionary::create({}, {}, false);
}

// The folder's path with links resolved, so that two spellings of one folder compare equal.
QString canonicalFolder(const FolderItemPtr& folder) {
    if (!folder)
        return QString();
    // canonicalFilePath gives an empty string for a path that does not exist, so the plain
    // absolute path is used then.
    const QString canonical = QFileInfo(folder->absolutePath()).canonicalFilePath();
    return canonical.isEmpty() ? folder->absolutePath() : canonical;
}

// The root dictionary of the folder's Info.plist, owned by the caller; a missing, unreadable or
// unparsable file, or a root of another kind, gives a new empty dictionary instead.
CFTypeRef readInfoDictionary(const FolderItemPtr& folder) {
    const FolderItemPtr file = folder ? folder->child(QStringLiteral("Info.plist")) : nullptr;
    QByteArray bytes;
    if (!file || !file->exists() || file->isDirectory() || !file->readAll(bytes))
        return emptyDictionary();
    const CFTypeRef root = CFPropertyListXml::read(bytes, false, nullptr);
    if (root && CFRegistry::get(root)->typeID() == CFDictionary::kTypeID)
        return root;
    // A root that is not a dictionary is released so the reference read from the file is not
    // leaked.
    if (root)
        CFRegistry::release(root);
    return emptyDictionary();
}

// Reads Resources/<preferred localisation>.lproj/InfoPlist.strings into an immutable
// string-to-string dictionary owned by the caller; a missing or unparsable table gives an empty
// one.
CFTypeRef readLocalInfoDictionary(const Bundle& bundle) {
    const FolderItemPtr resources = bundle.resourcesFolder();
    const FolderItemPtr folder =
        resources ? resources->child(bundle.preferredLocalization() + kLprojFolderSuffix) : nullptr;
    const FolderItemPtr file = folder ? folder->child(QStringLiteral("InfoPlist.strings")) : nullptr;
    QByteArray bytes;
    if (!file || !file->exists() || file->isDirectory() || !file->readAll(bytes))
        return emptyDictionary();
    const std::optional<StringsTable> table = StringsTable::parse(bytes);
    if (!table)
        return emptyDictionary();
    QStringList names = table->entries().keys();
    // Sorting makes the dictionary's insertion order the name order, whatever order entries()
    // gives.
    names.sort();
    std::vector<CFTypeRef> keys;
    std::vector<CFTypeRef> values;
    for (const QString& name : names) {
        keys.push_back(CFString::create(name));
        values.push_back(CFString::create(table->entries().value(name)));
    }
    const CFTypeRef dictionary = CFDictionary::create(keys, values, false);
    // The dictionary took its own retain on every key and value, so the creation references are
    // dropped here.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        CFRegistry::release(keys[i]);
        CFRegistry::release(values[i]);
    }
    return dictionary;
}

// The value stored under the string key in a dictionary; 0 when absent.
CFTypeRef valueForText(CFTypeRef dictionary, const QString& key) {
    // The temporary key string is released after the lookup; the value found is not retained, so
    // it stays alive only while the dictionary holds it.
    const CFTypeRef keyString = CFString::create(key);
    const std::optional<CFTypeRef> value = CFRegistry::get<CFDictionary>(dictionary)->value(keyString);
    CFRegistry::release(keyString);
    return value.value_or(0);
}

} // namespace

CFBundle::~CFBundle() {
    // Drops the bundle's own retain on each cached object it created; a slot never filled is still
    // 0 and skipped.
    for (const CFTypeRef held : {mIdentifier, mInfo, mLocalInfo}) {
        if (held)
            CFRegistry::releaseIfAlive(held);
    }
}

CFTypeRef CFBundle::mainBundle() {
    std::shared_ptr<Bundle> bundle = Bundle::main();
    MainBundleObject& state = mainBundleObject();
    // The lock makes checking and replacing the cached reference one step across threads.
    const std::lock_guard lock(state.mutex);
    if (state.reference) {
        // Kept while it still stands for Bundle::main() (tests reset the main bundle) and nobody
        // released it beyond what they owned.
        const std::shared_ptr<CFObject> object = CFRegistry::find(state.reference);
        const bool current =
            object && object->typeID() == kTypeID && static_cast<const CFBundle&>(*object).bundle() == bundle;
        if (current)
            return state.reference;
        // The old object is released only while it is still the one made for state.bundle.
        // Example: the main bundle changes from A to B; the object is found and holds A, not B, so
        // it is not current; it holds A == state.bundle, so it is released, and a new object is
        // made for B.
        if (object && object->typeID() == kTypeID &&
            static_cast<const CFBundle&>(*object).bundle() == state.bundle)
            CFRegistry::release(state.reference);
        state.reference = 0;
        state.bundle.reset();
    }
    // With no main bundle the cache stays empty and 0 is returned.
    if (!bundle)
        return 0;
    state.reference = CFRegistry::add(std::make_shared<CFBundle>(bundle));
    state.bundle = std::move(bundle);
    return state.reference;
}

CFTypeRef CFBundle::copyBundleURL() const {
    const FolderItemPtr folder = mBundle ? mBundle->folder() : nullptr;
    if (!folder)
        return 0;
    QString path = folder->absolutePath();
    // The trailing slash marks a folder URL, so relative URLs resolve inside the folder rather
    // than beside it.
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return CFURL::create(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded));
}

CFTypeRef CFBundle::copyRelativeFolderURL(const FolderItemPtr& folder) const {
    const FolderItemPtr root = mBundle ? mBundle->folder() : nullptr;
    if (!root || !folder)
        return 0;
    QUrl relative;
    // Example: root /App/Foo.bundle and folder /App/Foo.bundle/Resources give the path
    // "Resources/"; DecodedMode takes it as plain text, so characters such as spaces are encoded
    // when the string is produced.
    relative.setPath(QDir(root->absolutePath()).relativeFilePath(folder->absolutePath()) + QLatin1Char('/'),
                     QUrl::DecodedMode);
    const CFTypeRef base = copyBundleURL();
    if (!base)
        return 0;
    const CFTypeRef url = CFURL::create(relative.toString(QUrl::FullyEncoded), base);
    // The base from copyBundleURL is owned here, so it is released once the relative URL is made.
    CFRegistry::release(base);
    return url;
}

CFTypeRef CFBundle::identifier() const {
    // A string under CFBundleIdentifier in Info.plist takes precedence and is returned as the info
    // dictionary holds it.
    if (const CFTypeRef fromInfo = infoString(QStringLiteral("CFBundleIdentifier")))
        return fromInfo;
    // The fallback is worked out only while mIdentifier is 0; an empty identifier leaves it 0, so
    // the next call tries again.
    if (!mIdentifier && mBundle) {
        const std::shared_ptr<Bundle> application = Bundle::main();
        const bool isApplication =
            application && (application == mBundle ||
                            canonicalFolder(application->folder()) == canonicalFolder(mBundle->folder()));
        const QString text = isApplication ? mBundle->identifier() : QString();
        if (!text.isEmpty())
            mIdentifier = CFString::create(text);
    }
    return mIdentifier;
}

CFTypeRef CFBundle::infoDictionary() const {
    if (!mInfo)
        mInfo = readInfoDictionary(mBundle ? mBundle->folder() : nullptr);
    return mInfo;
}

CFTypeRef CFBundle::localInfoDictionary() const {
    if (!mLocalInfo)
        mLocalInfo = mBundle ? readLocalInfoDictionary(*mBundle) : emptyDictionary();
    return mLocalInfo;
}

CFTypeRef CFBundle::infoValue(CFTypeRef key) const {
    // Called for its check of key, which raises for a reference that is not alive before any
    // dictionary is read; the result is unused.
    CFRegistry::get(key);
    if (const std::optional<CFTypeRef> local =
            CFRegistry::get<CFDictionary>(localInfoDictionary())->value(key))
        return *local;
    return CFRegistry::get<CFDictionary>(infoDictionary())->value(key).value_or(0);
}

CFTypeRef CFBundle::infoString(const QString& key) const {
    const CFTypeRef value = valueForText(infoDictionary(), key);
    // A value of another kind, such as a number, counts as absent.
    return value && CFRegistry::get(value)->typeID() == CFString::kTypeID ? value : 0;
}

QStringList CFBundle::resourceFolders(const QString& subfolder, const QString& localization) const {
    const FolderItemPtr resources = mBundle ? mBundle->resourcesFolder() : nullptr;
    if (!resources)
        return {};
    // Example: subfolder "img" and localization "fr" give ".../Resources/fr.lproj/img" and then
    // ".../Resources/img".
    const QString tail = subfolder.isEmpty() ? QString() : QLatin1Char('/') + subfolder;
    QStringList folders;
    if (!localization.isEmpty())
        folders.append(resources->absolutePath() + QLatin1Char('/') + localization + kLprojFolderSuffix +
                       tail);
    folders.append(resources->absolutePath() + tail);
    return folders;
}

CFTypeRef CFBundle::copyResourceURL(const QString& name, const QString& type, const QString& subfolder,
                                    const QString& localization) const {
    const QString fileName = type.isEmpty() ? name : name + QLatin1Char('.') + type;
    // An empty name never matches, even with a type.
    if (name.isEmpty())
        return 0;
    for (const QString& folder : resourceFolders(subfolder, localization)) {
        const QString path = folder + QLatin1Char('/') + fileName;
        // The first folder holding the file wins, so a localised copy hides the unlocalised one.
        if (QFileInfo::exists(path))
            return CFURL::create(FolderItem::fromPath(path)->urlPath());
    }
    return 0;
}

CFTypeRef CFBundle::copyResourceURLsOfType(const QString& type, const QString& subfolder,
                                           const QString& localization) const {
    const QString suffix = QLatin1Char('.') + type;
    QStringList seen;
    std::vector<CFTypeRef> urls;
    for (const QString& folder : resourceFolders(subfolder, localization)) {
        const QFileInfoList entries =
            QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
        for (const QFileInfo& entry : entries) {
            const QString name = entry.fileName();
            // Skips names without the ".type" suffix or equal to it (type "png": "a.png" is kept,
            // ".png" is not), names already listed from the localised folder, and .lproj folders.
            if ((!type.isEmpty() && (!name.endsWith(suffix) || name == suffix)) || seen.contains(name) ||
                (entry.isDir() && name.endsWith(kLprojFolderSuffix)))
                continue;
            seen.append(name);
            if (const CFTypeRef url =
                    CFURL::create(FolderItem::fromPath(entry.absoluteFilePath())->urlPath()))
                urls.push_back(url);
        }
    }
    const CFTypeRef array = CFArray::create(urls, false);
    // The URLs' creation references are dropped once the array is built, as in
    // readLocalInfoDictionary.
    for (const CFTypeRef url : urls)
        CFRegistry::release(url);
    return array;
}

void* CFBundle::functionPointer(const QString& name) const {
    if (name.isEmpty())
        return nullptr;
    // Loading is tried only once: any failure leaves mExecutableTried set and mExecutable null, so
    // later calls return nullptr without retrying.
    if (!mExecutableTried) {
        mExecutableTried = true;
        const FolderItemPtr folder = mBundle ? mBundle->folder() : nullptr;
        if (!folder)
            return nullptr;
        QString executable;
        if (const CFTypeRef fromInfo = infoString(QStringLiteral("CFBundleExecutable")))
            executable = CFRegistry::get<CFString>(fromInfo)->text();
        // A name with a slash is not used, so the file always lies directly in the bundle folder;
        // the fallback for "Sparkle.framework" is "Sparkle".
        if (executable.isEmpty() || executable.contains(QLatin1Char('/')))
            executable = QFileInfo(folder->absolutePath()).completeBaseName();
        const QString path = folder->absolutePath() + QLatin1Char('/') + executable;
        if (executable.isEmpty() || !QFileInfo(path).isFile())
            return nullptr;
        auto library = std::make_unique<QLibrary>(path);
        if (!library->load())
            return nullptr;
        mExecutable = std::move(library);
    }
    if (!mExecutable)
        return nullptr;
    // QLibrary::resolve gives nullptr when no symbol has this name, looked up by its UTF-8 bytes.
    return reinterpret_cast<void*>(mExecutable->resolve(name.toUtf8().constData()));
}
