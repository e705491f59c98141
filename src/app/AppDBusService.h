#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <functional>

// The application's service on the D-Bus session bus: it owns the bus name of the application
// identifier, so that one instance runs per user, and answers the methods of the interface of the
// same name on the object "/org/tarvex/Timer". A second launch finds the name taken and hands its
// documents to the running instance through Open.
class AppDBusService : public QObject {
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

    // Hands the documents to the instance that owns the name; true when it took them.
    static bool handOver(const QDBusConnection& connection, const QStringList& paths);

    // What Open does with each document path; set by the application.
    std::function<void(const QString& path)> openDocument;

public Q_SLOTS:
    // Opens each document (absolute paths or file URLs) as the system's open request does.
    Q_SCRIPTABLE void Open(const QStringList& paths);

private:
    void release();

    QDBusConnection mConnection;
    bool mRegistered = false;
    bool mOwnsName = false;
};
