#pragma once

#include <QObject>
#include <QPointer>
#include <cstddef>
#include <deque>
#include <functional>

// Keeps the number of sounds that play at once within a limit: each new player is admitted, and
// when the limit is reached the oldest still playing is stopped first. Overlapping alerts stay
// audible as long as there are few; a flood (a chime on every tick, a loop of alerts) never piles
// up players, threads and memory. A player that has ended (been destroyed) no longer counts.
class PlayingSoundsLimit {
public:
    explicit PlayingSoundsLimit(std::size_t limit);

    // Counts player from now on; stop is called, oldest first, for each player that must give way.
    void admit(QObject* player, const std::function<void(QObject*)>& stop);
    // The players counted now.
    std::size_t playing();
    // Calls end for every player still counted, oldest first, and counts none from then on.
    void endAll(const std::function<void(QObject*)>& end);

private:
    void forgetEnded();

    std::size_t mLimit;
    std::deque<QPointer<QObject>> mPlayers;
};
