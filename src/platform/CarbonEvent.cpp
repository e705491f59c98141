/*
 * Holds an event's class, kind and typed parameters for handlers that read them as raw bytes
 * through GetEventParameter. Each setter stores a parameter by name in mParameters and replaces
 * any earlier one of that name. A text parameter stays text until it is first read. At that point
 * the event makes a string reference, caches it in mStrings, and releases it when the event is
 * destroyed or assigned over.
 */
#include "platform/CarbonEvent.h"

#include "platform/CoreFoundation.h"

#include <algorithm>
#include <cstring>

// For example, "ab" becomes the bytes a, b, blank, blank, which gives 0x61622020; each byte shifts
// in from the right, so the first character ends up highest.
std::uint32_t FourCharCode(const QString& code) {
    const QByteArray bytes = code.toLatin1().leftJustified(4, ' ', true);
    std::uint32_t value = 0;
    for (const char byte : bytes)
        value = (value << 8) | static_cast<std::uint8_t>(byte);
    return value;
}

CarbonEvent::CarbonEvent(std::uint32_t eventClass, std::uint32_t eventKind)
    : mClass(eventClass), mKind(eventKind) {}

CarbonEvent::~CarbonEvent() {
    releaseStrings();
}

// mStrings is not copied; the copy makes its own references when read, so each event releases only
// what it handed out.
CarbonEvent::CarbonEvent(const CarbonEvent& other)
    : mClass(other.mClass), mKind(other.mKind), mParameters(other.mParameters) {}

CarbonEvent& CarbonEvent::operator=(const CarbonEvent& other) {
    if (this != &other) {
        // The old references belong to parameters about to be replaced, so they are released
        // before the new set arrives.
        releaseStrings();
        mClass = other.mClass;
        mKind = other.mKind;
        mParameters = other.mParameters;
    }
    return *this;
}

void CarbonEvent::releaseStrings() const {
    for (const CFTypeRef string : std::as_const(mStrings))
        CFRelease(string);
    mStrings.clear();
}

void CarbonEvent::setBooleanParameter(std::uint32_t name, bool value) {
    setParameter(name, FourCharCode(QStringLiteral("bool")), QByteArray(1, value ? char(1) : char(0)));
}

void CarbonEvent::setStringParameter(std::uint32_t name, const QString& text) {
    Parameter parameter;
    parameter.type = FourCharCode(QStringLiteral("cfst"));
    parameter.text = text;
    mParameters.insert(name, parameter);
}

void CarbonEvent::setParameter(std::uint32_t name, std::uint32_t type, const QByteArray& bytes) {
    Parameter parameter;
    parameter.type = type;
    parameter.bytes = bytes;
    mParameters.insert(name, parameter);
}

void CarbonEvent::setCommandParameter(std::uint32_t commandID) {
    // Fourteen zero bytes, with the ID copied in machine order at offset 4 and the rest left zero.
    QByteArray record(14, '\0');
    std::memcpy(record.data() + 4, &commandID, sizeof commandID);
    setParameter(FourCharCode(QStringLiteral("----")), FourCharCode(QStringLiteral("hcmd")), record);
}

std::int32_t CarbonEvent::GetEventParameter(std::uint32_t name, std::uint32_t desiredType, void* buffer,
                                            std::uint32_t bufferSize) const {
    const auto found = mParameters.constFind(name);
    if (found == mParameters.cend())
        return eventParameterNotFoundErr;
    if (found->type != desiredType)
        return errAECoercionFail;
    if (!buffer)
        return paramErr;
    QByteArray bytes = found->bytes;
    if (found->type == FourCharCode(QStringLiteral("cfst"))) {
        // The reference is made once per name and reused, so repeated reads return the same
        // reference, which the event owns.
        CFTypeRef string = mStrings.value(name);
        if (!string) {
            string = CFStringCreateWithQString(found->text);
            mStrings.insert(name, string);
        }
        bytes = QByteArray(reinterpret_cast<const char*>(&string), sizeof string);
    }
    // A smaller buffer gets only its first bufferSize bytes, and the call still returns noErr.
    std::memcpy(buffer, bytes.constData(), std::min<std::size_t>(bufferSize, bytes.size()));
    return noErr;
}
