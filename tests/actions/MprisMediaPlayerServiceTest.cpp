/*
 * Tests MprisMediaPlayerService against FakeMprisPlayer objects on one private bus, which is
 * started once per suite and shared by every test, while each test gets a fresh service addressed
 * to it. Tests start fake players under chosen bus names and then check which name runningPlayer
 * picks. They also check which method calls a player records from send, openUri and setVolume, and
 * that refused calls or absent targets return false. A last test checks that watchPlayers wakes
 * only for player names, and a separate suite with no fixture checks an unreachable bus address.
 */
#include "actions/MprisMediaPlayerService.h"
#include "actions/FakeMprisPlayer.h"
#include "macsys/PrivateBus.h"

#include <QEventLoop>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Command = MediaPlayerService::Command;

class MprisMediaPlayerServiceTest : public ::testing::Test {
protected:
    // The bus is static, so one daemon serves every test of the suite; each SetUp reads its
    // address, and TearDownTestSuite releases it after the last test.
    static void SetUpTestSuite() { bus = std::make_unique<PrivateBus>(); }
    static void TearDownTestSuite() { bus.reset(); }
    void SetUp() override {
        // An empty address means the daemon did not start, so every test is skipped instead of
        // failing on bus calls.
        if (bus->address().isEmpty())
            GTEST_SKIP() << "dbus-daemon could not be started";
        service = std::make_unique<MprisMediaPlayerService>(bus->address());
    }
    // The player is returned even when it is not ready, so the test goes on and the failed EXPECT
    // names the cause.
    std::unique_ptr<FakeMprisPlayer> startPlayer(const QString& busName, const QString& desktopEntry = {}) {
        auto player = std::make_unique<FakeMprisPlayer>(bus->address(), busName, desktopEntry);
        EXPECT_TRUE(player->isReady());
        return player;
    }

    static std::unique_ptr<PrivateBus> bus;
    std::unique_ptr<MprisMediaPlayerService> service;
};

std::unique_ptr<PrivateBus> MprisMediaPlayerServiceTest::bus;

TEST_F(MprisMediaPlayerServiceTest, NoPlayerOnTheBusMeansNoneRuns) {
    EXPECT_EQ(service->runningPlayer({}), QString());
    EXPECT_EQ(service->runningPlayer("vlc"), QString());
    // Other names on the bus are no players.
    auto other = startPlayer("org.example.NotAPlayer");
    EXPECT_EQ(service->runningPlayer({}), QString());
}

TEST_F(MprisMediaPlayerServiceTest, ChoosesThePlayerTheLocatedApplicationNames) {
    auto vlc = startPlayer("org.mpris.MediaPlayer2.vlc.instance4711", "vlc");
    auto rhythmbox = startPlayer("org.mpris.MediaPlayer2.rhythmbox", "org.gnome.Rhythmbox3");
    auto spotify = startPlayer("org.mpris.MediaPlayer2.spotify");

    struct Case {
        const char* player;
        const char* expected;
    };
    const Case cases[] = {
        {"", "org.mpris.MediaPlayer2.rhythmbox"}, // any: the first by name
        {"rhythmbox", "org.mpris.MediaPlayer2.rhythmbox"},
        {"VLC", "org.mpris.MediaPlayer2.vlc.instance4711"},           // instance suffix, letter case ignored
        {"org.gnome.Rhythmbox3", "org.mpris.MediaPlayer2.rhythmbox"}, // by its desktop entry
        {"spotify", "org.mpris.MediaPlayer2.spotify"},
        {"vl", ""}, // a part of an id is not the id
        {"audacious", ""},
    };
    // Streaming c.player tags each failure with its query, since all cases share one expectation.
    for (const Case& c : cases)
        EXPECT_EQ(service->runningPlayer(c.player), QString::fromUtf8(c.expected)) << c.player;
}

TEST_F(MprisMediaPlayerServiceTest, CommandsReachTheirInterfaces) {
    auto player = startPlayer("org.mpris.MediaPlayer2.vlc");
    const QString busName = "org.mpris.MediaPlayer2.vlc";
    // calls() is compared in this order below; Raise and Quit go to the root MPRIS interface, the
    // other commands to its Player interface.
    for (const Command command : {Command::Play, Command::Pause, Command::Stop, Command::Next,
                                  Command::Previous, Command::Raise, Command::Quit})
        EXPECT_TRUE(service->send(busName, command));
    EXPECT_EQ(player->calls(),
              QStringList({"org.mpris.MediaPlayer2.Player.Play", "org.mpris.MediaPlayer2.Player.Pause",
                           "org.mpris.MediaPlayer2.Player.Stop", "org.mpris.MediaPlayer2.Player.Next",
                           "org.mpris.MediaPlayer2.Player.Previous", "org.mpris.MediaPlayer2.Raise",
                           "org.mpris.MediaPlayer2.Quit"}));
}

TEST_F(MprisMediaPlayerServiceTest, OpensFilesAndSetsTheVolume) {
    auto player = startPlayer("org.mpris.MediaPlayer2.vlc");
    const QString busName = "org.mpris.MediaPlayer2.vlc";
    // The expected OpenUri argument shows the space percent-encoded while the apostrophe stays as
    // it is.
    EXPECT_TRUE(service->openUri(busName, QUrl::fromLocalFile("/music/my song's.mp3")));
    EXPECT_TRUE(service->setVolume(busName, 0.75));
    EXPECT_EQ(player->calls(),
              QStringList({"org.mpris.MediaPlayer2.Player.OpenUri file:///music/my%20song's.mp3",
                           "org.freedesktop.DBus.Properties.Set org.mpris.MediaPlayer2.Player Volume 0.75"}));
    EXPECT_DOUBLE_EQ(player->volume(), 0.75);
}

TEST_F(MprisMediaPlayerServiceTest, ARefusedOrUnaddressedCallIsAFailure) {
    auto player = startPlayer("org.mpris.MediaPlayer2.vlc");
    player->setFailing(true);
    const QString busName = "org.mpris.MediaPlayer2.vlc";
    EXPECT_FALSE(service->send(busName, Command::Play));
    EXPECT_FALSE(service->openUri(busName, QUrl::fromLocalFile("/a.mp3")));
    EXPECT_FALSE(service->setVolume(busName, 0.5));
    // Without a player nothing is sent at all.
    player->setFailing(false);
    EXPECT_FALSE(service->send({}, Command::Stop));
    EXPECT_FALSE(service->send("org.mpris.MediaPlayer2.gone", Command::Stop));
    // Three: the refused calls were still recorded by the player, while the two sends with no live
    // target reached nothing.
    EXPECT_EQ(player->calls().size(), 3);
}

// A wait for a player sleeps until the bus says that a player came or went; other names do not
// wake it.
TEST_F(MprisMediaPlayerServiceTest, TheWatchWakesWhenAPlayerComesOrGoes) {
    QStringList seen;
    QEventLoop loop;
    // Each wake records the player running at that moment and ends the current exec, so each exec
    // below waits for exactly one wake.
    const auto watch = service->watchPlayers([&] {
        seen << service->runningPlayer({});
        loop.quit();
    });
    ASSERT_NE(watch, nullptr);
    // A bound for a signal that never comes, so that the test fails instead of waiting for ever.
    QTimer bound;
    QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
    bound.start(10000);
    // The non-player name starts first; if it woke the watch, seen would hold an extra entry and
    // the final comparison would fail.
    auto other = startPlayer("org.example.NotAPlayer");
    auto player = startPlayer("org.mpris.MediaPlayer2.vlc.instance42");
    // Returns once the vlc player appears on the bus, or when the bound runs out.
    loop.exec();
    player.reset();
    // Removing the player wakes the watch again, and runningPlayer then finds no player, giving
    // the empty entry.
    loop.exec();
    // Dropped after the last exec, so a wake for it could not be counted.
    other.reset();
    EXPECT_EQ(seen, QStringList({"org.mpris.MediaPlayer2.vlc.instance42", ""}));
}

TEST(MprisMediaPlayerServiceWithoutBus, AnUnreachableBusMeansNoPlayer) {
    // The path does not exist, so every call must cope with a bus it cannot reach.
    MprisMediaPlayerService service("unix:path=/nonexistent/tarvex-no-bus");
    EXPECT_EQ(service.runningPlayer({}), QString());
    EXPECT_FALSE(service.send("org.mpris.MediaPlayer2.vlc", Command::Play));
    EXPECT_EQ(service.watchPlayers([] {}), nullptr);
}

} // namespace
