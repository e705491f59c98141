/*
 * Answers D-Bus calls on a private bus from a worker thread of its own. The constructor moves the
 * responder onto that thread, connects under a connection name unique to this object and claims
 * the service name. It then registers the responder for the whole subtree from that thread, and
 * mReady turns true only if all of this succeeds. Each incoming call goes through answer, which
 * records it and looks up its handler under the mutex.
 */
#include "macsys/FakeBusService.h"

#include "platform/EventLoop.h"

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QUuid>

class FakeBusResponder final : public QDBusVirtualObject {
public:
    explicit FakeBusResponder(FakeBusService& service) : mService(service) {}

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const QDBusMessage reply = mService.answer(message);
        // Returning true tells the bus the message was handled, even when the caller asked for no
        // reply.
        if (message.isReplyRequired())
            connection.send(reply);
        return true;
    }

private:
    FakeBusService& mService;
};

FakeBusService::FakeBusService(const QString& busAddress, const QString& serviceName, const QString& rootPath)
    : mConnectionName(QStringLiteral("fake-") + QUuid::createUuid().toString(QUuid::WithoutBraces)),
      mRootPath(rootPath) {
    mResponder = new FakeBusResponder(*this);
    mResponder->moveToThread(&mThread);
    mThread.start();
    QDBusConnection bus = QDBusConnection::connectToBus(busAddress, mConnectionName);
    // On failure mReady stays false, but the thread runs and the destructor still cleans up.
    if (!bus.isConnected() || !bus.registerService(serviceName))
        return;
    // Registered from the responder's own thread, where the bus keeps its helpers for it.
    QMetaObject::invokeMethod(
        mResponder,
        [&] { mReady = bus.registerVirtualObject(rootPath, mResponder, QDBusConnection::SubPath); },
        Qt::BlockingQueuedConnection);
}

FakeBusService::~FakeBusService() {
    // Unregistering happens on the responder's thread, before disconnecting and stopping it.
    QMetaObject::invokeMethod(
        mResponder,
        [this] {
            QDBusConnection(mConnectionName).unregisterObject(mRootPath, QDBusConnection::UnregisterTree);
        },
        Qt::BlockingQueuedConnection);
    QDBusConnection::disconnectFromBus(mConnectionName);
    mThread.quit();
    mThread.wait();
    // Deleted only after its thread has stopped.
    delete mResponder;
}

void FakeBusService::setHandler(const QString& member, Handler handler) {
    const QMutexLocker lock(&mMutex);
    mHandlers[member] = std::move(handler);
}

std::vector<QDBusMessage> FakeBusService::calls() const {
    const QMutexLocker lock(&mMutex);
    return mCalls;
}

bool FakeBusService::waitForCalls(std::size_t count, int milliseconds) const {
    QElapsedTimer timer;
    timer.start();
    while (calls().size() < count) {
        if (timer.elapsed() > milliseconds)
            return false;
        DoEvents(10);
    }
    return true;
}

QDBusMessage FakeBusService::answer(const QDBusMessage& call) {
    // The handler is copied out so it runs outside the lock; a handler that calls setHandler then
    // does not deadlock.
    Handler handler;
    {
        const QMutexLocker lock(&mMutex);
        mCalls.push_back(call);
        const auto found = mHandlers.find(call.member());
        if (found != mHandlers.end())
            handler = found->second;
    }
    return handler ? handler(call) : call.createReply();
}
