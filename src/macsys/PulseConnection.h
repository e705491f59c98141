#pragma once

#include <pulse/channelmap.h>
#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/thread-mainloop.h>
#include <pulse/volume.h>

#include <QByteArray>
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <thread>

// A connection to the PulseAudio sound server (PipeWire's PulseAudio server answers the same) on
// the client library's own thread. That thread makes the connection and keeps a copy of the default
// output's state, current from the server's change notifications, so that reading it never waits for
// the server. Only the first connection is waited for, briefly, and only for what is left of its time
// since start(); a lost connection is made again, without waiting, when the state is next read and
// the retry interval has passed since the last try.
class PulseConnection {
public:
    enum class State { Connecting, Ready, Gone };
    // The default output (sink) as the server last told it.
    struct Output {
        std::uint32_t index = 0;
        bool muted = false;
        pa_cvolume volume{};
        pa_channel_map channels{};
    };
    struct Snapshot {
        State state = State::Gone;
        // Ready: whether the server has told its default output (or that it has none) yet.
        bool known = false;
        std::optional<Output> output;
    };
    // What became of a change sent to the server.
    enum class Answer { Done, NoSuchDevice, Refused, NoAnswer, NoServer };

    static constexpr std::chrono::milliseconds kRetryInterval{5000};

    explicit PulseConnection(std::chrono::milliseconds retryInterval = kRetryInterval);
    ~PulseConnection();
    PulseConnection(const PulseConnection&) = delete;
    PulseConnection& operator=(const PulseConnection&) = delete;

    // Begins the first connection on the library's thread and returns at once; the first snapshot()
    // does it when nobody did.
    void start();
    // Ends the connection and the library's thread, from the caller's thread, also while the first
    // connection is still being made; from then on there is no server and nothing connects again.
    void close();
    Snapshot snapshot();
    // Waits until the state satisfies done or limit has passed, and gives the state it found then.
    Snapshot waitFor(const std::function<bool(const Snapshot&)>& done, std::chrono::milliseconds limit);
    // The thread that made the latest connection: the library's own, never a caller's.
    std::thread::id connectingThread();
    // Each sends the change and waits at most a second for the server's answer.
    Answer setMute(std::uint32_t index, bool muted);
    Answer setVolume(std::uint32_t index, const pa_cvolume& volume);

private:
    struct Call;
    class Lock;

    // With the lock held: the connection is begun on the library's thread.
    void scheduleConnect();
    static void connectScheduled(pa_mainloop_api* api, void* self);
    void connect();
    void disconnect();
    Snapshot current() const { return {mState, mKnown, mOutput}; }
    // With the lock held: waits for the first connection, at most until its deadline.
    void awaitFirstConnection();
    // With the lock held: waits until done() holds or deadline has passed; done()'s last answer.
    bool waitLocked(const std::function<bool()>& done, std::chrono::steady_clock::time_point deadline);
    void requestServerInfo();
    // Sends a change of the output index (send makes the request for call) and waits for its answer;
    // once the server has done it, apply brings the copy of the output up to date.
    Answer change(std::uint32_t index, const std::function<pa_operation*(Call&)>& send,
                  const std::function<void(Output&)>& apply);
    // Waits (with the lock held) for op's answer in call, at most the change's time limit.
    Answer await(pa_operation* op, Call& call);
    static void timedOut(pa_mainloop_api* api, pa_time_event* event, const struct timeval* when, void* call);

    static void stateChanged(pa_context* context, void* self);
    static void serverEvent(pa_context* context, pa_subscription_event_type_t type, std::uint32_t index,
                            void* self);
    static void serverInfo(pa_context* context, const pa_server_info* info, void* self);
    static void sinkInfo(pa_context* context, const pa_sink_info* info, int last, void* self);
    static void changeAnswered(pa_context* context, int success, void* call);

    const std::chrono::milliseconds mRetryInterval;
    pa_threaded_mainloop* mLoop = nullptr;
    pa_context* mContext = nullptr;
    bool mStarted = false;
    bool mClosing = false;
    // Until then the first connection is waited for.
    std::chrono::steady_clock::time_point mFirstDeadline;
    std::thread::id mConnectingThread;
    State mState = State::Gone;
    bool mKnown = false;
    QByteArray mDefaultSinkName;
    std::optional<Output> mOutput;
    std::chrono::steady_clock::time_point mLastTry;
};
