#pragma once

#include "platform/UrlOpener.h"

#include <vector>

// An opener that opens nothing: it records every URL it is asked to open and answers `answer`.
class RecordingUrlOpener final : public UrlOpener {
public:
    bool openUrl(const QUrl& url) override;

    std::vector<QUrl> urls;
    bool answer = true;
};
