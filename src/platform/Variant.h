#pragma once

#include "platform/Color.h"
#include "platform/Currency.h"
#include "platform/Date.h"
#include "platform/Object.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <variant>

class Dictionary;
class MemoryBlock;
class Picture;
class VariantArray;

// The kinds a Variant keeps exactly: the property-list and XML writers decide by kind.
enum class VariantKind {
    Nil,
    Int32,
    Int64,
    Single,
    Double,
    Currency,
    Boolean,
    String,
    Color,
    Date,
    MemoryBlock,
    Picture,
    Dictionary,
    Object,
    Array
};

// A value of any kind. Objects (dictionaries, memory blocks, pictures, arrays, others) are held by
// reference and shared; scalars by value.
class Variant {
public:
    Variant() = default;
    Variant(std::nullptr_t) {}
    Variant(std::int32_t value) : mValue(value) {}
    Variant(long value) : mValue(static_cast<std::int64_t>(value)) {}
    Variant(long long value) : mValue(static_cast<std::int64_t>(value)) {}
    Variant(float value) : mValue(value) {}
    Variant(double value) : mValue(value) {}
    Variant(Currency value) : mValue(value) {}
    Variant(bool value) : mValue(value) {}
    Variant(const QString& value) : mValue(value) {}
    Variant(const char* value) : mValue(QString::fromUtf8(value)) {}
    Variant(Color value) : mValue(value) {}
    Variant(const Date& value) : mValue(value) {}
    Variant(std::shared_ptr<Dictionary> value);
    Variant(std::shared_ptr<MemoryBlock> value);
    Variant(std::shared_ptr<Picture> value);
    Variant(std::shared_ptr<VariantArray> value);
    Variant(std::shared_ptr<Object> value);
    // Any other shared object (a FolderItem, an action, a document ...) is kept as an Object.
    template <typename T>
    requires(std::is_base_of_v<Object, T> && !std::is_same_v<T, Object> && !std::is_same_v<T, Dictionary> &&
             !std::is_same_v<T, MemoryBlock> && !std::is_same_v<T, Picture> &&
             !std::is_same_v<T, VariantArray>) Variant(std::shared_ptr<T> value)
        : Variant(std::static_pointer_cast<Object>(std::move(value))) {}

    VariantKind kind() const;
    bool isNil() const { return kind() == VariantKind::Nil; }
    bool isNumeric() const;
    bool isObject() const; // a non-nil reference of any object kind

    // Conversions in the platform's default way. Numbers convert between each other (Double to
    // integer cuts toward zero), texts read their leading number, Booleans are 1/0 and "True"/"False".
    std::int32_t toInt32() const;
    std::int64_t toInt64() const;
    double toDouble() const;
    bool toBool() const;
    QString toString() const;
    // The Date held, or raises TypeMismatchException.
    Date toDate() const;

    // The object held, or nullptr when the Variant holds something else (or nil).
    std::shared_ptr<Dictionary> toDictionary() const;
    std::shared_ptr<MemoryBlock> toMemoryBlock() const;
    std::shared_ptr<Picture> toPicture() const;
    std::shared_ptr<VariantArray> toArray() const;
    std::shared_ptr<Object> toObject() const; // any reference kind, as an Object
    template <typename T> std::shared_ptr<T> objectAs() const {
        return std::dynamic_pointer_cast<T>(toObject());
    }

    // Same kind family and value: numbers by value, texts exactly, objects by identity.
    friend bool operator==(const Variant& a, const Variant& b);

private:
    using Storage =
        std::variant<std::monostate, std::int32_t, std::int64_t, float, double, Currency, bool, QString,
                     Color, Date, std::shared_ptr<MemoryBlock>, std::shared_ptr<Picture>,
                     std::shared_ptr<Dictionary>, std::shared_ptr<Object>, std::shared_ptr<VariantArray>>;
    Storage mValue;
};
