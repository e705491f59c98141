/*
 * Reads and writes one named section of the previous version's preference file. The constructor
 * calls readFromFile, which goes through readSection, then readDirectory and readItems, to fill
 * the read dictionary and record an outcome. The getters convert from that dictionary, and the
 * setters change it and set changed. writeToFile copies the sections ahead of the target byte for
 * byte and writes the dictionary through writeItem. It then moves the later sections and their
 * directory ends by the size difference, rebuilds the directory, and reads the result back with
 * readSection before the file is replaced. The destructor writes only while changed is set.
 */
#include "storage/TarvexPrefs.h"

#include "platform/BinaryStream.h"
#include "platform/NumberRange.h"
#include "platform/RuntimeException.h"
#include "storage/MacRomanText.h"
#include "storage/UnsupportedFormatException.h"

#include <limits>
#include <vector>

namespace {

// The one-byte codes that follow each key in a body. readItems rejects any other byte, and
// writeItem picks one from the Variant's kind.
enum TypeCode : std::uint8_t {
    kInteger = 2,
    kReal = 5,
    kDate = 7,
    kText = 8,
    kFlag = 11,
    kIntegerList = 20,
};

// The smallest file there can be: one three-byte item, then a directory entry with an empty name.
constexpr qint64 kSmallestFile = 8;
// The largest count the Int16 length field can hold, 32767. writeItem refuses longer texts before
// the cast to std::int16_t could wrap to a negative count.
constexpr int kLongestText = std::numeric_limits<std::int16_t>::max();

// One directory record: a section's name and the offset one past its last byte. A section starts
// where the entry before it ends, and the first starts at 0.
struct DirectoryEntry {
    QString name;
    std::int32_t end;
};

// Stored text is nibble-swapped Mac OS Roman, so the swap is undone before decoding. encodeText
// does the same two steps in the opposite order.
QString decodeText(const QByteArray& stored) {
    return MacRomanText::toUnicode(TarvexPrefs::scrambleKey(stored));
}

QByteArray encodeText(const QString& text) {
    return TarvexPrefs::scrambleKey(MacRomanText::fromUnicode(text));
}

// The directory of a whole file. UnsupportedFormatException when the file cannot be this format;
// any other RuntimeException when the directory is damaged (an entry cut short, or a section that
// would end before the one ahead of it or inside the directory).
std::vector<DirectoryEntry> readDirectory(const QByteArray& bytes) {
    const qint64 length = bytes.size();
    if (length < kSmallestFile)
        throw UnsupportedFormatException(
            QStringLiteral("The preference file is %1 bytes long; the format needs at least %2")
                .arg(length)
                .arg(kSmallestFile));
    BinaryStream stream(bytes);
    stream.setPosition(length - 4);
    const qint64 directoryStart = stream.readInt32();
    // There must be room for at least one 3-byte item before the directory and a 5-byte entry
    // (length byte of an empty name plus Int32) after it. For example, a 20-byte file accepts
    // starts 3 to 15.
    if (directoryStart < 3 || directoryStart > length - 5)
        throw UnsupportedFormatException(
            QStringLiteral("The preference file's directory would start at %1, outside 3 to %2")
                .arg(directoryStart)
                .arg(length - 5));

    std::vector<DirectoryEntry> entries;
    stream.setPosition(directoryStart);
    std::int32_t previousEnd = 0;
    // Entries run to the very end of the file. previousEnd starts at 0, so ends must never go
    // backwards and never reach past the directory's start, but an end equal to the previous one
    // (an empty section) passes.
    while (!stream.eof()) {
        // Braced initialization evaluates its elements left to right, so the name is read before
        // its offset, in the order they lie in the file.
        DirectoryEntry entry{decodeText(stream.readPString()), stream.readInt32()};
        if (entry.end < previousEnd || entry.end > directoryStart)
            throw RuntimeException(QStringLiteral("The section \"%1\" would end at %2, outside %3 to %4")
                                       .arg(entry.name)
                                       .arg(entry.end)
                                       .arg(previousEnd)
                                       .arg(directoryStart));
        previousEnd = entry.end;
        entries.push_back(std::move(entry));
    }
    return entries;
}

// The items of one section body. UnsupportedFormatException for an unknown type code; any other
// RuntimeException when an item runs past the body or holds an impossible count.
DictionaryPtr readItems(const QByteArray& body) {
    auto items = std::make_shared<Dictionary>();
    BinaryStream stream(body);
    while (!stream.eof()) {
        const QString key = decodeText(stream.readPString());
        const std::uint8_t type = stream.readUInt8();
        switch (type) {
        case kInteger:
            items->setValue(key, Variant(stream.readInt32()));
            break;
        case kReal:
            items->setValue(key, Variant(stream.readDouble()));
            break;
        case kDate:
            // A moment outside the calendar (NaN, 1e300) is the date's zero, the start of 1970.
            items->setValue(key, Variant(Date(NumberRange::dateSecondsOrZero(stream.readDouble()))));
            break;
        case kText: {
            // A negative count is refused before readBytes is asked for it. Being an Int16, the
            // count can ask for at most 32767 bytes.
            const std::int16_t count = stream.readInt16();
            if (count < 0)
                throw RuntimeException(
                    QStringLiteral("The text under \"%1\" has the byte count %2").arg(key).arg(count));
            items->setValue(key, Variant(decodeText(stream.readBytes(count))));
            break;
        }
        case kFlag:
            // Only the byte 1 reads as true; 0, 2 or any other byte reads as false.
            items->setValue(key, Variant(stream.readUInt8() == 1));
            break;
        case kIntegerList: {
            auto list = std::make_shared<PrefsIntArray>();
            list->read(stream);
            items->setValue(key, Variant(list));
            break;
        }
        // Items carry no length of their own, so after an unknown type the next item cannot be
        // found and the whole section is refused.
        default:
            throw UnsupportedFormatException(
                QStringLiteral("The item \"%1\" has the unknown type %2").arg(key).arg(type));
        }
    }
    return items;
}

// readSection's answer: the outcome, the message for readMessage (empty when Read), and the items,
// an empty dictionary in every case but Read, so read is never null.
struct Section {
    TarvexPrefs::ReadOutcome outcome;
    QString message;
    DictionaryPtr items;
};

// The section named name of a whole file; only UnsupportedFormatException leaves it.
Section readSection(const QByteArray& bytes, const QString& name) {
    try {
        const std::vector<DirectoryEntry> entries = readDirectory(bytes);
        // Sections lie back to back, each starting at the previous entry's end. For example,
        // entries A ending at 40 and B ending at 90 give B bytes.mid(40, 50), offsets 40 to 89.
        std::int32_t start = 0;
        for (const DirectoryEntry& entry : entries) {
            // The first entry with that name is the one read; a later entry with the same name is
            // never looked at.
            if (entry.name == name)
                return {TarvexPrefs::ReadOutcome::Read, {}, readItems(bytes.mid(start, entry.end - start))};
            start = entry.end;
        }
        return {TarvexPrefs::ReadOutcome::SectionMissing,
                QStringLiteral("The preference file holds no section \"%1\"").arg(name),
                std::make_shared<Dictionary>()};
    } catch (const UnsupportedFormatException&) {
        // A format error goes on to the constructor's caller. Every other RuntimeException becomes
        // Damaged with an empty section and its message kept.
        throw;
    } catch (const RuntimeException& e) {
        return {TarvexPrefs::ReadOutcome::Damaged,
                QStringLiteral("The preference file is damaged: %1").arg(e.message()),
                std::make_shared<Dictionary>()};
    }
}

// Writes one item; false for a kind the file has no type for. OutOfBoundsException for a key longer
// than 255 bytes or a text longer than 32767 bytes.
bool writeItem(BinaryStream& out, const QString& key, const Variant& value) {
    QByteArray text;
    PrefsIntArrayPtr list;
    // This first pass only checks that the value can be written, converting a text once. A refused
    // kind or a too-long text thus leaves out untouched, because the key is written only
    // afterwards.
    switch (value.kind()) {
    case VariantKind::Int32:
    case VariantKind::Double:
    case VariantKind::Date:
    case VariantKind::Boolean:
        break;
    case VariantKind::String:
        text = MacRomanText::fromUnicode(value.toString());
        // Measured after conversion to Mac OS Roman, one byte per character, so the limit counts
        // stored bytes.
        if (text.size() > kLongestText)
            throw OutOfBoundsException(QStringLiteral("The text under \"%1\" has %2 bytes; at most %3 fit")
                                           .arg(key)
                                           .arg(text.size())
                                           .arg(kLongestText));
        break;
    case VariantKind::Object:
        // An object counts only when it is a PrefsIntArray; any other object is skipped and not
        // counted as written.
        list = value.objectAs<PrefsIntArray>();
        if (!list)
            return false;
        break;
    default:
        return false;
    }
    const QByteArray storedKey = encodeText(key);
    // A short string's length is a single byte, so a stored key can hold at most 255 bytes.
    if (storedKey.size() > 255)
        throw OutOfBoundsException(
            QStringLiteral("The key \"%1\" has %2 bytes; at most 255 fit").arg(key).arg(storedKey.size()));
    out.writePString(storedKey);
    switch (value.kind()) {
    case VariantKind::Int32:
        out.writeUInt8(kInteger);
        out.writeInt32(value.toInt32());
        break;
    case VariantKind::Double:
        out.writeUInt8(kReal);
        out.writeDouble(value.toDouble());
        break;
    case VariantKind::Date:
        out.writeUInt8(kDate);
        out.writeDouble(value.toDate().totalSeconds());
        break;
    case VariantKind::Boolean:
        out.writeUInt8(kFlag);
        out.writeUInt8(value.toBool() ? 1 : 0);
        break;
    case VariantKind::String:
        out.writeUInt8(kText);
        out.writeInt16(static_cast<std::int16_t>(text.size()));
        // The count written is that of the unscrambled text, which is the same: the nibble swap
        // maps each byte to exactly one byte.
        out.writeBytes(TarvexPrefs::scrambleKey(text));
        break;
    // The first switch lets through only Int32, Double, Date, Boolean, String and a PrefsIntArray
    // object, so the default here is always the list.
    default:
        out.writeUInt8(kIntegerList);
        list->write(out);
        break;
    }
    return true;
}

} // namespace

TarvexPrefs::TarvexPrefs(FolderItemPtr file_, QString version_)
    : version(std::move(version_)), file(std::move(file_)), read(std::make_shared<Dictionary>()) {
    readFromFile();
}

TarvexPrefs::TarvexPrefs(FolderItemPtr file_, QString version_, const QString& oldVersion)
    : TarvexPrefs(std::move(file_), std::move(version_)) {
    // version is switched to oldVersion only for the read, because readFromFile reads the section
    // named by version. It is put back before writeToFile so the items land under the new name.
    // readOutcome and readMessage then describe the old section's read. writeToFile's refusal
    // leaves changed false, so a failed copy is not retried by the destructor; writeMessage says
    // why.
    if (!isEmpty())
        return;
    const QString newVersion = version;
    version = oldVersion;
    readFromFile();
    version = newVersion;
    if (!isEmpty())
        writeToFile();
}

TarvexPrefs::~TarvexPrefs() {
    if (!changed)
        return;
    try {
        writeToFile();
    } catch (...) {
        // A destructor has no one to tell; writeToFile itself reports through its result.
    }
}

// Swaps the high and low four bits of every byte, so 0x4A becomes 0xA4 and back again. The same
// call therefore encodes and decodes, and the length never changes.
QByteArray TarvexPrefs::scrambleKey(const QByteArray& bytes) {
    QByteArray result(bytes);
    for (char& byte : result) {
        const auto value = static_cast<unsigned char>(byte);
        byte = static_cast<char>(((value << 4) | (value >> 4)) & 0xFF);
    }
    return result;
}

void TarvexPrefs::readFromFile() {
    // Reset first, so a failed read never leaves earlier items behind. An
    // UnsupportedFormatException from readSection also leaves here with read already empty.
    read = std::make_shared<Dictionary>();
    QByteArray bytes;
    if (!file || !file->readAll(bytes, ReadLimit::kPreferences)) {
        mReadOutcome = ReadOutcome::FileUnreadable;
        mReadMessage = file ? QStringLiteral("The preference file “%1” could not be read: %2")
                                  .arg(file->absolutePath(), file->lastErrorMessage())
                            : QStringLiteral("There is no preference file");
        return;
    }
    Section section = readSection(bytes, version);
    read = std::move(section.items);
    mReadOutcome = section.outcome;
    mReadMessage = std::move(section.message);
}

bool TarvexPrefs::writeToFile() {
    // Cleared first so writeMessage only ever describes this call. refuse fills it and answers
    // false without touching changed, so a changed section is tried again by the destructor.
    mWriteMessage.clear();
    auto refuse = [this](const QString& reason) {
        mWriteMessage = QStringLiteral("The preference file “%1” was not written: %2")
                            .arg(file ? file->absolutePath() : QString(), reason);
        return false;
    };
    if (!file)
        return refuse(QStringLiteral("there is no file"));

    // The sections already there; a file that cannot be read as this format is left alone rather
    // than overwritten, since its other sections would be lost.
    QByteArray old;
    std::vector<DirectoryEntry> entries;
    // An existing but empty file counts as having no sections and is overwritten. One whose
    // directory cannot be read is kept as it is and the write refused.
    if (file->exists()) {
        if (!file->readAll(old, ReadLimit::kPreferences))
            return refuse(file->lastErrorMessage());
        if (!old.isEmpty()) {
            try {
                entries = readDirectory(old);
            } catch (const RuntimeException& e) {
                return refuse(e.message());
            }
        }
    }
    // The target is the first entry named version. When there is none, an entry with end 0 is
    // appended, which makes it the last section.
    std::size_t target = 0;
    while (target < entries.size() && entries[target].name != version)
        ++target;
    if (target == entries.size())
        entries.push_back({version, 0});
    const std::int32_t oldEnd = entries[target].end;

    BinaryStream out;
    std::size_t written = 0;
    try {
        // Everything ahead of the target is copied unchanged. For an appended target this is every
        // old section, up to the end of the last entry.
        if (target > 0)
            out.writeBytes(old.left(entries[target - 1].end));
        // Items of a kind writeItem refuses are skipped; written counts the others for the
        // read-back check below.
        for (std::size_t i = 0; i < read->count(); ++i)
            if (writeItem(out, read->keyAt(i).toString(), read->valueAt(i)))
                ++written;
        if (out.length() > std::numeric_limits<std::int32_t>::max())
            return refuse(QStringLiteral("the section does not fit the file's offsets"));
        const auto newEnd = static_cast<std::int32_t>(out.length());
        // Later sections are copied as one block, and each of their ends moves by the size change.
        // For example, a target that ended at 100 and now ends at 80 gives a shift of -20, so a
        // later end of 150 becomes 130.
        if (target + 1 < entries.size()) {
            out.writeBytes(old.mid(oldEnd, entries.back().end - oldEnd));
            const qint64 shift = static_cast<qint64>(newEnd) - oldEnd;
            if (entries.back().end + shift > std::numeric_limits<std::int32_t>::max())
                return refuse(QStringLiteral("the sections do not fit the file's offsets"));
            for (std::size_t i = target + 1; i < entries.size(); ++i)
                entries[i].end = static_cast<std::int32_t>(entries[i].end + shift);
        }
        entries[target].end = newEnd;

        std::size_t listed = 0;
        std::int32_t previousEnd = 0;
        // Only sections with bytes are listed. An entry whose end equals the one before is empty
        // and dropped, so a section whose items were all removed or refused loses its entry.
        for (const DirectoryEntry& entry : entries) {
            if (entry.end != previousEnd) {
                out.writePString(encodeText(entry.name));
                out.writeInt32(entry.end);
                ++listed;
            }
            previousEnd = entry.end;
        }
        // Without a single section there is no form the reader accepts: no file stands for that.
        if (listed == 0) {
            // changed is cleared because the absent file now matches a file with no sections.
            if (file->exists() && !file->remove())
                return refuse(file->lastErrorMessage());
            changed = false;
            return true;
        }
    } catch (const RuntimeException& e) {
        return refuse(e.message());
    }

    // The new file must read back as what was meant before it replaces the old one.
    try {
        // When nothing was written the section is empty and left out of the directory, so
        // SectionMissing is accepted. Otherwise the section must read back with at least one item.
        const Section check = readSection(out.bytes(), version);
        if (written > 0 && (check.outcome != ReadOutcome::Read || check.items->count() == 0))
            return refuse(QStringLiteral("the new file would not read back: %1").arg(check.message));
    } catch (const RuntimeException& e) {
        return refuse(QStringLiteral("the new file would not read back: %1").arg(e.message()));
    }

    // Replaced in one step, and owner-only when the file is one of the application's own.
    if (!file->writeAll(out.bytes()))
        return refuse(file->lastErrorMessage());
    changed = false;
    return true;
}

// A Date gives its seconds through NumberRange::toInt32OrZero and a list gives 0. Any other value
// converts through toInt32, and a conversion that throws gives 0.
std::int32_t TarvexPrefs::getIntValue(const QString& key) const {
    try {
        const Variant value = read->lookup(key, Variant());
        if (value.kind() == VariantKind::Date)
            return NumberRange::toInt32OrZero(value.toDate().totalSeconds());
        return value.isObject() ? 0 : value.toInt32();
    } catch (const std::exception&) {
        return 0;
    }
}

QString TarvexPrefs::getStrValue(const QString& key) const {
    try {
        const Variant value = read->lookup(key, Variant());
        // Dates and lists give the empty string rather than a conversion.
        return value.isObject() || value.kind() == VariantKind::Date ? QString() : value.toString();
    } catch (const std::exception&) {
        return {};
    }
}

bool TarvexPrefs::getBoolValue(const QString& key) const {
    try {
        const Variant value = read->lookup(key, Variant());
        return value.isObject() || value.kind() == VariantKind::Date ? false : value.toBool();
    } catch (const std::exception&) {
        return false;
    }
}

double TarvexPrefs::getDblValue(const QString& key) const {
    try {
        const Variant value = read->lookup(key, Variant());
        if (value.kind() == VariantKind::Date)
            return value.toDate().totalSeconds();
        return value.isObject() ? 0.0 : value.toDouble();
    } catch (const std::exception&) {
        return 0.0;
    }
}

void TarvexPrefs::setValue(const QString& key, const Variant& value) {
    read->setValue(key, value);
    changed = true;
}

// changed is set even when the key was absent, so the destructor rewrites the file.
void TarvexPrefs::removeValue(const QString& key) {
    if (read->hasKey(key))
        read->remove(key);
    changed = true;
}

PrefsIntArrayPtr TarvexPrefs::getIntArrValue(const QString& key) const {
    // The stored object itself is returned, so editing it edits the section, but changed is not
    // set. Only a later setter or an explicit writeToFile saves such edits.
    if (PrefsIntArrayPtr list = read->lookup(key, Variant()).objectAs<PrefsIntArray>())
        return list;
    return std::make_shared<PrefsIntArray>();
}

// A stored Date is returned as it is and a number counts as seconds. Anything else, or a
// conversion that throws, gives Date().
Date TarvexPrefs::getDateValue(const QString& key) const {
    try {
        const Variant value = read->lookup(key, Variant());
        if (value.kind() == VariantKind::Date)
            return value.toDate();
        if (value.isNumeric())
            return Date(value.toDouble());
    } catch (const std::exception&) {
    }
    return Date();
}

bool TarvexPrefs::isEmpty() const {
    return read->count() == 0;
}

// An empty dictionary writes as no section, so the next write drops this entry, and removes the
// file when no other section has bytes.
void TarvexPrefs::removeAllValues() {
    read->clear();
    changed = true;
}

// Unlike the typed getters, nothing is converted, and an absent key gives a String Variant holding
// an empty QString.
Variant TarvexPrefs::getVariantValue(const QString& key) const {
    return read->lookup(key, Variant(QString()));
}
