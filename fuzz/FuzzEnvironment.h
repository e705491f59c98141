#pragma once

#include "platform/FolderItem.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

// What every fuzz target needs before its first input: headless Qt with an application object, a
// private home folder (preferences and data go there, never to the user's), the build's bundle
// opened, and the recording services in place of dialogs, sounds, processes and the network, so
// that no input can block, make a sound or start a program.
class FuzzEnvironment {
public:
    // Once per process, before the first input.
    static void prepare(int* argc, char*** argv);
    // A folder of this process for the files the targets write.
    static QString scratchPath();
    // Writes bytes as the file name in the scratch folder.
    static FolderItemPtr scratchFile(const QString& name, const QByteArray& bytes);
    // Forgets what the last input left behind (recorded dialogs), so memory does not grow.
    static void afterInput();

    static QByteArray bytes(const std::uint8_t* data, std::size_t size) {
        return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    }
};
