#pragma once

#include "platform/Bundle.h"
#include "platform/CFObject.h"

#include <QLibrary>
#include <QStringList>
#include <cstdint>
#include <memory>

// A bundle object over the platform's Bundle (a folder with "Resources/" and "Frameworks/").
// Bundles compare by identity.
//
// Its information comes from the file "Info.plist" in the bundle folder (beside "Resources/"): an
// XML property list with a dictionary at its root, keyed as usual ("CFBundleIdentifier",
// "CFBundleName", "CFBundleExecutable", "CFBundleDevelopmentRegion", "CFBundlePackageType",
// "CFBundleSignature" ...). Its localised information comes from the string table
// "InfoPlist.strings" of the preferred localisation. Both are read once, at the first question.
class CFBundle final : public CFObject {
public:
    static constexpr CFTypeID kTypeID = toTypeID(CFKind::Bundle);
    static inline const QString kTypeName = QStringLiteral("CFBundle");

    explicit CFBundle(std::shared_ptr<Bundle> bundle) : mBundle(std::move(bundle)) {}
    ~CFBundle() override;

    // The bundle object of Bundle::main(), kept alive by the layer itself (one retain of its own),
    // so the caller does not own it; the same reference while Bundle::main() gives the same
    // bundle. 0 when there is no main bundle.
    static CFTypeRef mainBundle();

    const std::shared_ptr<Bundle>& bundle() const { return mBundle; }

    // The bundle's absolute folder URL, with a trailing slash; 0 when the bundle has no folder.
    // A new URL owned by the caller, as are the results of the two below.
    CFTypeRef copyBundleURL() const;
    // The folder's URL relative to the bundle URL (its base), such as "Resources/"; 0 when the
    // bundle or the folder is missing.
    CFTypeRef copyRelativeFolderURL(const FolderItemPtr& folder) const;
    // The identifier as a string object that the bundle keeps (not owned by the caller): the
    // information's "CFBundleIdentifier"; without one, the application identifier when the bundle's
    // folder is the application's own bundle folder; else 0.
    CFTypeRef identifier() const;

    // The information dictionary, immutable and kept by the bundle (not owned by the caller): the
    // dictionary of "Info.plist", empty when the file is missing or holds no dictionary.
    CFTypeRef infoDictionary() const;
    // The localised information: an immutable dictionary of strings kept by the bundle, empty when
    // the preferred localisation has no "InfoPlist.strings".
    CFTypeRef localInfoDictionary() const;
    // The value of the information key (a string reference): the localised value first; 0 when
    // neither dictionary holds the key. Not owned by the caller.
    CFTypeRef infoValue(CFTypeRef key) const;
    // The information's string value of key; 0 when it is absent or not a string.
    CFTypeRef infoString(const QString& key) const;

    // The resource name.type (just name for an empty type) in subfolder, looked up in the folder
    // of localization (when it is not empty), then directly in Resources; a new absolute URL owned
    // by the caller, 0 when there is none.
    CFTypeRef copyResourceURL(const QString& name, const QString& type, const QString& subfolder,
                              const QString& localization) const;
    // A new array of the absolute URLs of the items named "*.type" (every item for an empty type)
    // in subfolder of the localization's folder (when it is not empty), then of those directly in
    // Resources whose names the localization does not have; each folder's items in name order.
    // Localisation folders themselves are not listed.
    CFTypeRef copyResourceURLsOfType(const QString& type, const QString& subfolder,
                                     const QString& localization) const;

    // The address of the C function name in the bundle's executable: the information's
    // "CFBundleExecutable" inside the bundle folder, else the folder's name without its extension
    // ("Sparkle.framework/Sparkle"). The executable is loaded at the first question and stays
    // loaded for the life of the process. nullptr when the file or the function is missing or the
    // file cannot be loaded.
    void* functionPointer(const QString& name) const;

    CFTypeID typeID() const override { return kTypeID; }
    QString typeName() const override { return kTypeName; }

private:
    // The folders a resource in subfolder is looked for in, in order.
    QStringList resourceFolders(const QString& subfolder, const QString& localization) const;

    std::shared_ptr<Bundle> mBundle;
    mutable CFTypeRef mIdentifier = 0;
    mutable CFTypeRef mInfo = 0;
    mutable CFTypeRef mLocalInfo = 0;
    // Loaded once; never unloaded, since code may still run from it.
    mutable std::unique_ptr<QLibrary> mExecutable;
    mutable bool mExecutableTried = false;
};
