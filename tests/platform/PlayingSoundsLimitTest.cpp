#include "platform/PlayingSoundsLimit.h"

#include <QObject>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Admits players one after another; records which ones had to stop, in order.
struct PlayingSoundsRun {
    explicit PlayingSoundsRun(std::size_t limit) : limit(limit) {}
    QObject* play() {
        players.push_back(std::make_unique<QObject>());
        QObject* player = players.back().get();
        limit.admit(player, [this](QObject* oldest) { stopped.push_back(oldest); });
        return player;
    }
    PlayingSoundsLimit limit;
    std::vector<std::unique_ptr<QObject>> players;
    std::vector<QObject*> stopped;
};

TEST(PlayingSoundsLimitTest, AFloodStopsTheOldestSoundsFirstAndNeverExceedsTheLimit) {
    struct Case {
        std::size_t limit;
        int plays;
        std::size_t stops;
    };
    for (const Case& c :
         {Case{8, 3, 0}, Case{8, 8, 0}, Case{8, 9, 1}, Case{8, 600, 592}, Case{1, 5, 4}, Case{0, 3, 2}}) {
        PlayingSoundsRun run(c.limit);
        for (int i = 0; i < c.plays; ++i) {
            run.play();
            EXPECT_LE(run.limit.playing(), std::max<std::size_t>(c.limit, 1));
        }
        ASSERT_EQ(run.stopped.size(), c.stops) << c.limit << " / " << c.plays;
        for (std::size_t i = 0; i < run.stopped.size(); ++i)
            EXPECT_EQ(run.stopped[i], run.players[i].get()) << "the oldest goes first";
    }
}

TEST(PlayingSoundsLimitTest, SoundsThatEndedMakeRoomWithoutStoppingAnother) {
    PlayingSoundsRun run(2);
    run.play();
    run.play();
    run.players[0].reset(); // its sound ended and its player went
    run.play();
    EXPECT_TRUE(run.stopped.empty());
    EXPECT_EQ(run.limit.playing(), 2u);
    run.players[1].reset();
    run.players[2].reset();
    EXPECT_EQ(run.limit.playing(), 0u);
}

// As the application ends, every player still counted is ended, oldest first, once; one that ended
// on its own is left alone, and so is one that went while another was ended (a child deleted with
// its parent). Nothing is counted afterwards.
TEST(PlayingSoundsLimitTest, EndingAllEndsEachPlayerStillCountedOnceOldestFirst) {
    PlayingSoundsLimit limit(8);
    std::vector<std::unique_ptr<QObject>> players;
    for (int i = 0; i < 4; ++i) {
        players.push_back(std::make_unique<QObject>());
        limit.admit(players.back().get(), {});
    }
    const std::vector<QObject*> expected = {players[0].get(), players[2].get(), players[3].get()};
    players[1].reset(); // its sound ended and its player went
    limit.admit(new QObject(players[2].get()), {});
    std::vector<QObject*> ended;
    limit.endAll([&](QObject* player) {
        ended.push_back(player);
        for (auto& owned : players)
            if (owned.get() == player)
                owned.reset();
    });
    EXPECT_EQ(ended, expected);
    EXPECT_EQ(limit.playing(), 0u);
}

} // namespace
