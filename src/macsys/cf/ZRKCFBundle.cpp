/*
 * Wraps a bundle of the object layer and caches its descriptive texts and localisation names when
 * it is created. Each constructor runs the base constructor and holds a bundle reference: retained
 * when the layer's function only gets one, adopted when it creates one. It then calls
 * initBundleInfo, which fills the cached fields through initBundleStandardDictionaryKeys and
 * initBundleLocalizations; each step returns early when nothing is held. Resource and property
 * queries ask the layer each time and release every string or URL array the layer hands over.
 */
#include "macsys/cf/ZRKCFBundle.h"

#include "foundation/ZRK_LibHeader.h"
#include "macsys/cf/ZRKCFArray.h"
#include "platform/CFOwnedRef.h"
#include "platform/CoreFoundation.h"

namespace {

// A four-character code as text: one character per byte, the most significant byte first.
QString fourCharText(std::uint32_t code) {
    QString text;
    // Example: 0x41424344 yields the bytes 0x41, 0x42, 0x43, 0x44 in that order, giving "ABCD"; a
    // code of 0 gives four NUL characters, not an empty text.
    for (int shift = 24; shift >= 0; shift -= 8)
        text += QChar(static_cast<char16_t>((code >> shift) & 0xFF));
    return text;
}

// A new string of the text for a call of the layer; none for "".
CFTypeRef textArgument(const QString& text) {
    // An empty text becomes 0, so the layer sees the argument as absent; a non-empty one is a new
    // string that the callers hand to CFOwnedRef for release.
    return text.isEmpty() ? 0 : CFStringCreateWithQString(text);
}

// The file item of a new URL, which is then given up; nullptr for 0.
FolderItemPtr takeFileItem(CFTypeRef url) {
    if (!url)
        return nullptr;
    FolderItemPtr item = FolderItem::fromURL(ZRK_LibHeader::CFURLToNatString(url));
    // The URL is released once its path is read, since callers pass URLs from the layer's Copy
    // functions, which they own.
    CFRelease(url);
    return item;
}

} // namespace

void ZRKCFBundle::Constructor() {
    ZRKBaseCFObject::Constructor();
    // The main bundle comes from a Get function and is not owned here, so it is retained before
    // being held.
    hold(ZRK_LibHeader::CFRetainObject(CFBundleGetMainBundle()));
    initBundleInfo();
}

void ZRKCFBundle::Constructor(const FolderItemPtr& folder) {
    ZRKBaseCFObject::Constructor();
    if (!folder || !folder->exists()) {
        libraryError = -50;
        return;
    }
    const CFTypeRef url = ZRK_LibHeader::NatStringToCFURL(folder->urlPath());
    // A folder whose path gives no URL leaves the wrapper holding nothing, and no code is set.
    if (!url)
        return;
    const CFTypeRef bundle = CFBundleCreate(url);
    // The URL was created here only for the CFBundleCreate call; the bundle, a Create result, is
    // adopted without a further retain.
    CFRelease(url);
    hold(bundle);
    initBundleInfo();
}

void ZRKCFBundle::Constructor(const QString& identifier) {
    ZRKBaseCFObject::Constructor();
    if (identifier.isEmpty()) {
        libraryError = -50;
        return;
    }
    const CFOwnedRef text(textArgument(identifier));
    // The looked-up bundle is retained because the lookup hands over no ownership; the identifier
    // string is released when text leaves scope.
    hold(ZRK_LibHeader::CFRetainObject(CFBundleGetBundleWithIdentifier(text.get())));
    initBundleInfo();
}

void ZRKCFBundle::Constructor(CFTypeRef ref, bool retain) {
    ZRKBaseCFObject::Constructor();
    if (isSameType(ref))
        createFromBundleRef(ref, retain);
    else
        libraryError = -50;
}

void ZRKCFBundle::Constructor(const ZRKCFBundlePtr& other) {
    ZRKBaseCFObject::Constructor();
    if (!other)
        throw NilObjectException();
    // Retained once more because other keeps, and later releases, its own reference.
    if (other->isValid())
        createFromBundleRef(other->objectRef(false), true);
    else
        libraryError = -50;
}

void ZRKCFBundle::createFromBundleRef(CFTypeRef ref, bool retain) {
    hold(retain ? ZRK_LibHeader::CFRetainObject(ref) : ref);
    initBundleInfo();
}

void ZRKCFBundle::initBundleInfo() {
    if (!isValid())
        return;
    std::uint32_t type = 0;
    std::uint32_t creator = 0;
    CFBundleGetPackageInfo(prt_cfObjectRef, &type, &creator);
    // The identifier and development region below come from Get functions and are only read, never
    // released.
    p_bundleCreator = fourCharText(creator);
    p_bundleType = fourCharText(type);
    p_bundleDevelopmentRegion =
        ZRK_LibHeader::CFStringToNatString(CFBundleGetDevelopmentRegion(prt_cfObjectRef));
    p_bundleIdentifier = ZRK_LibHeader::CFStringToNatString(CFBundleGetIdentifier(prt_cfObjectRef));
    initBundleStandardDictionaryKeys();
    initBundleLocalizations();
}

void ZRKCFBundle::initBundleStandardDictionaryKeys() {
    if (!isValid())
        return;
    // Each entry pairs an information key with the cached field it fills, so covering another key
    // takes one more table entry.
    const struct {
        CFTypeRef key;
        QString* field;
    } keys[] = {{kCFBundleNameKey(), &p_bundleName}, {kCFBundleExecutableKey(), &p_bundleExecutableName}};
    for (const auto& [key, field] : keys) {
        // The key is turned into text here and back into a layer string by bundleProperty; a value
        // that is absent or not a string leaves the field empty.
        const CFTypeRef value = bundleProperty(ZRK_LibHeader::CFStringToNatString(key));
        *field = ZRK_LibHeader::IsACFString(value) ? ZRK_LibHeader::CFStringToNatString(value) : QString();
    }
}

std::shared_ptr<ZRKCFArray> ZRKCFBundle::bundleLocalizations() {
    auto localizations =
        NewObject<ZRKCFArray>(CFBundleCopyBundleLocalizations(prt_cfObjectRef), false, false);
    if (!localizations->isValid()) {
        // The array wrapper's code is passed on; this is how a bundle without localisations gets
        // -50 while staying valid.
        libraryError = localizations->error();
        return nullptr;
    }
    return localizations;
}

void ZRKCFBundle::initBundleLocalizations() {
    if (!isValid())
        return;
    const std::shared_ptr<ZRKCFArray> localizations = bundleLocalizations();
    if (!localizations)
        return;
    // ubound is -1 for an empty array, so the loop then runs zero times; entries that are not
    // strings are skipped.
    for (std::int32_t i = 0; i <= localizations->ubound(); ++i) {
        const CFTypeRef name = localizations->value(i);
        if (ZRK_LibHeader::IsACFString(name))
            p_bundleLocalizations.append(ZRK_LibHeader::CFStringToNatString(name));
    }
}

CFTypeID ZRKCFBundle::typeID() const {
    return CFBundleGetTypeID();
}

ZRKCFBundle::operator QString() const {
    return p_bundleIdentifier;
}

ZRKCFBundle::operator FolderItemPtr() const {
    return bundleFile();
}

QString ZRKCFBundle::bundleIdentifier() const {
    return p_bundleIdentifier;
}

QString ZRKCFBundle::bundleType() const {
    return p_bundleType;
}

QString ZRKCFBundle::bundleCreator() const {
    return p_bundleCreator;
}

QString ZRKCFBundle::bundleDevelopmentRegion() const {
    return p_bundleDevelopmentRegion;
}

QString ZRKCFBundle::bundleName() const {
    return p_bundleName;
}

QString ZRKCFBundle::bundleExceutableName() const {
    return p_bundleExecutableName;
}

const QStringList& ZRKCFBundle::bundleLocalizationNames() const {
    return p_bundleLocalizations;
}

FolderItemPtr ZRKCFBundle::bundleFile() const {
    if (!isValid())
        return nullptr;
    return takeFileItem(CFBundleCopyBundleURL(prt_cfObjectRef));
}

CFTypeRef ZRKCFBundle::bundleProperty(const QString& key) const {
    if (!isValid())
        return 0;
    // The key string is created and released around the lookup; the returned value comes from a
    // Get function and is not owned by the caller.
    const CFTypeRef keyString = CFStringCreateWithQString(key);
    const CFTypeRef value = CFBundleGetValueForInfoDictionaryKey(prt_cfObjectRef, keyString);
    CFRelease(keyString);
    return value;
}

ZRKCFDictionaryPtr ZRKCFBundle::bundleProperties() const {
    if (!isValid())
        return nullptr;
    // The information dictionary belongs to the bundle, so the wrapper retains it (retain true)
    // and keeps it read-only (copyMutable false).
    return NewObject<ZRKCFDictionary>(CFBundleGetInfoDictionary(prt_cfObjectRef), false, true);
}

ZRKCFDictionaryPtr ZRKCFBundle::bundleLocalizedProperties() const {
    if (!isValid())
        return nullptr;
    return NewObject<ZRKCFDictionary>(CFBundleGetLocalInfoDictionary(prt_cfObjectRef), false, true);
}

FolderItemPtr ZRKCFBundle::bundleResource(const QString& name, const QString& type,
                                          const QString& subfolder) const {
    if (!isValid() || name.isEmpty())
        return nullptr;
    const CFOwnedRef nameText(textArgument(name)), typeText(textArgument(type)),
        subfolderText(textArgument(subfolder));
    return takeFileItem(
        CFBundleCopyResourceURL(prt_cfObjectRef, nameText.get(), typeText.get(), subfolderText.get()));
}

FolderItemPtr ZRKCFBundle::bundleResource(const QString& name, const QString& type,
                                          const QString& localization, const QString& subfolder) const {
    if (!isValid() || name.isEmpty() || localization.isEmpty())
        return nullptr;
    const CFOwnedRef nameText(textArgument(name)), typeText(textArgument(type)),
        subfolderText(textArgument(subfolder)), localizationText(textArgument(localization));
    // The layer takes the subfolder before the localisation.
    return takeFileItem(CFBundleCopyResourceURLForLocalization(
        prt_cfObjectRef, nameText.get(), typeText.get(), subfolderText.get(), localizationText.get()));
}

std::vector<FolderItemPtr> ZRKCFBundle::bundleResources(const QString& type, const QString& subfolder) {
    if (!isValid() || type.isEmpty())
        return {};
    const CFOwnedRef typeText(textArgument(type)), subfolderText(textArgument(subfolder));
    // A Copy result owned here: the private overload wraps it with its own retain, and the release
    // below balances the copy.
    const CFTypeRef urls =
        CFBundleCopyResourceURLsOfType(prt_cfObjectRef, typeText.get(), subfolderText.get());
    std::vector<FolderItemPtr> items = bundleResources(urls);
    if (urls)
        CFRelease(urls);
    return items;
}

std::vector<FolderItemPtr> ZRKCFBundle::bundleResources(const QString& type, const QString& localization,
                                                        const QString& subfolder) {
    if (!isValid() || type.isEmpty() || localization.isEmpty())
        return {};
    const CFOwnedRef typeText(textArgument(type)), subfolderText(textArgument(subfolder)),
        localizationText(textArgument(localization));
    // The layer takes the subfolder before the localisation.
    const CFTypeRef urls = CFBundleCopyResourceURLsOfTypeForLocalization(
        prt_cfObjectRef, typeText.get(), subfolderText.get(), localizationText.get());
    std::vector<FolderItemPtr> items = bundleResources(urls);
    if (urls)
        CFRelease(urls);
    return items;
}

std::vector<FolderItemPtr> ZRKCFBundle::bundleResources(CFTypeRef urls) {
    std::vector<FolderItemPtr> items;
    // Retained, because the public overloads release urls after this returns; a 0 or non-array
    // reference makes the wrapper invalid, and its -50 is passed on.
    const auto array = NewObject<ZRKCFArray>(urls, false, true);
    if (!array->isValid()) {
        libraryError = array->error();
        return items;
    }
    for (std::int32_t i = 0; i <= array->ubound(); ++i) {
        // 0 elements and URLs that give no file item are skipped, so the list may be shorter than
        // the array.
        if (const CFTypeRef url = array->value(i)) {
            if (FolderItemPtr item = FolderItem::fromURL(ZRK_LibHeader::CFURLToNatString(url)))
                items.push_back(std::move(item));
        }
    }
    return items;
}
