#pragma once

#include "platform/FolderItem.h"
#include "platform/Object.h"

#include <memory>

// A sound file opened for playing. Opening checks that the file exists, is readable and holds
// audio; playing is done by the sound output of the system services.
class Sound : public Object {
public:
    explicit Sound(FolderItemPtr file) : mFile(std::move(file)) {}

    // nil when the file is missing, unreadable or not an audio file.
    static std::shared_ptr<Sound> open(const FolderItemPtr& file);

    const FolderItemPtr& file() const { return mFile; }

private:
    FolderItemPtr mFile;
};

using SoundPtr = std::shared_ptr<Sound>;
