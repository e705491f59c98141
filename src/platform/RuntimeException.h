#pragma once

#include <QString>
#include <stdexcept>

// The runtime failures that the system's code raises and catches by kind. They never cross the
// event loop: every event-loop boundary catches them and hands them to the unhandled-exception
// handler of the application.
class RuntimeException : public std::runtime_error {
public:
    explicit RuntimeException(const QString& message = QString(), int errorNumber = 0)
        : std::runtime_error(message.toStdString()), mMessage(message), mErrorNumber(errorNumber) {}

    const QString& message() const { return mMessage; }
    int errorNumber() const { return mErrorNumber; }

private:
    QString mMessage;
    int mErrorNumber;
};

// A missing (nil) object was used.
class NilObjectException : public RuntimeException {
public:
    explicit NilObjectException(const QString& message = QStringLiteral("Nil object"))
        : RuntimeException(message) {}
};

// An index outside the bounds of an array or text.
class OutOfBoundsException : public RuntimeException {
public:
    explicit OutOfBoundsException(const QString& message = QStringLiteral("Out of bounds"))
        : RuntimeException(message) {}
};

// A key that a dictionary does not hold.
class KeyNotFoundException : public RuntimeException {
public:
    explicit KeyNotFoundException(const QString& message = QStringLiteral("Key not found"))
        : RuntimeException(message) {}
};

// A value or object of another kind than the one asked for.
class IllegalCastException : public RuntimeException {
public:
    explicit IllegalCastException(const QString& message = QStringLiteral("Illegal cast"))
        : RuntimeException(message) {}
};

// A value whose kind does not fit the operation.
class TypeMismatchException : public RuntimeException {
public:
    explicit TypeMismatchException(const QString& message = QStringLiteral("Type mismatch"))
        : RuntimeException(message) {}
};

// A system function that this machine does not offer.
class FunctionNotFoundException : public RuntimeException {
public:
    explicit FunctionNotFoundException(const QString& message = QStringLiteral("Function not found"))
        : RuntimeException(message) {}
};
