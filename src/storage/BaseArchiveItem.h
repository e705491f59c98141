#pragma once

#include "foundation/BaseObjectWithProperties.h"
#include "foundation/DataArchivable.h"
#include "foundation/DataArchiver.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

namespace ZRKDataArchive {

// Base of a document that lives on disk as a package: a folder marked with the has-bundle flag,
// holding the files that a subclass writes and an optional preview picture "preview.prw".
// The base runs the load and store sequences, names and creates the package folder, marks it,
// remembers where the item came from and gives every item a unique id; what the package contains
// is decided by the subclass through the hooks below.
//
// Items are made with NewObject<Subclass>() for a new item or NewObject<Subclass>(file) for one read
// from disk, so that the load inside Constructor(file) reaches the subclass's hooks. A subclass that
// replaces one of the two Constructor overloads brings the other in with a using-declaration and
// calls the base version first.
//
// Everything the item knows lives in the property dictionary under "file", "preview.prw",
// "identifier", "data" and "uid". Failures are reported through libraryError (1000 a refused source,
// 1001 a refused destination, -50 a place where no package can be made or a preview that could not
// be written) and, where the user has to know, the localised error dialog; nothing throws except a
// file item that cannot be made at all (NilObjectException).
class BaseArchiveItem : public BaseObjectWithProperties, public DataArchivable {
public:
    // A new item: an empty property dictionary and a unique id.
    void Constructor() override;
    // An item read from file: the same, then load(file) with the hooks of the item's own class.
    virtual void Constructor(FolderItemPtr file);

    void load(const Variant& source) override;
    // Runs only while the item is valid. A failed store leaves its code in libraryError and answers
    // false; a completed one answers true and leaves libraryError as it was before the store.
    bool store(const Variant& destination) override;
    // Told of every store that failed (the item, the destination it was given), after its error
    // message; none by default. The application counts the failures while it ends without questions.
    using StoreFailureListener = std::function<void(const BaseArchiveItem& item, const Variant& destination)>;
    static void setStoreFailureListener(StoreFailureListener listener);
    PicturePtr preview() const override;
    QString identifier() const override;
    void preview(PicturePtr picture) override;
    Variant data() const override;
    Variant informations() const override;
    void data(const Variant& value) override;
    void refreshData() override {}
    // The dates of file; without a file the current date and time.
    Date creationDate() const override;
    Date modificationDate() const override;
    QString fileExtension() const override { return QStringLiteral("dar"); }
    // True: items are package folders.
    virtual bool isBundled() const { return true; }
    QStringList summary() const override { return {}; }
    DataArchiverPtr owner() const override { return mOwner.lock(); }
    void owner(const DataArchiverPtr& value) override { mOwner = value; }
    QString nameForDisplay() const override;
    DataArchivablePtr clone() const override { return nullptr; }
    QString uid() const override;
    FolderItemPtr file() const override;
    void copy(const DataArchivablePtr& other) override;
    // Exports through _dataExport when type is one of featuredExportTypes and file is given;
    // otherwise libraryError = -50, without a dialog.
    void export_(const QString& type, const FolderItemPtr& file) override;
    QStringList featuredExportTypes() const override { return {}; }

protected:
    // Only subclasses make items.
    BaseArchiveItem() = default;

    // True for an existing FolderItem that is a folder (any existing item when not bundled).
    virtual bool _sourceIsValid(const Variant& source);
    // Reads the preview: "preview.prw" inside the package (beside the file when not bundled).
    virtual void _loadFile(const FolderItemPtr& file);
    // True for a FolderItem; otherwise libraryError = 1001 and its dialog.
    virtual bool _destinationIsValid(const Variant& destination);
    // Names and makes the package for target, runs _storeData, marks the package, records "file".
    virtual void _storeFile(const FolderItemPtr& target);
    // Writes the preview, when there is one, as JPEG to "preview.prw" in the package (beside it when
    // not bundled). A write that fails sets libraryError = -50 and leaves the previous file in place.
    virtual void _storeData(const FolderItemPtr& package);
    virtual bool _dataIsValid(const Variant&) { return true; }
    virtual void _generateUID();
    // Copies other's preview (picture and mask) as a new picture.
    virtual void _dataCopy(const DataArchivablePtr& other);
    virtual void _dataExport(const QString&, const FolderItemPtr&) {}
    // Writes a destination other than a FolderItem that a subclass's _destinationIsValid accepts.
    virtual void _storeOther(const Variant&) {}

    // The owner holds the item, so the item only refers to it without keeping it alive.
    std::weak_ptr<DataArchiver> mOwner;

private:
    // The value under key; nil when it was never written (reading never sets an error).
    Variant storedValue(const QString& key) const;
    // libraryError = -50 and the localised dialog for it, with detail when there is one.
    void refuseTarget(const QString& detail = {});
};

} // namespace ZRKDataArchive
