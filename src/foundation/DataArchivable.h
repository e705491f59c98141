#pragma once

#include "foundation/DataArchiver.h"
#include "platform/Date.h"
#include "platform/FolderItem.h"
#include "platform/Picture.h"
#include "platform/Variant.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace ZRKDataArchive {

class DataArchivable;
using DataArchivablePtr = std::shared_ptr<DataArchivable>;

// The public face of a document stored on disk as a package: what the application and the windows
// may ask of any archive item, whatever its class.
class DataArchivable {
public:
    virtual ~DataArchivable() = default;

    // Reads the item from source (normally the package folder, a FolderItem); nil does nothing.
    virtual void load(const Variant& source) = 0;
    // Writes the item to destination (normally a FolderItem naming the package, with or without its
    // extension). True when the store completed; false when it was refused or failed, the reason
    // being in the item's error code.
    virtual bool store(const Variant& destination) = 0;
    virtual PicturePtr preview() const = 0;
    // The kind of item; "" when none was set.
    virtual QString identifier() const = 0;
    virtual void preview(PicturePtr picture) = 0;
    virtual Variant data() const = 0;
    // The item's property dictionary itself, not a copy.
    virtual Variant informations() const = 0;
    // Replaces the content when the item accepts the value; otherwise the earlier content stays.
    virtual void data(const Variant& value) = 0;
    virtual void refreshData() = 0;
    virtual Date creationDate() const = 0;
    virtual Date modificationDate() const = 0;
    // The extension given to a package whose destination name has none (without the ".").
    virtual QString fileExtension() const = 0;
    virtual QStringList summary() const = 0;
    virtual DataArchiverPtr owner() const = 0;
    virtual void owner(const DataArchiverPtr& value) = 0;
    virtual QString nameForDisplay() const = 0;
    virtual DataArchivablePtr clone() const = 0;
    // The unique identifier that the item has from its construction on.
    virtual QString uid() const = 0;
    // The package the item was loaded from or first stored to; nil before that.
    virtual FolderItemPtr file() const = 0;
    // Takes over other's content when other is an item of the same kind.
    virtual void copy(const DataArchivablePtr& other) = 0;
    // ("export" is a reserved word of the language.)
    virtual void export_(const QString& type, const FolderItemPtr& file) = 0;
    virtual QStringList featuredExportTypes() const = 0;
};

} // namespace ZRKDataArchive
