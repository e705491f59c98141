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

// A connection to the PulseAudio sound server (PipeWire's PulseAudio server answers the same) on
// the client library's own thread. That thread keeps a copy of the default output's state, current
// from the server's change notifications, so that reading it never waits for the server. Only the
// first connection is waited for, and only briefly; a lost connection is made again, without
// waiting, when the state is next read and a few seconds have passed since the last try.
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

    PulseConnection();
    ~PulseConnection();
    PulseConnection(const PulseConnection&) = delete;
    PulseConnection& operator=(const PulseConnection&) = delete;

    Snapshot snapshot();
    // Each sends the change and waits at most a second for the server's answer.
    Answer setMute(std::uint32_t index, bool muted);
    Answer setVolume(std::uint32_t index, const pa_cvolume& volume);

private:
    struct Call;
    class Lock;

    void connect();
    void disconnect();
    void requestServerInfo();
    // Sends a change of the output index (send makes the request for call) and waits for its answer;
    // once the server has done it, apply brings the copy of the output up to date.
    Answer change(std::uint32_t index, const std::function<pa_operation*(Call&)>& send,
                  const std::function<void(Output&)>& apply);
    // Waits (with the lock held) for op's answer in call, at most the change's time limit.
    Answer await(pa_operation* op, Call& call);

    static void stateChanged(pa_context* context, void* self);
    static void serverEvent(pa_context* context, pa_subscription_event_type_t type, std::uint32_t index,
                            void* self);
    static void serverInfo(pa_context* context, const pa_server_info* info, void* self);
    static void sinkInfo(pa_context* context, const pa_sink_info* info, int last, void* self);
    static void changeAnswered(pa_context* context, int success, void* call);
    static void changeTimedOut(pa_mainloop_api* api, pa_time_event* event, const struct timeval* when,
                               void* call);

    pa_threaded_mainloop* mLoop = nullptr;
    pa_context* mContext = nullptr;
    State mState = State::Gone;
    bool mKnown = false;
    QByteArray mDefaultSinkName;
    std::optional<Output> mOutput;
    std::chrono::steady_clock::time_point mLastTry;
};
