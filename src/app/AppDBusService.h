#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

class AppleEvent;

// The application's service on the D-Bus session bus: it owns the bus name of the application
// identifier, so that one instance runs per user, and answers the methods of the interface of the
// same name on the object "/org/tarvex/Timer". A second launch finds the name taken and hands its
// documents to the running instance through Open.
//
// Other programs of the same user drive the frontmost timer window through the event methods, one
// per event: rapp (closes the iconized windows), RUNT, STPT, RESE, SLTM(i page), FLSC(b),
// GSTP() -> ai (the target time in seconds; empty when no timer window is in front) and
// SSTP(i seconds). An event the application does not handle (no window open) answers the error
// "org.tarvex.Timer.Error.NotHandled"; an event it refuses, "org.tarvex.Timer.Error.Refused". Only
// peers of this user are served: the service lives on the session bus, and a caller of another
// user (a bus shared over a socket) is refused.
class AppDBusService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.tarvex.Timer")
public:
    enum class Claim {
        Owned,           // this instance owns the name and answers on the bus
        AnotherInstance, // the name belongs to a running instance
        NoBus,           // no usable bus: the application runs on its own
    };

    explicit AppDBusService(QObject* parent = nullptr);
    ~AppDBusService() override;

    static QString objectPath();
    static QString interfaceName();

    // Puts this object on the bus and asks for the name; on any answer but Owned the object leaves
    // the bus again.
    Claim claim(const QDBusConnection& connection);

    // How a hand-over to the instance that owns the name went.
    enum class HandOver {
        Taken,    // it took the documents
        Quitting, // it is quitting and let the name go: this launch starts on its own
        NoOwner,  // nobody owns the name (any more)
        NoAnswer, // it did not answer, or there is no bus
    };
    // Hands the documents to the instance that owns the name.
    static HandOver handOver(const QDBusConnection& connection, const QStringList& paths);

    // How a launch starts.
    enum class Start {
        HandedOver, // the running instance took the documents: this launch ends
        Owned,      // this instance owns the name and answers on the bus
        OnItsOwn,   // no bus, or the instance there is quitting and still holds the name
        NoAnswer,   // an instance owns the name but does not answer
    };
    // Claims the name, else hands the documents to the instance that owns it. An instance that is
    // quitting refuses the documents (a window opened there would vanish with it) and lets the name
    // go once its documents are saved: the launch waits for that, until releaseWait has passed
    // since the start, and claims the name again; when it is still held this launch runs on its own.
    Start start(const QDBusConnection& connection, const QStringList& paths,
                std::chrono::milliseconds releaseWait = std::chrono::seconds(10));

    // The application has saved what it keeps at its quit: the name goes, so that a new launch
    // starts on its own instead of handing its documents over, and what was handed over and has not
    // opened yet (the documents, the bring-to-front) is dropped, with a line in the system log.
    // Open refuses from now on, as it does from the moment the application is marked ending.
    // Nothing undoes it.
    void withdraw();

    // What Open does with each document path; set by the application.
    std::function<void(const QString& path)> openDocument;
    // What Open does after the documents: a launch of the program again shows the running one.
    std::function<void()> bringForward;
    // The application's event hook: event, class, ID; answers whether it handled the event.
    std::function<bool(AppleEvent& event, const QString& eventClass, const QString& eventID)>
        handleAppleEvent;

    static inline const QString kErrorNotHandled = QStringLiteral("org.tarvex.Timer.Error.NotHandled");
    static inline const QString kErrorRefused = QStringLiteral("org.tarvex.Timer.Error.Refused");
    // Open's answer once the application has begun to quit.
    static inline const QString kErrorQuitting = QStringLiteral("org.tarvex.Timer.Error.Quitting");

public Q_SLOTS:
    // Opens each document (absolute paths or file URLs) as the system's open request does, then
    // brings the application forward (bringForward). The call is answered at once; the documents
    // open next on the event loop, so that a message one of them brings up (a damaged package)
    // comes after the reply and never holds the caller.
    // Documents handed over by any number of calls open one after another, in order: while a
    // message box is up (one of them brought it up, or anything else did) the others wait until it
    // has closed, so that boxes come one at a time, never each inside the one before. Once the
    // application ends, what has not opened yet stays closed, with a line in the system log. Once
    // it has begun to quit (see withdraw), Open answers the error kErrorQuitting.
    Q_SCRIPTABLE void Open(const QStringList& paths);

    Q_SCRIPTABLE void rapp();
    Q_SCRIPTABLE void RUNT();
    Q_SCRIPTABLE void STPT();
    Q_SCRIPTABLE void RESE();
    Q_SCRIPTABLE void SLTM(int page);
    Q_SCRIPTABLE void FLSC(bool fullScreen);
    Q_SCRIPTABLE QList<int> GSTP();
    Q_SCRIPTABLE void SSTP(int seconds);

protected:
    // The user this instance runs as.
    virtual std::uint32_t ownUserId() const;

private:
    void release();
    // Writes the documents handed over that will never open to the system log, and forgets them.
    void dropPending();
    // Whether the caller may be served: a call from this process, or a peer of the same user. A
    // refused caller has been answered with an error.
    bool callerAllowed();
    // Hands the event to the application's hook and answers the caller's errors. The reply value,
    // when the event was handled and the hook set one.
    std::optional<std::int32_t> send(const QString& eventClass, const QString& eventID,
                                     const QVariant& parameter = {});

    // Opens the documents handed over at the next pass of the event loop, unless that is asked for
    // already or they are opening.
    void scheduleOpening();
    // Opens the documents handed over, first to last, unless a message box is up (then once it has
    // closed) or the application is ending.
    void openPending();

    QDBusConnection mConnection;
    bool mRegistered = false;
    bool mOwnsName = false;
    // The documents handed over that have not opened yet, first to last.
    QStringList mPending;
    bool mOpeningScheduled = false;
    bool mOpening = false;
    // The message box the documents wait for, while they wait.
    QPointer<QWidget> mAwaitedBox;
    // The application has begun to quit (withdraw).
    bool mWithdrawn = false;
};
