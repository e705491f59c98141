#pragma once

#include "frameworks/updatecheck/CheckOutcome.h"

#include <QUrl>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace UpdateCheck {

// The outcome of a check the user asked for, in a window of its own that never blocks: first that
// the check runs, then a newer version with its web page, that the running one is up to date, or why
// the check failed. Nothing is downloaded or installed: the page tells the user where to get it.
class UpdateResultWindow final : public QWidget {
    Q_OBJECT
public:
    static inline const QString kObjectName = QStringLiteral("tarvex-update-check-window");

    UpdateResultWindow(const QString& applicationName, const QString& runningVersion);

    void showChecking();
    void showOutcome(const CheckOutcome& outcome);
    // Centres the window over window (the one the user asked from), or on the main screen without
    // one, wholly on that screen's free area.
    void placeOver(const QWidget* window);

    // What opens the web page: the desktop's browser unless another was set (nullptr sets it back).
    // It answers whether a browser took the page.
    using PageOpener = std::function<bool(const QUrl&)>;
    static void setPageOpener(PageOpener opener);

private:
    void openWebPage();
    // Makes the window as large as its message needs, wrapped at the window's width.
    void fitToText();

    QString mApplicationName;
    QString mRunningVersion;
    QUrl mWebPage;
    QLabel* mMessage;
    QPushButton* mOpenWebPage;
    QPushButton* mClose;
};

} // namespace UpdateCheck
