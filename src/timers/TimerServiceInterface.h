#pragma once

#include "platform/FolderItem.h"
#include "timers/Action.h"

#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <cstdint>
#include <memory>

// The contract of every timer of a timer window. The window drives the timer on show only through
// it, the window's TimerManager calls Update on every tick, and the timer document asks each timer
// for its ServiceID and has it store its settings file.
//
// Callers start only a timer that is not running and stop only a running one; the window's start
// button starts a timer only when IsValid is true.
class TimerServiceInterface {
public:
    virtual ~TimerServiceInterface() = default;

    virtual void Start() = 0;
    // The periodic tick; called whether the timer runs or not.
    virtual void Update() = 0;
    virtual void Reset() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Stop() = 0;
    // Makes the action the one fired at the end moment and re-arms the timer.
    virtual void ActionToFire(const ActionPtr& action) = 0;
    virtual ActionPtr ActionToFire() const = 0;
    // The styled status block that the timer window puts into its event log.
    virtual std::unique_ptr<QTextDocument> StatusDescription() = 0;
    virtual bool IsRunning() const = 0;
    // The status text of the timer window.
    virtual QString StatusShortDescription() = 0;
    virtual void Repeat(bool value) = 0;
    virtual bool Repeat() const = 0;
    // Adds a copy of the action to fire to the recent actions.
    virtual void ActionStore() = 0;
    // Appends one line per recent action, oldest first.
    virtual void ActionsList(QStringList& lines) = 0;
    // Makes the recent action at index (0 is the oldest) the action to fire; false when out of range.
    virtual bool ActionToFire(std::int32_t index) = 0;
    virtual std::int32_t ActionsListCount() const = 0;
    // Writes the recent actions as an XML file; true when the file was written.
    virtual bool ActionsListToFile(const FolderItemPtr& file, const QString& macType,
                                   const QString& macCreator) = 0;
    // Appends the recent actions read from such a file.
    virtual void ActionsListFromFile(const FolderItemPtr& file) = 0;
    // Whether a chime is set.
    virtual bool Ticker() const = 0;
    // Sets the chime (a sound played every interval seconds while the timer runs) or clears it.
    virtual void Ticker(const FolderItemPtr& sound, double interval, bool on) = 0;
    // The no-argument construction phase (the framework runs it when it creates the control, and
    // again when the control opens).
    virtual void Constructor() = 0;
    // Writes the settings file, replacing it atomically; false (and the previous file kept) when it
    // could not be written.
    virtual bool Store(const FolderItemPtr& file, const QString& macType, const QString& macCreator) = 0;
    // Reads the settings file; failures are shown to the user, never raised.
    virtual void Load(const FolderItemPtr& file) = 0;
    // The service identifier, which also names the settings file.
    virtual QString ServiceID() const = 0;
    // May the timer start now.
    virtual bool IsValid() const = 0;
    virtual void lock(bool value) = 0;
    virtual bool lock() const = 0;
    virtual bool launchAtStartup() const = 0;
    virtual void launchAtStartup(bool value) = 0;
    // May the user reset the timer.
    virtual bool isResettable() const = 0;
    // The kind's localised name.
    virtual QString displayName() const = 0;
};
