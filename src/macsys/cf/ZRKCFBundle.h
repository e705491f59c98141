#pragma once

#include "macsys/cf/ZRKBaseCFObject.h"
#include "macsys/cf/ZRKCFDictionary.h"
#include "platform/FolderItem.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class ZRKCFArray;
class ZRKCFBundle;
using ZRKCFBundlePtr = std::shared_ptr<ZRKCFBundle>;

// Wraps one bundle of the object layer: the application's own bundle, the bundle of a folder, the
// bundle with a given identifier, a bundle reference, or the bundle of another wrapper. Its
// descriptive texts and its localisations are read once, at creation, and then served without
// asking the layer again (also after reset); every other question asks the layer anew.
//
// Codes: -50 for a missing or non-existing folder, an empty identifier, a reference that is not a
// bundle, an invalid other wrapper, and when the bundle has no localisations (the wrapper stays
// valid). A failed lookup (no resource, no bundle with the identifier) sets no code.
class ZRKCFBundle : public ZRKBaseCFObject {
public:
    ZRKCFBundle() = default;

    // The running application's main bundle, retained.
    void Constructor() override;
    // The bundle at the folder, created (and adopted) from the folder's URL. A missing folder or
    // one that does not exist: -50. A folder the layer makes no bundle of leaves the wrapper
    // holding nothing, with no code.
    virtual void Constructor(const FolderItemPtr& folder);
    // The loaded bundle with that identifier, retained; "": -50; no such bundle: nothing held and
    // no code.
    virtual void Constructor(const QString& identifier);
    // ref a bundle: held retained (retain) or adopted; otherwise -50 (0 included).
    void Constructor(CFTypeRef ref, bool retain) override;
    // Shares other's bundle (retained once more). NilObjectException for a missing other; -50 when
    // other holds nothing.
    virtual void Constructor(const ZRKCFBundlePtr& other);

    // The layer's bundle type id, whatever is held.
    CFTypeID typeID() const override;
    // The identifier read at creation.
    explicit operator QString() const override;
    // bundleFile().
    virtual explicit operator FolderItemPtr() const;

    // The texts read at creation ("" for what the bundle does not have): the four-character package
    // type and creator codes (one character per byte, most significant first), the identifier, the
    // development region, the bundle name and the executable's name.
    virtual QString bundleIdentifier() const;
    virtual QString bundleType() const;
    virtual QString bundleCreator() const;
    virtual QString bundleDevelopmentRegion() const;
    virtual QString bundleName() const;
    virtual QString bundleExceutableName() const;
    // The names of the bundle's localisations as read at creation, in the layer's order.
    virtual const QStringList& bundleLocalizationNames() const;

    // The bundle's folder; nullptr when nothing is held.
    virtual FolderItemPtr bundleFile() const;
    // The bare value of the information key (0 when absent or nothing is held).
    virtual CFTypeRef bundleProperty(const QString& key) const;
    // Wrappers sharing (retaining) the bundle's own information dictionaries, read-only; nullptr
    // when nothing is held.
    virtual ZRKCFDictionaryPtr bundleProperties() const;
    virtual ZRKCFDictionaryPtr bundleLocalizedProperties() const;
    // The resource name.type in subfolder (an empty type or subfolder: none), in the preferred
    // localisation or the given one, then directly in Resources; nullptr when there is none, when
    // name is "" (or localization is ""), or when nothing is held.
    virtual FolderItemPtr bundleResource(const QString& name, const QString& type,
                                         const QString& subfolder) const;
    virtual FolderItemPtr bundleResource(const QString& name, const QString& type,
                                         const QString& localization, const QString& subfolder) const;
    // The resources "*.type" in subfolder, in the preferred localisation or the given one and
    // directly in Resources; always a list, empty when type (or localization) is "" or nothing is
    // held.
    virtual std::vector<FolderItemPtr> bundleResources(const QString& type, const QString& subfolder);
    virtual std::vector<FolderItemPtr> bundleResources(const QString& type, const QString& localization,
                                                       const QString& subfolder);

private:
    void createFromBundleRef(CFTypeRef ref, bool retain);
    void initBundleInfo();
    void initBundleStandardDictionaryKeys();
    std::vector<FolderItemPtr> bundleResources(CFTypeRef urls);
    std::shared_ptr<ZRKCFArray> bundleLocalizations();
    void initBundleLocalizations();

    QString p_bundleType;
    QString p_bundleCreator;
    QString p_bundleDevelopmentRegion;
    QString p_bundleIdentifier;
    QString p_bundleName;
    QString p_bundleExecutableName;
    QStringList p_bundleLocalizations;
};
