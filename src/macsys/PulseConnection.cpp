#include "macsys/PulseConnection.h"

#include <pulse/error.h>
#include <pulse/subscribe.h>
#include <pulse/timeval.h>

namespace {
// How long the first connection may take before the output counts as missing: a local server
// answers in a few milliseconds; one that hangs must not hold the caller up for long.
constexpr auto kFirstConnectionLimit = std::chrono::milliseconds(500);
constexpr auto kChangeLimit = std::chrono::milliseconds(1000);
} // namespace

// The library's lock: callbacks run on its thread while it holds it.
class PulseConnection::Lock {
public:
    explicit Lock(pa_threaded_mainloop* loop) : mLoop(loop) { pa_threaded_mainloop_lock(mLoop); }
    ~Lock() { pa_threaded_mainloop_unlock(mLoop); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    pa_threaded_mainloop* mLoop;
};

// One change (or one wait) waiting for its answer; lives on the caller's stack while the lock is
// released.
struct PulseConnection::Call {
    PulseConnection* connection = nullptr;
    bool answered = false;
    bool timedOut = false;
    bool success = false;
};

PulseConnection::PulseConnection(std::chrono::milliseconds retryInterval) : mRetryInterval(retryInterval) {
    // Only the library's thread starts here: the connection waits for start() or the first use.
    mLoop = pa_threaded_mainloop_new();
    if (!mLoop)
        return;
    if (pa_threaded_mainloop_start(mLoop) < 0) {
        pa_threaded_mainloop_free(mLoop);
        mLoop = nullptr;
    }
}

PulseConnection::~PulseConnection() {
    close();
}

void PulseConnection::close() {
    if (!mLoop)
        return;
    {
        const Lock lock(mLoop);
        // A connection still to be begun must not begin on a connection that is closing.
        mClosing = true;
        disconnect();
    }
    // The library's thread is stopped and joined from this one: it cannot end itself.
    pa_threaded_mainloop_stop(mLoop);
    pa_threaded_mainloop_free(mLoop);
    mLoop = nullptr;
}

void PulseConnection::start() {
    if (!mLoop)
        return;
    const Lock lock(mLoop);
    if (mStarted)
        return;
    mStarted = true;
    mFirstDeadline = std::chrono::steady_clock::now() + kFirstConnectionLimit;
    scheduleConnect();
}

void PulseConnection::scheduleConnect() {
    // Connecting reads the client configuration and the cookie and opens the socket: that is done on
    // the library's thread, never on the caller's (which is the GUI thread).
    mLastTry = std::chrono::steady_clock::now();
    mState = State::Connecting;
    mKnown = false;
    mOutput.reset();
    pa_mainloop_api_once(pa_threaded_mainloop_get_api(mLoop), &connectScheduled, this);
}

void PulseConnection::connectScheduled(pa_mainloop_api*, void* self) {
    auto* const connection = static_cast<PulseConnection*>(self);
    if (connection->mClosing)
        return;
    connection->disconnect();
    connection->connect();
    pa_threaded_mainloop_signal(connection->mLoop, 0);
}

void PulseConnection::connect() {
    mConnectingThread = std::this_thread::get_id();
    mKnown = false;
    mOutput.reset();
    mDefaultSinkName.clear();
    mContext = pa_context_new(pa_threaded_mainloop_get_api(mLoop), "Tarvex Timer");
    if (!mContext) {
        mState = State::Gone;
        return;
    }
    pa_context_set_state_callback(mContext, &stateChanged, this);
    pa_context_set_subscribe_callback(mContext, &serverEvent, this);
    mState = State::Connecting;
    // Never start a server of our own: no server is a missing service.
    if (pa_context_connect(mContext, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        mState = State::Gone;
}

void PulseConnection::disconnect() {
    if (!mContext)
        return;
    pa_context_set_state_callback(mContext, nullptr, nullptr);
    pa_context_set_subscribe_callback(mContext, nullptr, nullptr);
    pa_context_disconnect(mContext);
    pa_context_unref(mContext);
    mContext = nullptr;
    mState = State::Gone;
}

PulseConnection::Snapshot PulseConnection::snapshot() {
    start();
    if (!mLoop)
        return {};
    const Lock lock(mLoop);
    awaitFirstConnection();
    if (mState == State::Gone && std::chrono::steady_clock::now() - mLastTry >= mRetryInterval)
        scheduleConnect();
    return current();
}

PulseConnection::Snapshot PulseConnection::waitFor(const std::function<bool(const Snapshot&)>& done,
                                                   std::chrono::milliseconds limit) {
    start();
    if (!mLoop)
        return {};
    const Lock lock(mLoop);
    waitLocked([&] { return done(current()); }, std::chrono::steady_clock::now() + limit);
    return current();
}

void PulseConnection::awaitFirstConnection() {
    // The first use should find the state, not an output that is still connecting; a server that
    // does not answer in time is missing until it does. Past the first deadline this returns at once.
    waitLocked([this] { return mState == State::Gone || (mState == State::Ready && mKnown); },
               mFirstDeadline);
}

std::thread::id PulseConnection::connectingThread() {
    if (!mLoop)
        return {};
    const Lock lock(mLoop);
    return mConnectingThread;
}

bool PulseConnection::waitLocked(const std::function<bool()>& done,
                                 std::chrono::steady_clock::time_point deadline) {
    if (done())
        return true;
    const auto left =
        std::chrono::duration_cast<std::chrono::microseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0)
        return false;
    Call limit;
    limit.connection = this;
    // The library's own time events take a wall-clock time (the monotonic ones need a context, which
    // the first wait may not have yet); a clock set back while waiting only lengthens this one wait.
    timeval when{};
    pa_gettimeofday(&when);
    pa_timeval_add(&when, static_cast<pa_usec_t>(left.count()));
    pa_mainloop_api* const api = pa_threaded_mainloop_get_api(mLoop);
    pa_time_event* const event = api->time_new(api, &when, &timedOut, &limit);
    bool answer = done();
    while (!answer && !limit.timedOut && event) {
        pa_threaded_mainloop_wait(mLoop);
        answer = done();
    }
    if (event)
        api->time_free(event);
    return answer;
}

PulseConnection::Answer PulseConnection::setMute(std::uint32_t index, bool muted) {
    return change(
        index,
        [&](Call& call) {
            return pa_context_set_sink_mute_by_index(mContext, index, muted ? 1 : 0, &changeAnswered, &call);
        },
        [&](Output& output) { output.muted = muted; });
}

PulseConnection::Answer PulseConnection::setVolume(std::uint32_t index, const pa_cvolume& volume) {
    return change(
        index,
        [&](Call& call) {
            return pa_context_set_sink_volume_by_index(mContext, index, &volume, &changeAnswered, &call);
        },
        [&](Output& output) { output.volume = volume; });
}

PulseConnection::Answer PulseConnection::change(std::uint32_t index,
                                                const std::function<pa_operation*(Call&)>& send,
                                                const std::function<void(Output&)>& apply) {
    if (!mLoop)
        return Answer::NoServer;
    start();
    const Lock lock(mLoop);
    awaitFirstConnection();
    if (mState != State::Ready)
        return Answer::NoServer;
    Call call;
    call.connection = this;
    const Answer answer = await(send(call), call);
    // The notification follows; what is read until then is what was set.
    if (answer == Answer::Done && mOutput && mOutput->index == index)
        apply(*mOutput);
    return answer;
}

PulseConnection::Answer PulseConnection::await(pa_operation* op, Call& call) {
    if (!op)
        return pa_context_errno(mContext) == PA_ERR_NOENTITY ? Answer::NoSuchDevice : Answer::Refused;
    waitLocked([&] { return call.answered || mState != State::Ready; },
               std::chrono::steady_clock::now() + kChangeLimit);
    // An answer that comes later must not reach the call, which is gone by then.
    if (!call.answered)
        pa_operation_cancel(op);
    pa_operation_unref(op);
    if (call.answered && call.success)
        return Answer::Done;
    if (call.answered)
        return pa_context_errno(mContext) == PA_ERR_NOENTITY ? Answer::NoSuchDevice : Answer::Refused;
    return mState == State::Ready ? Answer::NoAnswer : Answer::NoServer;
}

void PulseConnection::requestServerInfo() {
    if (pa_operation* const op = pa_context_get_server_info(mContext, &serverInfo, this))
        pa_operation_unref(op);
}

void PulseConnection::stateChanged(pa_context* context, void* self) {
    auto* const connection = static_cast<PulseConnection*>(self);
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY: {
        connection->mState = State::Ready;
        const auto mask =
            static_cast<pa_subscription_mask_t>(PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SERVER);
        if (pa_operation* const op = pa_context_subscribe(context, mask, nullptr, nullptr))
            pa_operation_unref(op);
        connection->requestServerInfo();
        break;
    }
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        connection->mState = State::Gone;
        connection->mKnown = false;
        connection->mOutput.reset();
        break;
    default:
        break;
    }
    pa_threaded_mainloop_signal(connection->mLoop, 0);
}

void PulseConnection::serverEvent(pa_context*, pa_subscription_event_type_t, std::uint32_t, void* self) {
    // Any change of a sink or of the server's defaults may change what the default output is or
    // how it stands: ask again. Changes come seldom, and the answer is small.
    static_cast<PulseConnection*>(self)->requestServerInfo();
}

void PulseConnection::serverInfo(pa_context* context, const pa_server_info* info, void* self) {
    auto* const connection = static_cast<PulseConnection*>(self);
    const char* const name = info ? info->default_sink_name : nullptr;
    if (!name || !*name) {
        connection->mDefaultSinkName.clear();
        connection->mOutput.reset();
        connection->mKnown = true;
        pa_threaded_mainloop_signal(connection->mLoop, 0);
        return;
    }
    connection->mDefaultSinkName = QByteArray(name);
    if (pa_operation* const op = pa_context_get_sink_info_by_name(context, name, &sinkInfo, self))
        pa_operation_unref(op);
}

void PulseConnection::sinkInfo(pa_context*, const pa_sink_info* info, int last, void* self) {
    auto* const connection = static_cast<PulseConnection*>(self);
    if (last < 0) {
        // The default output named a moment ago is gone.
        connection->mOutput.reset();
        connection->mKnown = true;
    } else if (info && info->name && connection->mDefaultSinkName == info->name) {
        Output output;
        output.index = info->index;
        output.muted = info->mute != 0;
        output.volume = info->volume;
        output.channels = info->channel_map;
        connection->mOutput = output;
        connection->mKnown = true;
    }
    pa_threaded_mainloop_signal(connection->mLoop, 0);
}

void PulseConnection::changeAnswered(pa_context*, int success, void* call) {
    auto* const waiting = static_cast<Call*>(call);
    waiting->answered = true;
    waiting->success = success != 0;
    pa_threaded_mainloop_signal(waiting->connection->mLoop, 0);
}

void PulseConnection::timedOut(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* call) {
    auto* const waiting = static_cast<Call*>(call);
    waiting->timedOut = true;
    pa_threaded_mainloop_signal(waiting->connection->mLoop, 0);
}
