#pragma once

#include "platform/FolderItem.h"
#include "platform/StringsTable.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// The application bundle: a folder holding "Resources/" (string tables in "<language>.lproj/",
// pictures, sounds, catalogues, the "defaults" property list) and "Frameworks/". It is found
// beside the executable (build tree and installed tree), or where TARVEX_BUNDLE_DIR points.
class Bundle {
public:
    explicit Bundle(FolderItemPtr folder);

    // The application's own bundle, found once; nullptr when none can be found.
    static std::shared_ptr<Bundle> main();
    // Forgets the bundle found by main(), so that the next call looks again (tests).
    static void resetMain();

    FolderItemPtr folder() const { return mFolder; }
    FolderItemPtr resourcesFolder() const;
    FolderItemPtr privateFrameworksFolder() const;
    // The application identifier (reverse-domain).
    QString identifier() const;

    // Localisation folder names without ".lproj", as found in Resources.
    QStringList localizations() const;
    // The localisation used for lookups: the first of the user's UI languages that the bundle has
    // (full name such as "de_CH", then the language "de"), else "en".
    QString preferredLocalization() const;

    // A resource named name + "." + type (just name when type is empty), optionally inside
    // subfolder: first in the preferred localisation folder, then directly in Resources.
    // nullptr when neither exists.
    FolderItemPtr resource(const QString& name, const QString& type, const QString& subfolder) const;

    // The text of key in the table (a ".strings" file of the preferred localisation, else of "en");
    // when the table or the entry is missing: value, or key itself when value is empty.
    QString localizedString(const QString& key, const QString& value, const QString& table) const;

private:
    // The parsed table of that name in that localisation folder, read once; the pointer is valid
    // until the next call.
    const StringsTable* table(const QString& localization, const QString& name) const;

    FolderItemPtr mFolder;
    mutable std::optional<QString> mPreferred;
    // Parsed tables by "<localisation>/<name>"; a table that could not be read is remembered as empty.
    mutable QHash<QString, StringsTable> mTables;
};
