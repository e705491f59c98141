#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// What a machine without the media backend's parts looks like to this process: GStreamer gets
// empty plugin folders and a registry of its own, and the sound server's address leads nowhere.
// Set before the process's one SoundOutputCheck.
struct NoSoundParts {
    static void hide() {
        static QTemporaryDir hidden;
        ASSERT_TRUE(hidden.isValid());
        ASSERT_TRUE(QDir(hidden.path()).mkpath(QStringLiteral("no-plugins")));
        const QByteArray empty = QFile::encodeName(hidden.filePath(QStringLiteral("no-plugins")));
        for (const char* name : {"GST_PLUGIN_SYSTEM_PATH_1_0", "GST_PLUGIN_SYSTEM_PATH",
                                 "GST_PLUGIN_PATH_1_0", "GST_PLUGIN_PATH"})
            qputenv(name, empty);
        qputenv("GST_REGISTRY_1_0", QFile::encodeName(hidden.filePath(QStringLiteral("registry.bin"))));
        qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(hidden.filePath(QStringLiteral("no-server"))));
    }
};
