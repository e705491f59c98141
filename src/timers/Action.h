#pragma once

#include "platform/Dictionary.h"
#include "platform/FolderItem.h"
#include "platform/Object.h"
#include "platform/Variant.h"
#include "platform/XmlDocument.h"
#include "platform/XmlNode.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class Action;
using ActionPtr = std::shared_ptr<Action>;
class ActionFailureReceiver;

// What a timer does when it reaches its moment. The whole state of an action is one dictionary of
// parameters keyed by short upper-case texts: the eight common keys below, then each kind's own.
//
// Actions are made in two phases, like the model objects: the C++ constructor only defaults the
// members, then Constructor() (a new action with its defaults) or Constructor(other) (a copy) fills
// the dictionary, so that "NAME" is the most derived kind's actionName. Use NewObject<Kind>() or
// NewObject<Kind>(source), or ActionFactory::NewAction / NewActionCopy by kind name.
//
// A kind derives from Action (directly or through another kind), overrides Constructor() to run
// the base one and then store its own keys, overrides actionName(), and brings the copy form back
// into view with `using Action::Constructor;` (C++ hides overloads that a subclass does not
// redeclare). A kind that overrides one form of an overloaded getter/setter pair does the same
// for that name.
//
// Common keys, in the order Init stores them:
//   "NAME" (String, kind name), "URL" (String, ""), "LOGF" (String, ""), "BEEP" (Boolean, false),
//   "ALRT" (Boolean, false), "ALRTMSG" (String, localised "^0 - Action Done" with "Tarvex Timer"),
//   "TIME" (Int32, 0), "DATE" (Int32, 0).
// Values read back from the element form are Strings; the typed accessors convert them.
class Action : public Object {
public:
    // The ActionError event: a kind that cannot run reports a code (-50) and a message through it.
    using ErrorHandler = std::function<void(std::int32_t code, const QString& message)>;
    // Receives the reports of actions that have no handler of their own.
    using ErrorReporter =
        std::function<void(const Action& action, std::int32_t code, const QString& message)>;

    ~Action() override = default;

    // Runs the action synchronously on the event loop. The base does nothing.
    virtual void Execute() {}

    // Second construction phase of a copy: Init, then every key and value of other (shared, not
    // duplicated), "NAME" included. A nil other, or one without a dictionary, leaves the defaults.
    virtual void Constructor(const ActionPtr& other);

    // The value under key; nil when the key is absent or there is no dictionary.
    virtual Variant Parameter(const QString& key) const;
    // Stores value under key; ignored for "NAME" and when there is no dictionary.
    virtual void Parameter(const QString& key, const Variant& value);

    // The command line that does the action's work; "" for the base.
    virtual QString ShellEquivalent() { return {}; }
    // "NAME" as text; "" on any failure.
    virtual QString Name() const;
    // The action's file or application target; nil for the base.
    virtual FolderItemPtr ActionTarget() { return nullptr; }
    // One line for lists and the timer's status: the localised kind name for the base.
    virtual QString ActionDescription();
    // What a timer's status shows for the action: its description, or, when it is not set up, the
    // text that says so (the description of an action that lacks its settings is often empty).
    QString statusDescription();
    // The same in one short line, for the timer window's status, which has room for no more: the
    // general text for missing settings in place of the kind's own.
    QString shortStatusDescription();
    virtual bool IsValid() { return true; }

    // "TIME": seconds (Double) after which the holding timer fires; setting it makes "DATE" Int32 0.
    // Always whole seconds from 0 to what 32 bits hold: a fraction is dropped; a negative, NaN or a
    // span beyond 32 bits is refused and the time stays; either is logged. The getter reads a stored
    // value no timer can count as 0.
    virtual void ActionTime(double seconds);
    virtual double ActionTime() const;
    // "DATE": the moment (Date seconds) of an alarm clock; setting it makes "TIME" Int32 0.
    virtual void ActionDate(double seconds);
    virtual double ActionDate() const;

    // The action element form: attribute "NAME" and one child per other key, holding the value's
    // text. Nothing is written when doc is nil or element is null; a failure midway stops silently.
    virtual void XmlWrite(const XmlDocument* doc, XmlNode element);
    // Reads the children of element back through Parameter(key, value), each value as a String;
    // children without content are passed over. Failures reach the caller. A "TIME" that is not whole
    // seconds from 0 is brought into range afterwards (bringTimeIntoRange).
    virtual void XmlRead(const XmlNode& element);

    // "LOGF" = the item's shell path, "" for nil.
    virtual void LogEnable(const FolderItemPtr& item);
    // The colon-separated (volume-first) path in its quoted POSIX form; "" on any failure.
    virtual QString MacPathToUnixPath(const QString& path);

    virtual bool HasGUI() { return false; }
    // Ends an effect that lasts after Execute returns; the base does nothing.
    virtual void ExecuteCancel() {}
    virtual bool IsRunning() { return false; }
    // Lets the user choose the target; the base does nothing.
    virtual void ActionDialog_SelectTarget() {}

    // "BEEP": sound the system beep before the run path executes the action.
    virtual void playAlertBeforeExec(bool value);
    virtual bool playAlertBeforeExec() const;
    // "ALRT": show the alert window before the run path executes the action.
    virtual bool displayAlertBeforeExec() const;
    virtual void displayAlertBeforeExec(bool value);

    // The live parameter dictionary (not a copy).
    virtual DictionaryPtr propertiesList() const { return pActionParams; }
    // Copies dict into the parameters, keeping each value's type, when dict holds the same "NAME";
    // otherwise nothing changes. "TIME" is brought into range afterwards, as by XmlRead.
    virtual void propertiesList(const DictionaryPtr& dict);

    // "ALRTMSG": the text of the alert window.
    QString displayAlertMessage() const;
    void displayAlertMessage(const QString& message);

    // The ActionError event's handler; when none is attached the report goes to the holder the
    // action's failures are routed to (routeFailuresTo), and when there is none, or it is gone, to
    // the process-wide reporter (none by default).
    ErrorHandler ActionError;
    static void setDefaultErrorReporter(ErrorReporter reporter);
    // Where a report of action goes when it has no handler of its own: the holder's receiver, else
    // the process-wide reporter. A handler that passes a report on calls it.
    static void reportWithoutHandler(const Action& action, std::int32_t code, const QString& message);
    // Raises ActionError (or the holder's receiver, or the default reporter) with the message that
    // the action is not set up: its kind's name and what is missing. The run path says so for an
    // action whose IsValid is false, so that it never fails in silence.
    void reportNotSetUp();
    // The text of that message: the kind's own, else the general one for settings that are missing.
    QString notSetUpText() const;

    // The holder that takes the action's failures from now on, whenever they are reported: the timer
    // that holds it, a Test button's report, the application. A holder hands its receiver to each
    // action it holds; an action that runs others for itself (the steps of a combined action) hands
    // them its own. The link is weak: once the holder is gone, reports go to the default reporter.
    // Copies of an action are not routed: their new holder routes them.
    void routeFailuresTo(std::weak_ptr<ActionFailureReceiver> receiver);
    // What the user reads for a failure of the sound output (ZRK_LibMacSystem's status).
    static QString soundOutputFailureText(const QString& status);
    std::weak_ptr<ActionFailureReceiver> failureReceiver() const { return mFailureReceiver; }

protected:
    Action() = default;

    // Second construction phase of a new action: Init. Kinds run it first, then add their keys.
    virtual void Constructor();
    // Raises ActionError (or the holder's receiver, or the default reporter) with code and message.
    virtual void NotifyActionErrorEvent(std::int32_t code, const QString& message);
    // Raises ActionError with the failure of the sound output that the last unmuting or muting met,
    // when there is one to tell (ZRK_LibMacSystem::TakeSoundOutputFailure).
    void reportSoundOutputFailure();
    // Makes a new parameter dictionary holding the common keys with their defaults.
    virtual void Init();
    // The item named by "LOGF" read as a shell path; nil when "LOGF" is "" or on any failure.
    virtual FolderItemPtr LogTarget();
    // The text of "LOGF"; "" on any failure.
    virtual QString LogTargetPath();
    // The kind name; "ActionNone" for the base.
    virtual QString actionName() const { return QStringLiteral("ActionNone"); }
    // The text of key in the table "actionframework" (the key itself when the table lacks it).
    virtual QString localizedString(const QString& key) const;
    // Modal open-file dialog: an accepted pick becomes "URL"; a refused one shows "This is not the
    // right kind of file" once; cancelling changes nothing.
    virtual void OpenDialogRun(const QString& prompt, const FolderItemPtr& initialFolder,
                               const QString& filter);
    virtual bool OpenDialogIsSelectionRight(const FolderItemPtr& item);
    // Unmutes a muted system output and sets it to full volume; a sound output that is not muted is
    // left as it is.
    virtual void unMutedSound();

    // For kinds whose target is a file or folder named by "URL" (its absolute path): that item,
    // resolved afresh on every call; nil when "URL" is empty, the item does not exist, or anything
    // fails on the way (a missing "URL" key included).
    FolderItemPtr fileTargetFromURL() const;
    // "" without a file target; otherwise the localised text of the kind name with its first "^0"
    // replaced by a double quote, shownName(target) and a double quote.
    QString fileTargetDescription(const std::function<QString(const FolderItem&)>& shownName);

    DictionaryPtr pActionParams;

private:
    std::weak_ptr<ActionFailureReceiver> mFailureReceiver;

    // A stored "TIME" that is not whole seconds from 0 to what 32 bits hold (a text from a file, a
    // value from the preferences) becomes whole seconds, or 0 when it holds no such span (a
    // negative, no number, NaN), with a line in the system log.
    void bringTimeIntoRange();
};
