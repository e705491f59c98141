/*
 * Keeps the application's main bundle and uses it to find resources, localised texts and folders,
 * with a plain folder search beside the executable when no bundle reference exists. Event_Open
 * takes the bundle and loads the two error texts before the subclass's Open runs; Event_Close
 * hands the bundle back before Close. Texts looked up without a bundle are read from
 * "<table>.strings" in the language folder and kept per table in localizedStringsDictionary, so
 * later keys of that table come from memory. displayLocalizedErrorMessage joins these lookups into
 * a Stop dialog.
 */
#include "foundation/ZRKAppBundle.h"

#include "foundation/ZRK_LibHeader.h"
#include "platform/Bundle.h"
#include "platform/CFOwnedRef.h"
#include "platform/DialogService.h"
#include "platform/RuntimeException.h"
#include "platform/StringsTable.h"
#include "platform/TextFunctions.h"

#include <QCursor>
#include <QGuiApplication>

using namespace ZRK_LibHeader;

ZRKAppBundle::~ZRKAppBundle() = default;

ZRKAppBundle* ZRKAppBundle::current() {
    // dynamic_cast yields nullptr both when there is no application object and when it is not a
    // ZRKAppBundle.
    return dynamic_cast<ZRKAppBundle*>(Application::current());
}

ZRKAppBundle& ZRKAppBundle::require() {
    ZRKAppBundle* app = current();
    if (!app)
        throw NilObjectException(QStringLiteral("There is no application object"));
    return *app;
}

// The order matters: the bundle must be held before the error texts are looked up, and both must
// be ready before the subclass's Open, which may already show errors.
void ZRKAppBundle::Event_Open() {
    // An extra reference is taken so the bundle stays held until Event_Close.
    mainbundle = CFBundleGetMainBundle();
    if (mainbundle != 0)
        CFRetainObject(mainbundle);
    // An empty default is passed, so without a bundle these lookups fall back to the text files
    // and answer the key itself when the key is missing.
    localizedUnknownErr =
        getCFBundleLocalizedString(QStringLiteral("errors"), QStringLiteral("Unknown Error"), {});
    localizedErrorType = getCFBundleLocalizedString(QStringLiteral("errors"),
                                                    QStringLiteral("An error of type ^0 has occurred"), {});
    Open();
}

void ZRKAppBundle::Event_Close() {
    // The reference stays set, so that the quit work below still finds texts and resources.
    if (mainbundle != 0)
        CFReleaseObject(mainbundle);
    Close();
}

bool ZRKAppBundle::hasBundleRef() const {
    return mainbundle != 0;
}

FolderItemPtr ZRKAppBundle::getCFBundleResource(const QString& name, const QString& type,
                                                const QString& subfolder) {
    // Without a bundle reference, the search moves to the folders beside the executable, through
    // getBundleResource.
    if (!hasBundleRef())
        return getBundleResource(name, type, subfolder);
    const CFOwnedRef cfName(name);
    const CFOwnedRef cfType(type);
    const CFOwnedRef cfSubfolder(subfolder);
    // The copied URL belongs to this method and is released once its text has been read; a missing
    // resource gives URL 0 and so empty text, which gives nullptr.
    const CFTypeRef url = CFBundleCopyResourceURL(mainbundle, cfName.get(), cfType.get(), cfSubfolder.get());
    const QString text = CFURLToNatString(url);
    if (url != 0)
        CFRelease(url);
    if (text.isEmpty())
        return nullptr;
    return FolderItem::fromURL(text);
}

FolderItemPtr ZRKAppBundle::getBundleFolderContents() {
    // The bundle folder is where the program's executable finds it (or where TARVEX_BUNDLE_DIR
    // points); no opened bundle is needed for it.
    const auto bundle = Bundle::main();
    return bundle ? bundle->folder() : nullptr;
}

PicturePtr ZRKAppBundle::getCFBundleResourceAsImage(const QString& name, const QString& type,
                                                    const QString& subfolder) {
    // A RuntimeException raised either by the lookup or by loading the picture gives nullptr
    // instead of propagating.
    try {
        const FolderItemPtr item = getCFBundleResource(name, type, subfolder);
        return item ? Picture::fromFile(item->absolutePath()) : nullptr;
    } catch (const RuntimeException&) {
        return nullptr;
    }
}

QString ZRKAppBundle::getCFBundleResourceAsString(const QString& name, const QString& type,
                                                  const QString& subfolder) {
    try {
        const FolderItemPtr item = getCFBundleResource(name, type, subfolder);
        // The file is decoded as UTF-8; a missing or unreadable file gives "".
        QByteArray bytes;
        if (!item || !item->readAll(bytes))
            return {};
        return QString::fromUtf8(bytes);
    } catch (const RuntimeException&) {
        return {};
    }
}

SoundPtr ZRKAppBundle::getCFBundleResourceAsSound(const QString& name, const QString& type,
                                                  const QString& subfolder) {
    try {
        // Only a RuntimeException is turned into nullptr; a null item is passed on to Sound::open
        // as it is.
        return Sound::open(getCFBundleResource(name, type, subfolder));
    } catch (const RuntimeException&) {
        return nullptr;
    }
}

QString ZRKAppBundle::getCFBundleLocalizedString(const QString& table, const QString& key,
                                                 const QString& defaultValue) {
    // An empty table or key returns defaultValue without any lookup, whether or not a bundle is
    // held.
    if (table.isEmpty() || key.isEmpty())
        return defaultValue;
    if (!hasBundleRef())
        return getBundleLocalizedStrings(table, key, defaultValue);
    const CFOwnedRef cfKey(key);
    const CFOwnedRef cfDefault(defaultValue);
    const CFOwnedRef cfTable(table);
    const CFTypeRef text =
        CFBundleCopyLocalizedString(mainbundle, cfKey.get(), cfDefault.get(), cfTable.get());
    const QString result = CFStringToNatString(text);
    if (text != 0)
        CFRelease(text);
    return result;
}

void ZRKAppBundle::displayLocalizedErrorMessage(std::int32_t code) {
    const QString number = Str(code);
    // For code 42 the key "42" is looked up in the "errors" table. A missing key can come back
    // empty or as "42" itself, since the fallback lookup answers the key, so both cases give the
    // unknown-error text. The title becomes the type text with "^0" replaced by "42".
    QString explanation = getCFBundleLocalizedString(QStringLiteral("errors"), number, {});
    if (explanation.isEmpty() || explanation == number)
        explanation = localizedUnknownErr;
    displayLocalizedErrorMessage(Replace(localizedErrorType, QStringLiteral("^0"), number), explanation);
}

void ZRKAppBundle::displayLocalizedErrorMessage(const QString& message, const QString& explanation) {
    DialogService::Message dialog;
    dialog.icon = DialogService::Stop;
    dialog.message = message;
    dialog.explanation = explanation;
    DialogService::current().showMessage(dialog);
}

QString ZRKAppBundle::getLocalizedStringErrorUnknown() const {
    return localizedUnknownErr;
}

void ZRKAppBundle::setCursor(std::uint32_t themeCursor) {
    // Without a QGuiApplication (for example a console-only QCoreApplication) there is no cursor
    // to set, so the call does nothing.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    // The theme cursors in the numbering the callers use.
    Qt::CursorShape shape = Qt::ArrowCursor;
    // For example, 7 gives WaitCursor; 12, 13 and 14 all give SizeHorCursor; any number not
    // listed, 0 included, gives ArrowCursor.
    switch (themeCursor) {
    case 4:
        shape = Qt::IBeamCursor;
        break;
    case 5:
        shape = Qt::CrossCursor;
        break;
    case 7:
        shape = Qt::WaitCursor;
        break;
    case 8:
        shape = Qt::ClosedHandCursor;
        break;
    case 9:
        shape = Qt::OpenHandCursor;
        break;
    case 10:
        shape = Qt::PointingHandCursor;
        break;
    case 11:
        shape = Qt::SplitHCursor;
        break;
    case 12:
        shape = Qt::SizeHorCursor;
        break;
    case 13:
        shape = Qt::SizeHorCursor;
        break;
    case 14:
        shape = Qt::SizeHorCursor;
        break;
    case 17:
        shape = Qt::ForbiddenCursor;
        break;
    case 18:
        shape = Qt::SplitVCursor;
        break;
    default:
        shape = Qt::ArrowCursor;
        break;
    }
    // The earlier override is popped first, so repeated calls replace one another instead of
    // stacking; an arrow leaves no override at all.
    QGuiApplication::restoreOverrideCursor();
    if (shape != Qt::ArrowCursor)
        QGuiApplication::setOverrideCursor(QCursor(shape));
}

std::int32_t ZRKAppBundle::eventTarget() {
    // This desktop has no application event target to hand out.
    return 0;
}

FolderItemPtr ZRKAppBundle::getBundleFolderResource() {
    if (!hasBundleRef())
        return nullptr;
    // getBundleFolderFromUrl takes over the copied URL and releases it.
    return getBundleFolderFromUrl(CFBundleCopyResourcesDirectoryURL(mainbundle));
}

QString ZRKAppBundle::bundleIdentifier() {
    if (!hasBundleRef())
        return {};
    // The identifier is got, not copied, so the caller does not own it; it is retained only around
    // the conversion.
    const CFTypeRef identifier = CFBundleGetIdentifier(mainbundle);
    if (identifier == 0)
        return {};
    CFRetainObject(identifier);
    const QString text = CFStringToNatString(identifier);
    CFReleaseObject(identifier);
    return text;
}

FolderItemPtr ZRKAppBundle::getBundleFolderFrameworks() {
    if (!hasBundleRef())
        return nullptr;
    return getBundleFolderFromUrl(CFBundleCopyPrivateFrameworksURL(mainbundle));
}

FolderItemPtr ZRKAppBundle::getBundleResource(const QString& name, const QString& type,
                                              const QString& subfolder) {
    // For name "alarm" and type "aiff" this gives "alarm.aiff"; with an empty type the name is
    // used alone, and an empty result gives nullptr.
    const QString fileName = type.isEmpty() ? name : name + QLatin1Char('.') + type;
    if (fileName.isEmpty())
        return nullptr;
    const FolderItemPtr contents = getBundleFolderContents();
    if (!contents)
        return nullptr;
    const FolderItemPtr resources = contents->child(QStringLiteral("Resources"));
    auto candidateIn = [&](const FolderItemPtr& folder) -> FolderItemPtr {
        if (!folder)
            return nullptr;
        const FolderItemPtr base = subfolder.isEmpty() ? folder : folder->child(subfolder);
        return base ? base->child(fileName) : nullptr;
    };
    // Search order: Resources/<lang>.lproj[/subfolder] first, then Resources[/subfolder]; a
    // candidate counts only when it exists on disk.
    FolderItemPtr candidate = candidateIn(getBundleLocalizedFolder());
    if (!candidate || !candidate->exists())
        candidate = candidateIn(resources);
    return candidate && candidate->exists() ? candidate : nullptr;
}

QString ZRKAppBundle::getBundleLocalizedStrings(const QString& table, const QString& key,
                                                const QString& defaultValue) {
    if (table.isEmpty() || key.isEmpty())
        return defaultValue;
    // An empty cached text counts as not found, so the table file is read and parsed again.
    const QString cached = getDictionaryLocalizedString(table, key);
    if (!cached.isEmpty())
        return cached;
    const FolderItemPtr folder = getBundleLocalizedFolder();
    const FolderItemPtr file = folder ? folder->child(table + QStringLiteral(".strings")) : nullptr;
    QByteArray bytes;
    // A missing file, a failed read or a failed parse answers the key, not defaultValue.
    if (!file || !file->readAll(bytes))
        return key;
    const std::optional<StringsTable> parsed = StringsTable::parse(bytes);
    if (!parsed)
        return key;
    // Keep the whole table, so that the next keys come from memory.
    auto entries = std::make_shared<Dictionary>();
    QString found;
    for (auto it = parsed->entries().cbegin(); it != parsed->entries().cend(); ++it) {
        entries->setValue(it.key(), it.value());
        if (it.key() == key)
            found = it.value();
    }
    if (!localizedStringsDictionary)
        localizedStringsDictionary = std::make_shared<Dictionary>();
    // Each parse puts the whole table in the cache, replacing any earlier entry for that table.
    localizedStringsDictionary->setValue(table, entries);
    return found.isEmpty() ? key : found;
}

QString ZRKAppBundle::getDictionaryLocalizedString(const QString& table, const QString& key) const {
    if (!localizedStringsDictionary)
        return {};
    // With an empty Variant as the default, a missing table gives a null dictionary and a missing
    // key gives the empty Variant's text.
    const DictionaryPtr entries = localizedStringsDictionary->lookup(table, Variant()).toDictionary();
    if (!entries)
        return {};
    return entries->lookup(key, Variant()).toString();
}

FolderItemPtr ZRKAppBundle::getBundleLocalizedFolder() {
    const FolderItemPtr contents = getBundleFolderContents();
    const FolderItemPtr resources = contents ? contents->child(QStringLiteral("Resources")) : nullptr;
    return resources ? resources->child(getBundleCurLocalizedFolderName()) : nullptr;
}

QString ZRKAppBundle::getBundleCurLocalizedFolderName() {
    // Computed once and kept; "en" when there is no main bundle, giving "en.lproj".
    if (mWin_localeLanguageName.isEmpty()) {
        const auto bundle = Bundle::main();
        mWin_localeLanguageName = bundle ? bundle->preferredLocalization() : QStringLiteral("en");
    }
    return mWin_localeLanguageName + QStringLiteral(".lproj");
}

// Takes ownership of url: it is released on every path once it is known to be non-zero.
FolderItemPtr ZRKAppBundle::getBundleFolderFromUrl(CFTypeRef url) {
    if (url == 0)
        return nullptr;
    FolderItemPtr result;
    const QString relative = CFURLToNatString(url);
    if (!relative.isEmpty()) {
        const CFTypeRef bundleURL = CFBundleCopyBundleURL(mainbundle);
        const QString base = CFURLToNatString(bundleURL);
        if (bundleURL != 0)
            CFRelease(bundleURL);
        // The bundle's URL text and the relative text are joined as text, with no separator added,
        // and the result is kept only if it exists on disk.
        const FolderItemPtr item = FolderItem::fromURL(base + relative);
        if (item && item->exists())
            result = item;
    }
    CFRelease(url);
    return result;
}

CFTypeRef ZRKAppBundle::natStringToUrl(const QString& text) {
    return NatStringToCFURL(text);
}
