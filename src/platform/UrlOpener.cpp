#include "platform/UrlOpener.h"

#include "platform/DesktopUrlOpener.h"

namespace {
std::shared_ptr<UrlOpener>& installedOpener() {
    static std::shared_ptr<UrlOpener> opener = std::make_shared<DesktopUrlOpener>();
    return opener;
}
} // namespace

UrlOpener& UrlOpener::current() {
    return *installedOpener();
}

void UrlOpener::setCurrent(std::shared_ptr<UrlOpener> opener) {
    installedOpener() = opener ? std::move(opener) : std::make_shared<DesktopUrlOpener>();
}

void ShowURL(const QUrl& url) {
    UrlOpener::current().openUrl(url);
}
