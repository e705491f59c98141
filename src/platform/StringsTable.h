#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

// One ".strings" string table: lines of "key" = "value"; with C-style escapes (\" \\ \n \t \r
// \uXXXX \UXXXX), /* block */ and // line comments, in UTF-8 or UTF-16 with a byte-order mark.
// Keys and values may also be unquoted words of letters, digits, "_", ".", "-", "$", ":" and "/".
class StringsTable {
public:
    StringsTable() = default;

    // Parses a whole table; nullopt with a message (line number included) when the text is not a
    // valid table. A later entry with the same key replaces an earlier one.
    static std::optional<StringsTable> parse(const QByteArray& bytes, QString* errorMessage = nullptr);

    bool contains(const QString& key) const { return mEntries.contains(key); }
    // The text of key; nullopt when absent.
    std::optional<QString> value(const QString& key) const;
    qsizetype size() const { return mEntries.size(); }
    const QHash<QString, QString>& entries() const { return mEntries; }

private:
    QHash<QString, QString> mEntries;
};
