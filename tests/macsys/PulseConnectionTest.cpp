#include "macsys/PulseConnection.h"

#include "macsys/OnPrivatePulseServer.h"

#include <gtest/gtest.h>
#include <thread>
#include <utility>

using namespace std::chrono_literals;

namespace {
using State = PulseConnection::State;
using Answer = PulseConnection::Answer;

bool readyWithOutput(const PulseConnection::Snapshot& state) {
    return state.state == State::Ready && state.known && state.output;
}

bool gone(const PulseConnection::Snapshot& state) {
    return state.state == State::Gone;
}

class PulseConnectionTest : public OnPrivatePulseServer {};

// A volume of three channels, which a two-channel output does not take.
pa_cvolume threeChannels() {
    pa_cvolume volume{};
    pa_cvolume_set(&volume, 3, PA_VOLUME_NORM);
    return volume;
}
} // namespace

// The connection is made on the library's thread, whether it was begun at start or by the first
// reading; either way the first reading finds the output, not a connection still being made.
TEST_F(PulseConnectionTest, TheFirstReadingFindsTheOutputConnectedOnTheLibrarysThread) {
    for (const bool begunAtStart : {true, false}) {
        PulseConnection connection;
        if (begunAtStart)
            connection.start();
        EXPECT_TRUE(readyWithOutput(connection.snapshot())) << begunAtStart;
        EXPECT_NE(connection.connectingThread(), std::thread::id()) << begunAtStart;
        EXPECT_NE(connection.connectingThread(), std::this_thread::get_id()) << begunAtStart;
    }
}

TEST_F(PulseConnectionTest, TheServersAnswersToChanges) {
    PulseConnection connection;
    const PulseConnection::Snapshot state = connection.waitFor(readyWithOutput, kServerLimit);
    ASSERT_TRUE(readyWithOutput(state));
    const PulseConnection::Output output = *state.output;
    pa_cvolume half{};
    pa_cvolume_set(&half, output.channels.channels, PA_VOLUME_NORM / 2);
    struct Case {
        const char* name;
        std::function<Answer()> change;
        Answer answer;
    };
    const Case cases[] = {
        {"mute the output", [&] { return connection.setMute(output.index, true); }, Answer::Done},
        {"set its volume", [&] { return connection.setVolume(output.index, half); }, Answer::Done},
        {"mute an output that is not there", [&] { return connection.setMute(output.index + 40, true); },
         Answer::NoSuchDevice},
        {"set the volume of an output that is not there",
         [&] { return connection.setVolume(output.index + 40, half); }, Answer::NoSuchDevice},
        {"set a volume the output can't take",
         [&] { return connection.setVolume(output.index, threeChannels()); }, Answer::Refused},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.change(), c.answer) << c.name;
    // What was done is read at once, before the server's notification.
    EXPECT_TRUE(connection.snapshot().output->muted);
    EXPECT_EQ(pa_cvolume_max(&connection.snapshot().output->volume), PA_VOLUME_NORM / 2);
    EXPECT_EQ(pactl({"get-sink-mute", "@DEFAULT_SINK@"}).trimmed(), "Mute: yes");
}

TEST_F(PulseConnectionTest, AServerThatHangsLeavesAChangeUnansweredAndReadingGoesOn) {
    PulseConnection connection;
    const PulseConnection::Snapshot state = connection.waitFor(readyWithOutput, kServerLimit);
    ASSERT_TRUE(readyWithOutput(state));
    ASSERT_TRUE(server.freeze());
    EXPECT_EQ(connection.setMute(state.output->index, true), Answer::NoAnswer);
    // Reading never asks the server.
    const PulseConnection::Snapshot meanwhile = connection.snapshot();
    EXPECT_EQ(meanwhile.state, State::Ready);
    ASSERT_TRUE(meanwhile.output);
    EXPECT_FALSE(meanwhile.output->muted) << "a change not answered is not taken as done";
    server.thaw();
    // The answer that comes late changes nothing for the change that gave up on it.
    EXPECT_EQ(connection.setMute(state.output->index, false), Answer::Done);
}

TEST_F(PulseConnectionTest, AServerThatGoesAwayAndComesBackIsConnectedAgain) {
    PulseConnection connection(0ms);
    const PulseConnection::Snapshot before = connection.waitFor(readyWithOutput, kServerLimit);
    ASSERT_TRUE(readyWithOutput(before));

    server.end();
    const PulseConnection::Snapshot away = connection.waitFor(gone, kServerLimit);
    EXPECT_EQ(away.state, State::Gone);
    EXPECT_FALSE(away.output) << "nothing is kept of an output whose server went away";
    EXPECT_EQ(connection.setMute(before.output->index, true), Answer::NoServer);
    // A reading tries again; with no server that fails at once.
    connection.snapshot();
    EXPECT_TRUE(gone(connection.waitFor(gone, kServerLimit)));

    ASSERT_TRUE(server.start()) << server.problem().toStdString();
    connection.snapshot();
    const PulseConnection::Snapshot back = connection.waitFor(readyWithOutput, kServerLimit);
    ASSERT_TRUE(readyWithOutput(back));
    EXPECT_EQ(connection.setMute(back.output->index, true), Answer::Done);
    EXPECT_EQ(pactl({"get-sink-mute", "@DEFAULT_SINK@"}).trimmed(), "Mute: yes");
}

// The application ends the connection before its Qt application object goes, wherever the
// connection stands: made, begun a moment ago, or never begun. The server then has no client of it
// any more, and nothing connects again, not even a reading once the retry interval has passed.
TEST_F(PulseConnectionTest, ClosingEndsTheConnectionWhereverItStandsAndNothingConnectsAgain) {
    const auto ourClients = [this] {
        return pactl({"list", "clients"}).count(QStringLiteral("application.name = \"Tarvex Timer\""));
    };
    enum class Stage { Made, Begun, NeverBegun };
    for (const auto& [name, stage] : {std::pair{"made", Stage::Made}, std::pair{"begun", Stage::Begun},
                                      std::pair{"never begun", Stage::NeverBegun}}) {
        SCOPED_TRACE(name);
        PulseConnection connection(0ms);
        if (stage == Stage::Made) {
            ASSERT_TRUE(readyWithOutput(connection.waitFor(readyWithOutput, kServerLimit)));
            ASSERT_EQ(ourClients(), 1);
        } else if (stage == Stage::Begun) {
            connection.start();
        }
        connection.close();
        EXPECT_EQ(connection.snapshot().state, State::Gone);
        EXPECT_EQ(connection.waitFor(readyWithOutput, 1000ms).state, State::Gone);
        EXPECT_EQ(connection.setMute(0, true), Answer::NoServer);
        connection.close(); // a second close finds nothing left to end
        const auto deadline = std::chrono::steady_clock::now() + kServerLimit;
        while (ourClients() != 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        EXPECT_EQ(ourClients(), 0);
    }
}

// A sound server that takes the connection and never answers.
class PulseConnectionWithoutAnswer : public WithPulseServerAddress {
protected:
    void SetUp() override {
        WithPulseServerAddress::SetUp();
        ASSERT_TRUE(socket.listening());
        useAddress(socket.address());
    }

    SilentSocket socket;
};

// The connection is begun by start(), before any use, and not on the caller's thread: the caller
// here waits on the socket while the library connects to it.
TEST_F(PulseConnectionWithoutAnswer, StartBeginsTheConnectionBeforeTheFirstUse) {
    PulseConnection connection;
    connection.start();
    EXPECT_TRUE(socket.waitForClient(kServerLimit));
    EXPECT_NE(connection.connectingThread(), std::this_thread::get_id());
    // The reading waits only for what is left of the first connection's time, then the server
    // counts as missing until it answers.
    EXPECT_EQ(connection.snapshot().state, State::Connecting);
    EXPECT_EQ(connection.setMute(0, true), Answer::NoServer);
}

// A connection still being made with a server that never answers ends when it is closed: it is no
// longer being made, and nothing waits for the server any more.
TEST_F(PulseConnectionWithoutAnswer, ClosingWhileTheServerHasNotAnsweredEndsAtOnce) {
    PulseConnection connection;
    connection.start();
    ASSERT_TRUE(socket.waitForClient(kServerLimit));
    connection.close();
    EXPECT_EQ(connection.snapshot().state, State::Gone) << "no longer connecting";
    EXPECT_EQ(connection.setMute(0, true), Answer::NoServer);
}
