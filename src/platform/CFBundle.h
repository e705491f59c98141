#pragma once

#include "platform/Bundle.h"
#include "platform/CFObject.h"

#include <memory>

// A bundle object over the platform's Bundle (a folder with "Resources/" and "Frameworks/").
// Bundles compare by identity.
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
    // The identifier as a string object that the bundle keeps (not owned by the caller); 0 when the
    // bundle has none.
    CFTypeRef identifier() const;

    CFTypeID typeID() const override { return kTypeID; }
    QString typeName() const override { return kTypeName; }

private:
    std::shared_ptr<Bundle> mBundle;
    mutable CFTypeRef mIdentifier = 0;
};
