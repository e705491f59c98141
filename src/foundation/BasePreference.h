#pragma once

#include "foundation/BaseObject.h"
#include "platform/Dictionary.h"
#include "platform/FolderItem.h"
#include "platform/Variant.h"
#include "platform/VariantArray.h"

#include <QString>

// The keyed preference store: one Dictionary of values kept as an XML property list named after the
// application's preference identifier in the user's Preferences folder, with its format version
// under "PreferenceVersion". A subclass passes its identifier and version to Constructor, supplies
// its defaults and its reaction to another stored version through the hooks, and turns the settings
// into typed properties over the protected value operations.
//
// Construction reads the store (the file; else the bundle's "defaults" property list; else the
// subclass's defaultValues), so it is made with NewObject<Subclass>(...), whose Constructor runs
// the hooks of the subclass. Reading never writes: only write touches the file.
class BasePreference : public BaseObject {
public:
    // Valid while there is an identifier and a dictionary.
    bool isValid() const override;
    // Replaces the whole dictionary by the defaults (the bundle's "defaults" dictionary, else a new
    // one filled by defaultValues) and stamps the current version. libraryError stays as it was.
    void defaultStatus() override;

    using BaseObject::Constructor;
    // Keeps identifier and version, then reads the store.
    virtual void Constructor(const QString& identifier, const QString& version);

    // Every key in the dictionary's order, "PreferenceVersion" included; nullptr when not valid.
    virtual VariantArrayPtr keys() const;

    // Writes the dictionary to prefFile when valid. libraryError becomes the writer's code (0 when
    // the file was written); a failed write leaves the previous file as it was. True when written.
    virtual bool write();

    virtual QString bundleIdentifier() const;
    virtual QString version() const;

protected:
    BasePreference() = default;

    // The value under key; nil when absent or when the store is not valid. Sets no error.
    virtual Variant value(const QString& key) const;
    // Stores the value under key when the store is valid; otherwise nothing.
    virtual void value(const QString& key, const Variant& newValue);

    // The file when it holds a property-list dictionary of this version, through
    // handlePreferenceChanges when of another version; the defaults when there is no usable file.
    virtual void read();
    // pAppID + ".plist" in the Preferences folder; nullptr without an identifier or folder.
    virtual FolderItemPtr prefFile() const;

    // True when "PreferenceVersion" holds, as text, the current version.
    virtual bool checkPrefVersion();
    // Fills the new, empty dictionary with the subclass's defaults. Nothing here.
    virtual void defaultValues() {}
    // Run when the stored version is not the current one: stamps the current version and keeps
    // every other value.
    virtual void handlePreferenceChanges();
    // True when file reads as a property list whose root is a Dictionary, which then becomes the
    // store; otherwise the store stays as it was.
    virtual bool initFromFile(const FolderItemPtr& file);

    QString pAppID;
    DictionaryPtr pPreferences;
    QString pVersion;
};
