#include "platform/UrlOpener.h"

#include "platform/DesktopUrlOpener.h"
#include "platform/InstalledService.h"

UrlOpener& UrlOpener::current() {
    return InstalledService<UrlOpener, DesktopUrlOpener>::get();
}

void UrlOpener::setCurrent(std::shared_ptr<UrlOpener> opener) {
    InstalledService<UrlOpener, DesktopUrlOpener>::set(std::move(opener));
}

void ShowURL(const QUrl& url) {
    UrlOpener::current().openUrl(url);
}
