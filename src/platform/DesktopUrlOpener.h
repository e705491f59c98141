#pragma once

#include "platform/UrlOpener.h"

// The desktop's own handler for the URL (QDesktopServices, xdg-open on Linux).
class DesktopUrlOpener final : public UrlOpener {
public:
    bool openUrl(const QUrl& url) override;
};
