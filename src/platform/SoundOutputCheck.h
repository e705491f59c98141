#pragma once

#include <QString>
#include <QStringList>

// Whether Qt Multimedia can play sound in this process. Qt 6.4's media backends do not fail
// cleanly when a part they build on is missing: the GStreamer backend crashes while it builds a
// player without the elements of GStreamer's base and good plugins, the FFmpeg backend crashes
// without an audio device, and a backend that cannot be loaded aborts the process. So every player
// asks here before it makes a QMediaPlayer and makes none when the answer is no; its caller then
// reports that there is no sound output, and the rest of the program goes on.
class SoundOutputCheck {
public:
    // The answer of this process: found at the first call made while the application object
    // exists, then kept, with the reason written to the system log once. False without an
    // application object.
    static bool canPlay();
    // Why sound cannot be played, in English for the log; "" when it can.
    static QString problem();

    // The media backend Qt loads: the one QT_MEDIA_BACKEND names, else "gstreamer" (Qt's choice
    // on Linux).
    static QString backend();
    // The GStreamer elements that the backend's player is made of: the decoding, the conversion,
    // the volume and the automatic audio sink, and the video branch every player has.
    static const QStringList& playerElements();
};
