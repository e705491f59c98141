/*
 * Loads and saves an application's preferences as a plist dictionary named after its identifier in
 * the user's preferences folder. Constructor stores the identifier and version and reads at once.
 * A readable file is used as it is, and is passed to handlePreferenceChanges when its stored
 * PreferenceVersion differs. Otherwise the bundle's defaults plist, or defaultValues() in a new
 * dictionary, supplies the values. Every accessor returns nil or does nothing until both the
 * identifier and the dictionary exist.
 */
#include "foundation/BasePreference.h"

#include "foundation/BaseXmlPlistParser.h"
#include "foundation/ZRKAppBundle.h"
#include "platform/UserFolder.h"

namespace {
const QString kPreferenceVersion = QStringLiteral("PreferenceVersion");
} // namespace

bool BasePreference::isValid() const {
    return !pAppID.isEmpty() && pPreferences != nullptr;
}

void BasePreference::Constructor(const QString& identifier, const QString& version) {
    pAppID = identifier;
    pVersion = version;
    read();
}

VariantArrayPtr BasePreference::keys() const {
    if (!isValid())
        return nullptr;
    return std::make_shared<VariantArray>(VariantKind::Nil, pPreferences->keys());
}

Variant BasePreference::value(const QString& key) const {
    if (!isValid())
        return {};
    // An absent key gives nil, just as an invalid object does.
    return pPreferences->lookup(key, Variant());
}

void BasePreference::value(const QString& key, const Variant& newValue) {
    if (isValid())
        pPreferences->setValue(key, newValue);
}

void BasePreference::defaultStatus() {
    // No application object (a tool, a test) means no bundle and so no bundle defaults.
    FolderItemPtr defaults;
    if (ZRKAppBundle* app = ZRKAppBundle::current())
        defaults = app->getCFBundleResource(QStringLiteral("defaults"), QStringLiteral("plist"), QString());
    // A nil or unreadable defaults file leaves a new empty dictionary for defaultValues() to fill.
    if (!initFromFile(defaults)) {
        pPreferences = std::make_shared<Dictionary>();
        defaultValues();
    }
    if (isValid())
        pPreferences->setValue(kPreferenceVersion, pVersion);
}

void BasePreference::read() {
    if (initFromFile(prefFile())) {
        // A version mismatch keeps the stored values and only triggers the change handling.
        if (!checkPrefVersion())
            handlePreferenceChanges();
        return;
    }
    defaultStatus();
}

bool BasePreference::write() {
    if (!isValid())
        return false;
    const FolderItemPtr file = prefFile();
    auto parser = NewObject<BaseXmlPlistParser>();
    parser->data(pPreferences);
    const bool written = parser->write(file);
    // The parser's code replaces any earlier error, including on success.
    libraryError = parser->error();
    return written;
}

FolderItemPtr BasePreference::prefFile() const {
    if (pAppID.isEmpty())
        return nullptr;
    const FolderItemPtr folder = UserFolder::preferences();
    if (!folder)
        return nullptr;
    // Start-up and quit actions kept here can hold passwords.
    FolderItemPtr file = folder->child(pAppID + QStringLiteral(".plist"));
    if (file)
        file->setOwnerOnly(true);
    return file;
}

bool BasePreference::checkPrefVersion() {
    if (!pPreferences || !pPreferences->hasKey(kPreferenceVersion))
        return false;
    // Compared as text, so a stored integer 640 matches the version "640".
    return pPreferences->value(kPreferenceVersion).toString() == pVersion;
}

void BasePreference::handlePreferenceChanges() {
    // This only stamps the version in memory; nothing reaches the file until write().
    value(kPreferenceVersion, pVersion);
}

bool BasePreference::initFromFile(const FolderItemPtr& file) {
    if (!file)
        return false;
    const auto parser = NewObject<BaseXmlPlistParser>(file, ReadLimit::kPreferences);
    if (!parser->isValid())
        return false;
    const DictionaryPtr dictionary = parser->data().toDictionary();
    // A file whose root is not a dictionary leaves pPreferences as it was and reports failure.
    if (!dictionary)
        return false;
    pPreferences = dictionary;
    return true;
}

QString BasePreference::bundleIdentifier() const {
    return pAppID;
}

QString BasePreference::version() const {
    return pVersion;
}
