#pragma once

#include <QUrl>
#include <memory>

// Opens a web page or another URL in the user's default application (the browser for web pages).
// Tests install a RecordingUrlOpener, so that no test ever starts a browser.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    // false when no application could be started for the URL.
    virtual bool openUrl(const QUrl& url) = 0;

    // The opener in use; the desktop's own unless another was installed.
    static UrlOpener& current();
    // Installs an opener; nullptr goes back to the desktop's own.
    static void setCurrent(std::shared_ptr<UrlOpener> opener);
};

// Opens a web page in the user's default browser. When no browser could open it, the user gets a
// message box (through the dialog service) naming the address.
void ShowURL(const QUrl& url);
