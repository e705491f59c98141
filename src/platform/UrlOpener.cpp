#include "platform/UrlOpener.h"

#include "platform/Bundle.h"
#include "platform/DesktopUrlOpener.h"
#include "platform/DialogService.h"
#include "platform/InstalledService.h"
#include "platform/TextFunctions.h"

UrlOpener& UrlOpener::current() {
    return InstalledService<UrlOpener, DesktopUrlOpener>::get();
}

void UrlOpener::setCurrent(std::shared_ptr<UrlOpener> opener) {
    InstalledService<UrlOpener, DesktopUrlOpener>::set(std::move(opener));
}

namespace {
// The text of key in the application's shared table; the English text without a bundle.
QString sharedText(const QString& key, const QString& english) {
    const std::shared_ptr<Bundle> bundle = Bundle::main();
    return bundle ? bundle->localizedString(key, english, QStringLiteral("tarvex")) : english;
}
} // namespace

void ShowURL(const QUrl& url) {
    if (UrlOpener::current().openUrl(url))
        return;
    // Without a browser (none installed, none chosen) nothing else on the screen changes: the user
    // would click again and again. The box names the address, so that it can be opened elsewhere.
    DialogService::Message box;
    box.icon = DialogService::Caution;
    box.message =
        sharedText(QStringLiteral("kMessageNoBrowser"), QStringLiteral("No web browser could open the page"));
    box.explanation =
        Replace(sharedText(QStringLiteral("kMessageNoBrowserExplanation"),
                           QStringLiteral(
                               "No web browser is set up on this computer to open ^0. Open the address in a "
                               "browser yourself, or set one up and try again.")),
                QStringLiteral("^0"), url.toDisplayString());
    DialogService::current().showMessage(box);
}
