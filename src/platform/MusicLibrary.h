#pragma once

#include "platform/BoundedFolderWalk.h"
#include "platform/FolderItem.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <vector>

// The music player's library on this desktop: the audio files of the user's Music folder, walked
// with BoundedFolderWalk's bounds (so that a huge or looping folder tree costs no more than a
// listing of a few thousand files). Hidden entries and symbolic links are never followed or listed;
// what cannot be read is passed over quietly.
class MusicLibrary {
public:
    using Bounds = BoundedFolderWalk::Bounds;

    // The file-name extensions (lower case, without ".") of what the sound player plays here.
    static const QStringList& audioExtensions();
    // The name ends in one of those extensions, in any letter case, after a non-empty stem.
    static bool isAudioFileName(const QString& name);

    // The audio files found below folder, sorted by name (letter case ignored first, then path); none
    // for a nil or missing folder.
    static std::vector<FolderItemPtr> audioFiles(const FolderItemPtr& folder, const Bounds& bounds);
    static std::vector<FolderItemPtr> audioFiles(const FolderItemPtr& folder) {
        return audioFiles(folder, {});
    }
};
