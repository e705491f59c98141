#pragma once

#include "platform/FolderItem.h"
#include "platform/VariantArray.h"
#include "storage/BaseArchiveItem.h"

#include <QString>

class TimerServiceInterface;

// One timer window on disk: a package folder "<name>.tmr" holding
//   "WDInfo.plist"  the window status (a TimerWindowStatus, the document's data),
//   "Info.rtf"      the event log as RTF text,
//   "<ServiceID>.xml" per timer, written by the timer itself.
// Packages of the previous format hold "WDInfo.xml" (the status as WINDOW/<key VALUE="...">) and
// "Info" (the log as plain text); they are read when the new files are missing, and stay untouched.
//
// Made with NewObject<AppDocument>() (a new document with a default status) or
// NewObject<AppDocument>(package). A folder is a timer document when it has the extension "tmr" and
// holds "WDInfo.plist", or when it holds "WDInfo.xml" whatever its name; anything else is refused
// with error 1000 and its dialog, and the document then has no status, no log, no timers, no file.
//
// A store never leaves a half-written package in place of the good one: the new package is
// written into a fresh folder beside the old one and swapped with it in one rename only when every
// file was written. The new package holds the files the store writes and, as new files, the
// package's other folders and regular files of a size their readers take; links, pipes, devices
// and larger files are left out (one system log line each), so that a save never writes through a
// link nor copies what a reader would refuse. Hidden staging folders that a save cut short left
// beside a package are removed when the package is opened, after a complete copy went back in a
// missing package's place. A failed store keeps the package as it was (or, when the file system
// refused both the move in and the move back, keeps the new package whole beside the missing one,
// to be put back when it is opened), records the code (-108 without a window status, -666 when a
// file could not be written, -50 when the new package could not be made or put in place), shows the
// error dialog with the reason, and makes store() answer false.
class AppDocument : public ZRKDataArchive::BaseArchiveItem {
public:
    AppDocument() = default;

    // A new document: a unique id, the identifier, a window status with its defaults.
    void Constructor() override;
    // The document read from package, then the identifier.
    void Constructor(FolderItemPtr package) override;

    QString fileExtension() const override { return QStringLiteral("tmr"); }

    // "timerDocs": after a load, the package's timer settings files (FolderItems, in name order);
    // before a store, the window's timers (TimerServiceHolders, or objects that are timers
    // themselves). A new empty array when there is none.
    virtual VariantArrayPtr timersSettings();
    virtual void timersSettings(const VariantArrayPtr& timers);

    // The event log as RTF text, exactly as read from "Info.rtf" or as set; "" when there is none.
    QString eventsLog();
    void eventsLog(const QString& rtf);

    // Why the last store failed; "" after a store that completed.
    const QString& storeFailure() const { return mStoreFailure; }

    // The document type identifier stored under "identifier".
    static QString documentIdentifier();
    // A plain text as an RTF document (the log of a previous-format package).
    static QString plainTextToRtf(const QString& text);

protected:
    bool _sourceIsValid(const Variant& source) override;
    void _loadFile(const FolderItemPtr& package) override;
    void _storeData(const FolderItemPtr& package) override;
    // Only a TimerWindowStatus.
    bool _dataIsValid(const Variant& value) override;

private:
    void _convertOldWindowStatusFile(const FolderItemPtr& package);
    void _convertOldEventsLogFile(const FolderItemPtr& package);
    // Writes the package's files into folder; "" when all were written, else the reason (and code).
    QString writeFiles(const FolderItemPtr& folder, std::int32_t& code);
    // The names of the files writeFiles writes.
    QStringList writtenNames();
    void failStore(std::int32_t code, const QString& reason);

    QString mStoreFailure;
};
