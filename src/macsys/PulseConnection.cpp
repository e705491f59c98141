#include "macsys/PulseConnection.h"

#include <pulse/error.h>
#include <pulse/rtclock.h>
#include <pulse/subscribe.h>
#include <pulse/timeval.h>

#include <cstring>

namespace {
// How long the first connection may take before the output counts as missing: a local server
// answers in a few milliseconds; one that hangs must not hold the caller up for long.
constexpr pa_usec_t kFirstConnectionLimit = 500 * PA_USEC_PER_MSEC;
constexpr pa_usec_t kChangeLimit = 1000 * PA_USEC_PER_MSEC;
constexpr auto kRetryInterval = std::chrono::seconds(5);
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

// One change waiting for its answer; lives on the caller's stack while the lock is released.
struct PulseConnection::Call {
    PulseConnection* connection = nullptr;
    bool answered = false;
    bool timedOut = false;
    bool success = false;
};

PulseConnection::PulseConnection() {
    mLoop = pa_threaded_mainloop_new();
    if (!mLoop)
        return;
    if (pa_threaded_mainloop_start(mLoop) < 0) {
        pa_threaded_mainloop_free(mLoop);
        mLoop = nullptr;
        return;
    }
    const Lock lock(mLoop);
    connect();
    if (mState != State::Connecting)
        return;
    // The first reading should find the state, not an output that is still connecting; a server
    // that does not answer in time is missing until it does.
    Call deadline;
    deadline.connection = this;
    pa_time_event* const limit =
        pa_context_rttime_new(mContext, pa_rtclock_now() + kFirstConnectionLimit, &changeTimedOut, &deadline);
    while (!deadline.timedOut && (mState == State::Connecting || (mState == State::Ready && !mKnown)))
        pa_threaded_mainloop_wait(mLoop);
    if (limit)
        pa_threaded_mainloop_get_api(mLoop)->time_free(limit);
}

PulseConnection::~PulseConnection() {
    if (!mLoop)
        return;
    {
        const Lock lock(mLoop);
        disconnect();
    }
    pa_threaded_mainloop_stop(mLoop);
    pa_threaded_mainloop_free(mLoop);
}

void PulseConnection::connect() {
    mLastTry = std::chrono::steady_clock::now();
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
    if (!mLoop)
        return {};
    const Lock lock(mLoop);
    if (mState == State::Gone && std::chrono::steady_clock::now() - mLastTry >= kRetryInterval) {
        disconnect();
        connect();
    }
    return {mState, mKnown, mOutput};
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
    const Lock lock(mLoop);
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
    pa_time_event* const limit =
        pa_context_rttime_new(mContext, pa_rtclock_now() + kChangeLimit, &changeTimedOut, &call);
    while (!call.answered && !call.timedOut && mState == State::Ready)
        pa_threaded_mainloop_wait(mLoop);
    if (limit)
        pa_threaded_mainloop_get_api(mLoop)->time_free(limit);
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

void PulseConnection::changeTimedOut(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* call) {
    auto* const waiting = static_cast<Call*>(call);
    waiting->timedOut = true;
    pa_threaded_mainloop_signal(waiting->connection->mLoop, 0);
}
