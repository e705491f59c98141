/*
 * Holds the root object of a property list and converts it to and from XML. Setting from a file, a
 * data object or XML text all ends in setFromData, which parses the bytes with the layer's parser
 * and hands the result to hold. setFromFile first reads the file into a data object, and the text
 * setter wraps the text's UTF-8 bytes in one. xmlData() goes the other way, and write() stores
 * that text in a file. Each setter calls reset() before anything else, so a failure leaves the
 * list empty with its code in libraryError.
 */
#include "macsys/cf/ZRKCFPropertyList.h"

#include "foundation/ZRK_LibHeader.h"
#include "platform/CoreFoundation.h"
#include "platform/DialogService.h"

#include <QFileDevice>

void ZRKCFPropertyList::Constructor() {
    ZRKBaseCFObject::Constructor();
}

void ZRKCFPropertyList::Constructor(const FolderItemPtr& file, std::uint32_t mutabilityOption) {
    Constructor();
    setFromFile(file, mutabilityOption);
}

void ZRKCFPropertyList::Constructor(CFTypeRef data, std::uint32_t mutabilityOption) {
    Constructor();
    setFromData(data, mutabilityOption);
}

void ZRKCFPropertyList::Constructor(const QString& xmlText, std::uint32_t mutabilityOption) {
    Constructor();
    xmlData(mutabilityOption, xmlText);
}

void ZRKCFPropertyList::Constructor(const ZRKBaseCFObjectPtr& other) {
    Constructor();
    setFromCFObject(other);
}

void ZRKCFPropertyList::setFromFile(const FolderItemPtr& file, std::uint32_t mutabilityOption) {
    reset();
    if (!file || !file->exists()) {
        libraryError = -50;
        return;
    }
    const CFTypeRef url = ZRK_LibHeader::NatStringToCFURL(file->urlPath());
    if (!url)
        return;
    CFTypeRef data = 0;
    // The read puts its own error code into libraryError; on failure nothing is held, since
    // reset() already ran.
    const bool read = CFURLCreateDataAndPropertiesFromResource(url, &data, &libraryError);
    CFRelease(url);
    if (read) {
        // setFromData does not take over the data object, so the one this read created is released
        // after parsing.
        setFromData(data, mutabilityOption);
        CFRelease(data);
    }
}

void ZRKCFPropertyList::setFromData(CFTypeRef data, std::uint32_t mutabilityOption) {
    reset();
    if (data == 0)
        return;
    CFTypeRef errorString = 0;
    // The parser's result goes to hold whether or not an error string came back; the error is
    // dealt with afterwards.
    hold(CFPropertyListCreateFromXMLData(data, mutabilityOption, &errorString));
    if (errorString) {
        libraryError = -666;
        MsgBox(ZRK_LibHeader::CFStringToNatString(errorString));
        CFRelease(errorString);
    }
}

void ZRKCFPropertyList::setFromCFObject(const ZRKBaseCFObjectPtr& other) {
    reset();
    if (other && other->isValid())
        hold(other->objectRef(true));
}

QString ZRKCFPropertyList::xmlData() {
    if (!isValid())
        return {};
    const CFTypeRef data = CFPropertyListCreateXMLData(prt_cfObjectRef);
    if (!data) {
        libraryError = -666;
        return {};
    }
    const MemoryBlockPtr bytes = ZRK_LibHeader::CFDataToMemoryBlock(data);
    CFRelease(data);
    // A missing memory block gives an empty string rather than a failure code.
    return bytes ? QString::fromUtf8(bytes->bytes()) : QString();
}

void ZRKCFPropertyList::xmlData(std::uint32_t mutabilityOption, const QString& text) {
    reset();
    // reset() has already run, so an empty text also clears the list.
    if (text.isEmpty()) {
        libraryError = -50;
        return;
    }
    const CFTypeRef data = CFDataCreate(text.toUtf8());
    setFromData(data, mutabilityOption);
    // The caller keeps ownership of data across setFromData, so the object made here is released
    // right after.
    CFRelease(data);
}

void ZRKCFPropertyList::write(const FolderItemPtr& file) {
    if (!file) {
        libraryError = -50;
        return;
    }
    // The list is written under its final name at once, so that a failed write leaves any file of
    // that name as it was.
    FolderItemPtr target = file;
    // Example: "settings" becomes its sibling "settings.plist", while "a.plist.bak" already
    // contains ".plist" and is written as it is.
    if (!file->name().contains(QLatin1String(".plist"), Qt::CaseInsensitive)) {
        const FolderItemPtr parent = file->parent();
        target = parent ? parent->child(file->name() + QStringLiteral(".plist")) : nullptr;
    }
    if (!target) {
        libraryError = -108;
        return;
    }
    // An empty list gives empty text, so the file is then written empty; an open failure maps to
    // -108, and any other write failure to -666.
    if (!target->writeAll(xmlData().toUtf8()))
        libraryError = target->lastErrorCode() == QFileDevice::OpenError ? -108 : -666;
}
