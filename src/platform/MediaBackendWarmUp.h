#pragma once

#include <functional>

// Starts Qt Multimedia's backend ahead of the first sound, so that neither the first sound of a run
// nor the first sound row clicked waits for it on the application's thread. GStreamer, which in a
// new account first builds its registry of plugins (up to a second), starts on a thread of Qt's
// global pool, where the plugins of the player's elements are loaded too; then, back on the
// application's thread at the next turns of its event loop, SoundOutputCheck is asked and Qt's
// media backend is loaded through a player without a source, which makes no sound. Nothing is made
// where the check says no (the first sound then reports that there is no sound output, as before);
// while there is no audio output at all the check is left to the first sound, so that a sound
// server that starts after the program is still found then.
class MediaBackendWarmUp {
public:
    // Once per process, with the application object; later calls do nothing.
    static void start();
    // Ends the warm-up wherever it is, on the application's thread, before the application object
    // goes: waits for the part on the pool's thread, deletes the player if there is one, and leaves
    // the steps still to come nothing to do; from then on the warm-up makes nothing.
    static void end();
    // Whether a start has run to its end (so far: all of it that this machine allows).
    static bool finished();

    // Tests: forgets the start there was (once its part on the pool's thread has ended), so that the
    // next start runs again, with poolWork, if given, done on the pool's thread as the last step of
    // its part there.
    static void resetForTesting(std::function<void()> poolWork = {});
};
