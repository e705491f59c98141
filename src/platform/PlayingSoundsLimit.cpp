/*
 * Counts live players in admission order, oldest first, and uses QPointer so that a destroyed
 * player drops out on the next forgetEnded().
 */
#include "platform/PlayingSoundsLimit.h"

#include <algorithm>

// A limit of 0 is raised to 1, so admit always leaves room for the new player.
PlayingSoundsLimit::PlayingSoundsLimit(std::size_t limit) : mLimit(std::max<std::size_t>(limit, 1)) {}

void PlayingSoundsLimit::admit(QObject* player, const std::function<void(QObject*)>& stop) {
    forgetEnded();
    // Makes room for exactly one more player. A stop function that is empty, or an oldest player
    // already gone, is simply dropped.
    while (mPlayers.size() >= mLimit) {
        const QPointer<QObject> oldest = mPlayers.front();
        mPlayers.pop_front();
        if (oldest && stop)
            stop(oldest);
    }
    mPlayers.emplace_back(player);
}

std::size_t PlayingSoundsLimit::playing() {
    forgetEnded();
    return mPlayers.size();
}

void PlayingSoundsLimit::endAll(const std::function<void(QObject*)>& end) {
    // Taken out first: ending one player may end another (a deletion that takes its children).
    std::deque<QPointer<QObject>> players;
    players.swap(mPlayers);
    for (const QPointer<QObject>& player : players)
        if (player && end)
            end(player);
}

void PlayingSoundsLimit::forgetEnded() {
    mPlayers.erase(std::remove_if(mPlayers.begin(), mPlayers.end(),
                                  [](const QPointer<QObject>& player) { return player.isNull(); }),
                   mPlayers.end());
}
