#pragma once

#include "platform/CFBase.h"
#include "platform/NoErr.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <cstdint>

// Status codes of the event layer (and noErr).
inline constexpr std::int32_t paramErr = -50;
inline constexpr std::int32_t errAECoercionFail = -1700;
inline constexpr std::int32_t eventParameterNotFoundErr = -9870;
inline constexpr std::int32_t eventNotHandledErr = -9874;

// A four-character code as a number: the first character in the highest byte, each character taken
// as its byte value (Latin-1); a shorter text is padded with blanks, a longer one cut after four.
std::uint32_t FourCharCode(const QString& code);

// One event class and kind that a handler wants.
struct EventTypeSpec {
    std::uint32_t eventClass = 0;
    std::uint32_t eventKind = 0;
};

// An event as the application's handlers see it: a class, a kind and named parameters, each
// stored with a four-character type and the bytes a reader gets:
// - "bool": a Boolean, one byte 0 or 1 (readers pass a zeroed 4-byte buffer and take its lowest bit);
// - "cfst": a text, handed out as a 4-byte string reference (CFTypeRef, machine order) that the event
//   owns until it ends; a reader that keeps it retains it;
// - any other type: the bytes as given, such as "hcmd", the 14-byte command record whose command ID
//   (UInt32, machine order) is at byte offset 4.
class CarbonEvent {
public:
    CarbonEvent(std::uint32_t eventClass, std::uint32_t eventKind);
    ~CarbonEvent();
    CarbonEvent(const CarbonEvent& other);
    CarbonEvent& operator=(const CarbonEvent& other);

    std::uint32_t GetEventClass() const { return mClass; }
    std::uint32_t GetEventKind() const { return mKind; }

    void setBooleanParameter(std::uint32_t name, bool value);
    void setStringParameter(std::uint32_t name, const QString& text);
    void setParameter(std::uint32_t name, std::uint32_t type, const QByteArray& bytes);
    // A "----" parameter of type "hcmd" carrying the command ID.
    void setCommandParameter(std::uint32_t commandID);

    // Copies the parameter into buffer (at most bufferSize bytes). noErr; eventParameterNotFoundErr
    // when the event has no such parameter; errAECoercionFail when it is stored with another type;
    // paramErr for a null buffer.
    std::int32_t GetEventParameter(std::uint32_t name, std::uint32_t desiredType, void* buffer,
                                   std::uint32_t bufferSize) const;

private:
    struct Parameter {
        std::uint32_t type = 0;
        QByteArray bytes;
        QString text;
    };

    void releaseStrings() const;

    std::uint32_t mClass;
    std::uint32_t mKind;
    QHash<std::uint32_t, Parameter> mParameters;
    // String references handed out, released with the event.
    mutable QHash<std::uint32_t, CFTypeRef> mStrings;
};
