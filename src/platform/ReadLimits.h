#pragma once

#include <QtGlobal>

// How large a file the readers take, by the kind of file. Every file a document or the preferences
// are read from is checked against its kind's size before a byte of it is read (FolderItem::readAll),
// so that a file someone hands over cannot fill the memory: a link to a device, a huge sparse file.
// Each limit is about four times what heavy use writes, worked out from what the application's own
// writers put out; README.md lists them.
namespace ReadLimit {

inline constexpr qint64 kKilobyte = 1024;
inline constexpr qint64 kMegabyte = 1024 * kKilobyte;

// A document's event log (Info.rtf, and the plain "Info" of the previous format): a count-down that
// repeats every minute for a month logs, each minute, its stop, its end and its new start: three
// entries of about 170 bytes as written (the bold line of source, date and time, the message, two
// empty paragraphs), 44 640 minutes of about 520 bytes: about 23 MB.
inline constexpr qint64 kEventsLog = 96 * kMegabyte;
// A timer's settings file (<service id>.xml): its status, the action to fire and the ten recent
// actions, each as large as a combined action is made (ten mail steps, each with a message of
// 8 KB): about 1 MB.
inline constexpr qint64 kTimerSettings = 4 * kMegabyte;
// A file of actions on its own (a list of recent actions; the action the previous version ran at
// start or quit): at most the ten recent actions of the settings file, about 1 MB.
inline constexpr qint64 kActionFile = 4 * kMegabyte;
// A document's window status (WDInfo.plist, WDInfo.xml of the previous format): a few dozen
// settings, under 4 KB.
inline constexpr qint64 kWindowStatus = 64 * kKilobyte;
// The preference file, current and previous format: every setting with its long texts (the
// mail account, the log's address, the folders) and the integer lists, under 64 KB.
inline constexpr qint64 kPreferences = kMegabyte;
// Anything else: the bundle's own files (string tables, catalogues, default preferences) and the
// files the object layer reads.
inline constexpr qint64 kDefault = 64 * kMegabyte;

} // namespace ReadLimit
