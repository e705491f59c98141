/*
 * Thin wrappers over the reference-counted object layer that turn bad input (reference 0 or below,
 * empty text, failed conversion) into 0, "" or nil instead of a failure. Each wrapper that builds
 * a temporary string releases it before returning, while the objects it returns belong to the
 * caller. The identifier and file-extension helpers build on the framework's Date and FolderItem.
 */
#include "foundation/ZRK_LibHeader.h"

#include "platform/CoreFoundation.h"
#include "platform/TextFunctions.h"

#include <QStringList>
#include <mutex>
#include <random>
#include <vector>

namespace ZRK_LibHeader {

void CFReleaseObject(CFTypeRef ref) {
    if (ref <= 0)
        return;
    if (CFGetRetainCount(ref) > 1)
        CFRelease(ref);
}

CFTypeRef CFRetainObject(CFTypeRef ref) {
    if (ref <= 0)
        return 0;
    return CFRetain(ref);
}

CFTypeID CFObjectTypeID(CFTypeRef ref) {
    if (ref <= 0)
        return 0;
    return CFGetTypeID(ref);
}

CFTypeRef NatStringToCFURL(const QString& text) {
    if (text.isEmpty())
        return 0;
    const CFTypeRef string = CFStringCreateWithQString(text);
    const CFTypeRef url = CFURLCreateWithString(string, 0);
    // Only the temporary string is released; the URL, which is 0 when the text is no URL, goes to
    // the caller.
    CFRelease(string);
    return url;
}

MemoryBlockPtr NatStringToUnicodeString(const QString& text) {
    const CFIndex length = CFStringLength(text);
    if (length == 0)
        return nullptr;
    // Two bytes for each UTF-16 code unit: "abc" has 3 units and needs 6 bytes.
    auto block = std::make_shared<MemoryBlock>(static_cast<qsizetype>(2 * length));
    const CFTypeRef string = CFStringCreateWithQString(text);
    CFStringGetCharacters(string, CFRangeMake(0, length), reinterpret_cast<UniChar*>(block->bytes().data()));
    CFRelease(string);
    return block;
}

QString CFStringToNatString(CFTypeRef string) {
    const CFIndex length = CFStringLength(string);
    if (length == 0)
        return {};
    try {
        const CFIndex size = CFStringGetMaximumSizeForEncoding(length, kCFStringEncodingUTF8);
        if (size < 0)
            return {};
        // One byte more than the largest UTF-8 size, so the text always has room for its
        // terminating NUL; fromUtf8 then reads up to that NUL.
        std::vector<char> buffer(static_cast<std::size_t>(size) + 1, '\0');
        if (!CFStringGetCString(string, buffer.data(), static_cast<CFIndex>(buffer.size()),
                                kCFStringEncodingUTF8))
            return {};
        return QString::fromUtf8(buffer.data());
    } catch (const RuntimeException&) {
        return {};
    }
}

QString CFURLToNatString(CFTypeRef url) {
    if (url <= 0)
        return {};
    // The retain and release around the read leave the caller's reference count as it was.
    CFRetainObject(url);
    const QString text = CFStringToNatString(CFURLGetString(url));
    CFReleaseObject(url);
    return text;
}

CFIndex CFStringLength(CFTypeRef string) {
    if (string == 0)
        return 0;
    return CFStringGetLength(string);
}

CFIndex CFStringLength(const QString& text) {
    if (text.isEmpty())
        return 0;
    // The length comes from the layer's own string, so it counts UTF-16 code units the same way
    // CFStringLength(CFTypeRef) does.
    const CFTypeRef string = CFStringCreateWithQString(text);
    const CFIndex length = CFStringGetLength(string);
    CFRelease(string);
    return length;
}

bool CFEqualObjects(CFTypeRef a, CFTypeRef b) {
    try {
        // Every exception, not only RuntimeException, is turned into false.
        return CFEqual(a, b);
    } catch (...) {
        return false;
    }
}

CFTypeRef NatBooleanToCFBoolean(bool value) {
    return value ? kCFBooleanTrue() : kCFBooleanFalse();
}

bool IsACFString(CFTypeRef ref) {
    if (ref == 0)
        return false;
    return CFObjectTypeID(ref) == CFStringGetTypeID();
}

CFTypeRef NatStringToCFString(const QByteArray& bytes, std::optional<CFStringEncoding> encoding) {
    // QByteArray's data always ends in a NUL, which the C-string constructor needs.
    return CFStringCreateWithCString(bytes.constData(), encoding.value_or(kCFStringEncodingInvalidId));
}

CFTypeRef NatStringToCFString(const QString& text) {
    return NatStringToCFString(text.toUtf8(), kCFStringEncodingUTF8);
}

MemoryBlockPtr CFDataToMemoryBlock(CFTypeRef data) {
    const CFIndex length = CFDataGetLength(data);
    if (length == 0)
        return nullptr;
    auto block = std::make_shared<MemoryBlock>(static_cast<qsizetype>(length));
    CFDataGetBytes(data, CFRangeMake(0, length), reinterpret_cast<std::uint8_t*>(block->bytes().data()));
    return block;
}

QByteArray pictureToString(const Picture& picture) {
    return picture.toJpeg();
}

namespace {
// One generator for the whole process, seeded once from the system's entropy source.
int drawFrom1To100000() {
    static std::mutex mutex;
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<int> range(1, 100000);
    // The lock guards the shared generator; the distribution is local to each call, and the
    // statics are set up only once even with threads.
    const std::lock_guard<std::mutex> lock(mutex);
    return range(generator);
}
} // namespace

// The year is not padded; draws 42 and 7 end the text in ".000042.000007".
QString formatUID(const Date& moment, int firstDraw, int secondDraw) {
    return QString::number(moment.year()) + ZeroPadded(moment.month(), 2) + ZeroPadded(moment.day(), 2) +
           ZeroPadded(moment.hour(), 2) + ZeroPadded(moment.minute(), 2) + ZeroPadded(moment.second(), 2) +
           QLatin1Char('.') + ZeroPadded(firstDraw, 6) + QLatin1Char('.') + ZeroPadded(secondDraw, 6);
}

QString createUID() {
    // Both draws are taken before the date, and Date() is the current moment.
    const int first = drawFrom1To100000();
    const int second = drawFrom1To100000();
    return formatUID(Date(), first, second);
}

QString fileExtension(const QString& name) {
    // "song.tar.gz" gives "gz", "notes." gives "" (the last part is empty), "readme" gives "" (one
    // part) and ".profile" gives "profile".
    const QStringList parts = name.split(QLatin1Char('.'));
    if (parts.size() < 2)
        return {};
    return parts.last();
}

QString fileExtension(const FolderItem& item) {
    return fileExtension(item.name());
}

} // namespace ZRK_LibHeader
