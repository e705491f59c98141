#include "storage/BaseArchiveItem.h"

#include "foundation/ZRK_LibHeader.h"
#include "macsys/ZRK_LibMacFile.h"
#include "platform/Dictionary.h"
#include "platform/RuntimeException.h"
#include "storage/PackageStaging.h"

#include <QPainter>
#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

namespace ZRKDataArchive {

namespace {
const QString kFileKey = QStringLiteral("file");
const QString kPreviewKey = QStringLiteral("preview.prw");
const QString kIdentifierKey = QStringLiteral("identifier");
const QString kDataKey = QStringLiteral("data");
const QString kUidKey = QStringLiteral("uid");

BaseArchiveItem::StoreFailureListener& storeFailureListener() {
    static BaseArchiveItem::StoreFailureListener listener;
    return listener;
}

// The Finder-style flag that makes a folder show as a single document.
constexpr std::uint16_t kHasBundle = 0x2000;

// A new picture of the size and depth of source, with source drawn into it at 0, 0.
PicturePtr copyOf(const Picture& source) {
    auto result = std::make_shared<Picture>(source.width(), source.height(), source.depth());
    if (!source.image().isNull()) {
        QPainter painter(&result->image());
        painter.drawImage(0, 0, source.image());
    }
    return result;
}

// The folder to make for package: where package leads when it is a link to nothing yet (a folder
// of a synced drive not made yet, say), so that the link keeps pointing at the document; package
// itself otherwise.
FolderItemPtr folderToMake(const FolderItemPtr& package) {
    if (!package->isSymbolicLink())
        return package;
    const std::filesystem::path place = PackageStaging::savedPlace(package->path());
    struct stat info {};
    if (::lstat(place.c_str(), &info) == 0 || errno != ENOENT)
        return package;
    auto folder = std::make_shared<FolderItem>(place);
    folder->setOwnerOnly(package->isOwnerOnly());
    return folder;
}
} // namespace

void BaseArchiveItem::Constructor() {
    BaseObjectWithProperties::Constructor();
    _generateUID();
}

void BaseArchiveItem::Constructor(FolderItemPtr file) {
    // The base's own first step, not a subclass's replacement of it: the subclass's
    // Constructor(file) runs its own steps after this one.
    BaseArchiveItem::Constructor();
    load(Variant(std::move(file)));
}

void BaseArchiveItem::load(const Variant& source) {
    if (source.isNil())
        return;
    if (!_sourceIsValid(source)) {
        libraryError = 1000;
        errorLocalizedDisplay({});
        return;
    }
    if (FolderItemPtr file = source.objectAs<FolderItem>()) {
        _loadFile(file);
        objectProperty(kFileKey, Variant(file));
    }
}

bool BaseArchiveItem::store(const Variant& destination) {
    if (!isValid())
        return false;
    // The store succeeded when nothing in it (the base or a subclass's hook) set an error; the code
    // of an earlier failure is put back then, since this class never clears it.
    const std::int32_t earlierError = libraryError;
    libraryError = 0;
    if (_destinationIsValid(destination)) {
        if (FolderItemPtr target = destination.objectAs<FolderItem>())
            _storeFile(target);
        else
            _storeOther(destination);
    }
    if (libraryError != 0) {
        if (const auto& listener = storeFailureListener())
            listener(*this, destination);
        return false;
    }
    libraryError = earlierError;
    return true;
}

void BaseArchiveItem::setStoreFailureListener(StoreFailureListener listener) {
    storeFailureListener() = std::move(listener);
}

PicturePtr BaseArchiveItem::preview() const {
    return storedValue(kPreviewKey).toPicture();
}

QString BaseArchiveItem::identifier() const {
    return storedValue(kIdentifierKey).toString();
}

void BaseArchiveItem::preview(PicturePtr picture) {
    objectProperty(kPreviewKey, Variant(std::move(picture)));
}

Variant BaseArchiveItem::data() const {
    return storedValue(kDataKey);
}

Variant BaseArchiveItem::informations() const {
    return Variant(propertiesList());
}

void BaseArchiveItem::data(const Variant& value) {
    if (_dataIsValid(value))
        objectProperty(kDataKey, value);
}

Date BaseArchiveItem::creationDate() const {
    if (FolderItemPtr item = file())
        return item->creationDate();
    return Date();
}

Date BaseArchiveItem::modificationDate() const {
    if (FolderItemPtr item = file())
        return item->modificationDate();
    return Date();
}

QString BaseArchiveItem::nameForDisplay() const {
    if (FolderItemPtr item = file())
        return item->displayName();
    return {};
}

QString BaseArchiveItem::uid() const {
    return storedValue(kUidKey).toString();
}

FolderItemPtr BaseArchiveItem::file() const {
    return storedValue(kFileKey).objectAs<FolderItem>();
}

void BaseArchiveItem::copy(const DataArchivablePtr& other) {
    if (other && other->identifier() == identifier())
        _dataCopy(other);
}

void BaseArchiveItem::export_(const QString& type, const FolderItemPtr& file) {
    if (file && featuredExportTypes().contains(type)) {
        _dataExport(type, file);
        return;
    }
    libraryError = -50;
}

bool BaseArchiveItem::_sourceIsValid(const Variant& source) {
    const FolderItemPtr item = source.objectAs<FolderItem>();
    return item && item->exists() && (!isBundled() || item->isDirectory());
}

void BaseArchiveItem::_loadFile(const FolderItemPtr& file) {
    const FolderItemPtr item = FolderItem::requireChild(isBundled() ? file : file->parent(), kPreviewKey);
    if (item->exists())
        preview(Picture::fromFile(item->absolutePath()));
}

bool BaseArchiveItem::_destinationIsValid(const Variant& destination) {
    if (destination.objectAs<FolderItem>())
        return true;
    libraryError = 1001;
    errorLocalizedDisplay({});
    return false;
}

void BaseArchiveItem::_storeFile(const FolderItemPtr& target) {
    const FolderItemPtr parent = target->parent();
    if (!parent) {
        refuseTarget();
        return;
    }
    // A name that already has an extension is taken as the user gave it.
    const QString packageName = ZRK_LibHeader::fileExtension(*target).isEmpty()
                                    ? target->displayName() + QLatin1Char('.') + fileExtension()
                                    : target->name();
    const FolderItemPtr package = FolderItem::requireChild(parent, packageName);
    // What a document holds (a web action's password among it) is for its owner's eyes only.
    package->setOwnerOnly(true);

    if (isBundled()) {
        // A package that a save cut short left missing gets its complete copy back first, so that
        // this store carries its content over instead of starting from an empty folder.
        PackageStaging::recoverLeftovers(package->path());
        const FolderItemPtr folder = folderToMake(package);
        if (folder == package && package->exists() && !package->isDirectory())
            ZRK_LibMacFile::recursiveDelete(*package);
        // An existing package folder stays with its content. When no folder can be made here (a file
        // that stayed in the way, a parent that is not a folder), the content is not written at all.
        if (!folder->createAsFolder()) {
            // A link into a folder that is gone (a drive not mounted) says where it leads.
            refuseTarget(
                folder == package
                    ? QString()
                    : QStringLiteral("“%1” leads to “%2”, where no folder can be made: %3")
                          .arg(package->absolutePath(), folder->absolutePath(), folder->lastErrorMessage()));
            return;
        }
    }

    _storeData(package);

    if (isBundled()) {
        const std::uint16_t flags = ZRK_LibMacFile::finderFlags(*package);
        if ((flags & kHasBundle) == 0)
            ZRK_LibMacFile::finderFlags(*package, flags | kHasBundle);
    }
    // Only the first store names the item's file; a store elsewhere writes a copy.
    if (!file())
        objectProperty(kFileKey, Variant(package));
}

void BaseArchiveItem::_storeData(const FolderItemPtr& package) {
    const PicturePtr picture = preview();
    if (!picture)
        return;
    const FolderItemPtr item =
        FolderItem::requireChild(isBundled() ? package : package->parent(), kPreviewKey);
    // Beside an item that is a single file, the preview is kept as that file is.
    item->setOwnerOnly(package->isOwnerOnly());
    // Encoded in memory and written in one atomic replace: a failure leaves the earlier preview.
    const QByteArray jpeg = picture->toJpeg();
    if (jpeg.isEmpty() || !item->writeAll(jpeg))
        libraryError = -50;
}

void BaseArchiveItem::_generateUID() {
    objectProperty(kUidKey, Variant(ZRK_LibHeader::createUID()));
}

void BaseArchiveItem::_dataCopy(const DataArchivablePtr& other) {
    const PicturePtr source = other->preview();
    if (!source)
        return;
    const PicturePtr picture = copyOf(*source);
    // The source's mask is read without making one for it: copying leaves the other item unchanged.
    if (const PicturePtr mask = source->mask())
        picture->setMask(copyOf(*mask));
    preview(picture);
}

Variant BaseArchiveItem::storedValue(const QString& key) const {
    if (!objectProperties)
        return {};
    return objectProperties->lookup(key, Variant());
}

void BaseArchiveItem::refuseTarget(const QString& detail) {
    libraryError = -50;
    errorLocalizedDisplay(detail);
}

} // namespace ZRKDataArchive
