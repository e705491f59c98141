#include "platform/SoundOutputCheck.h"

#include "platform/GStreamerRegistry.h"
#include "platform/SystemLog.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMediaDevices>
#include <QRegularExpression>

namespace {
const QString kGStreamer = QStringLiteral("gstreamer");

// Whether the plugin of the backend is where Qt looks for it: without it Qt aborts at the first
// player.
bool backendInstalled(const QString& backend) {
    // A backend is a plain name; anything else cannot name a plugin.
    static const QRegularExpression plainName(QStringLiteral("^[a-z0-9_]+$"));
    if (!plainName.match(backend).hasMatch())
        return false;
    const QString file = QStringLiteral("/multimedia/lib%1mediaplugin.so").arg(backend);
    for (const QString& folder : QCoreApplication::libraryPaths()) {
        if (QFileInfo(folder + file).isFile())
            return true;
    }
    return false;
}

QString findProblem() {
    const QString backend = SoundOutputCheck::backend();
    if (!backendInstalled(backend))
        return QStringLiteral("the media backend \"%1\" is not installed").arg(backend);
    if (backend == kGStreamer) {
        const QStringList missing = GStreamerRegistry::missingElements(SoundOutputCheck::playerElements());
        if (!missing.isEmpty())
            return QStringLiteral("GStreamer lacks the elements %1 (packages gstreamer1.0-plugins-base and "
                                  "gstreamer1.0-plugins-good)")
                .arg(missing.join(QStringLiteral(", ")));
    }
    // Asked only once the backend's parts are known to be there: the device list is Qt's own
    // (the sound server's outputs) and loads no backend.
    if (QMediaDevices::audioOutputs().isEmpty())
        return QStringLiteral("there is no audio output device (is the sound server running?)");
    return {};
}

const QString& processAnswer() {
    static const QString problem = [] {
        QString found = findProblem();
        if (!found.isEmpty())
            SystemLog::write(QStringLiteral("No sound output: ") + found, SystemLog::Level::Error);
        return found;
    }();
    return problem;
}
} // namespace

bool SoundOutputCheck::canPlay() {
    return problem().isEmpty();
}

QString SoundOutputCheck::problem() {
    if (!QCoreApplication::instance())
        return QStringLiteral("there is no application object");
    return processAnswer();
}

QString SoundOutputCheck::backend() {
    const QString chosen = qEnvironmentVariable("QT_MEDIA_BACKEND");
    return chosen.isEmpty() ? kGStreamer : chosen;
}

const QStringList& SoundOutputCheck::playerElements() {
    static const QStringList elements = {
        // reading and decoding the file (uridecodebin builds on decodebin and typefind)
        QStringLiteral("uridecodebin"), QStringLiteral("decodebin"), QStringLiteral("typefind"),
        QStringLiteral("input-selector"), QStringLiteral("queue"),
        // the audio branch
        QStringLiteral("audioconvert"), QStringLiteral("audioresample"), QStringLiteral("volume"),
        QStringLiteral("autoaudiosink"),
        // the video branch, made for every player even when it only plays sound
        QStringLiteral("videoconvert"), QStringLiteral("videoscale"), QStringLiteral("fakesink")};
    return elements;
}
