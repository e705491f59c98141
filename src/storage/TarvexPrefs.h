#pragma once

#include "foundation/PrefsIntArray.h"
#include "platform/Date.h"
#include "platform/Dictionary.h"
#include "platform/FolderItem.h"
#include "platform/Variant.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

// One section of a preference file of the previous major version ("Tarvex Timer.prf").
//
// The file is a row of section bodies starting at offset 0, then a directory running to the end of
// the file: per section its name (a short string) and the offset one past its last byte (Int32). The
// last four bytes thus give where the directory starts. A body is a row of items: key (short string),
// type code (one byte) and value:
//   2 Int32 · 5 double · 7 date (double seconds) · 8 text (Int16 byte count, bytes) · 11 flag (one
//   byte, 1 true) · 20 integer list (the PrefsIntArray stream form).
// Numbers are big-endian. Texts (names, keys, values) are Mac OS Roman with the two halves of every
// byte exchanged.
//
// The section is read once, at construction, into a dictionary (Int32, Double, Date, String, Boolean
// or PrefsIntArray by key); the getters read it, the setters change it in memory, and writeToFile
// puts it back into the file with every other section unchanged. An object whose section was changed
// and not written writes it when it is destroyed.
//
// Reading never trusts a number from the file: every count and offset is checked against the bytes
// there are before anything is read or allocated. A layout that cannot be this format raises
// UnsupportedFormatException from the constructor; any other problem leaves the section empty and
// says why in readOutcome() and readMessage(). Writing never destroys the file that was there: the
// new file is checked with the reader and then put in place atomically, or nothing is written.
class TarvexPrefs {
public:
    // How the constructor's read of the section went.
    enum class ReadOutcome {
        Read,           // the section was found and read whole
        SectionMissing, // the file holds no section of that name
        FileUnreadable, // the file is missing or could not be read
        Damaged,        // the directory or the section runs past its bounds or holds impossible counts
    };

    // Reads the section named version of file. UnsupportedFormatException when the file is shorter
    // than 8 bytes, when its directory start lies outside 3 ... length - 5, and when the section
    // holds an item of an unknown type.
    TarvexPrefs(FolderItemPtr file, QString version);
    // Reads the section version; when it holds nothing, takes the items of the section oldVersion
    // instead and, when there are any, writes them into the file under version (oldVersion stays).
    TarvexPrefs(FolderItemPtr file, QString version, const QString& oldVersion);
    // Writes the section when it was changed and not written since; a failure is dropped here (call
    // writeToFile to know).
    virtual ~TarvexPrefs();

    TarvexPrefs(const TarvexPrefs&) = delete;
    TarvexPrefs& operator=(const TarvexPrefs&) = delete;

    // Puts the section into the file: the other sections stay byte for byte, an empty section loses
    // its directory entry, and a file left without any section is removed (such a file would not
    // read). False, with the file untouched and the reason in writeMessage(), when the file there
    // cannot be read as this format, when a key or a section name is longer than 255 bytes or a
    // text longer than 32767 bytes, or when the file cannot be replaced.
    virtual bool writeToFile();

    // The value under key converted to the type; 0, "", false, 0.0 when the key is absent or the
    // value does not convert (a list converts to nothing; a date gives its seconds).
    virtual std::int32_t getIntValue(const QString& key) const;
    virtual QString getStrValue(const QString& key) const;
    virtual bool getBoolValue(const QString& key) const;
    virtual double getDblValue(const QString& key) const;
    // Stores value under key (kinds other than the six of the file are kept in memory but never
    // written).
    virtual void setValue(const QString& key, const Variant& value);
    virtual void removeValue(const QString& key);
    // The list stored under key (that object, not a copy); a new empty list otherwise.
    virtual PrefsIntArrayPtr getIntArrValue(const QString& key) const;
    // The date stored under key (a number counts as its seconds); now otherwise.
    virtual Date getDateValue(const QString& key) const;
    virtual bool isEmpty() const;
    virtual void removeAllValues();
    // The value stored under key as it is; "" when absent.
    virtual Variant getVariantValue(const QString& key) const;

    ReadOutcome readOutcome() const { return mReadOutcome; }
    const QString& readMessage() const { return mReadMessage; }
    const QString& writeMessage() const { return mWriteMessage; }

    // The file's form of a text: Mac OS Roman with the halves of every byte exchanged. Exchanging
    // again gives the bytes back, so the same function reads.
    static QByteArray scrambleKey(const QByteArray& bytes);

protected:
    // The name of the section read and written.
    QString version;
    FolderItemPtr file;
    // The section's items by key.
    DictionaryPtr read;
    bool changed = false;

private:
    void readFromFile();

    ReadOutcome mReadOutcome = ReadOutcome::FileUnreadable;
    QString mReadMessage;
    QString mWriteMessage;
};
