#pragma once

#include <QDBusMessage>
#include <QMutex>
#include <QString>
#include <QThread>
#include <functional>
#include <map>
#include <vector>

class FakeBusResponder;

// A service of the test's own on a private bus: it owns a bus name, answers calls to the objects
// under a path with handlers per method (an empty reply by default) and records every call. It
// answers from a thread of its own, so that the code under test may block on its calls.
class FakeBusService {
public:
    // The reply to a call; the default handler answers an empty reply.
    using Handler = std::function<QDBusMessage(const QDBusMessage& call)>;

    FakeBusService(const QString& busAddress, const QString& serviceName, const QString& rootPath);
    ~FakeBusService();
    FakeBusService(const FakeBusService&) = delete;
    FakeBusService& operator=(const FakeBusService&) = delete;

    // true when the name is owned and the objects are registered.
    bool isReady() const { return mReady; }
    void setHandler(const QString& member, Handler handler);

    std::vector<QDBusMessage> calls() const;
    // Lets the event loop run until at least count calls came in, or the time is over.
    bool waitForCalls(std::size_t count, int milliseconds = 5000) const;

private:
    friend class FakeBusResponder;
    QDBusMessage answer(const QDBusMessage& call);

    QString mConnectionName;
    QString mRootPath;
    QThread mThread;
    FakeBusResponder* mResponder = nullptr;
    bool mReady = false;
    mutable QMutex mMutex;
    std::vector<QDBusMessage> mCalls;
    std::map<QString, Handler> mHandlers;
};
