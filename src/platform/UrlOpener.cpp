#include "platform/UrlOpener.h"

#include "platform/DesktopUrlOpener.h"
#include "platform/InstalledService.h"

namespace {
using Installed = InstalledService<UrlOpener, DesktopUrlOpener>;
} // namespace

UrlOpener& UrlOpener::current() {
    return Installed::get();
}

void UrlOpener::setCurrent(std::shared_ptr<UrlOpener> opener) {
    Installed::set(std::move(opener));
}

void ShowURL(const QUrl& url) {
    UrlOpener::current().openUrl(url);
}
