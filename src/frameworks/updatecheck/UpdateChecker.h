#pragma once

#include "frameworks/updatecheck/CheckOutcome.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <optional>

class QNetworkAccessManager;

namespace UpdateCheck {

class UpdateResultWindow;

// The library's one object, a child of the application object: its settings (read from the
// application's settings at initialisation: "SUFeedURL", "SUCheckAtStartup"), its automatic checks
// and the window of the checks the user asks for.
//
// A quiet check reports to the application's event target ("Sprk", kind 1, with "sNew" and "sVrs")
// when it succeeds; a failed one only writes a warning. Every finished check is remembered as
// "SULastCheckTime" (seconds since 1970) for the automatic schedule.
class UpdateChecker final : public QObject {
    Q_OBJECT
public:
    static inline const QString kObjectName = QStringLiteral("tarvex-update-checker");
    static inline const QString kEventTargetName = QStringLiteral("tarvex-application-event-target");

    // The application's checker, made (and its settings read) on first use; nullptr without a Qt
    // application object.
    static UpdateChecker* application();

    // Reads the settings again; a check follows at once when "SUCheckAtStartup" is true.
    void initialize();
    void checkQuietly();
    void checkForUser();
    // Automatic quiet checks every seconds; 0 or less stops them.
    void checkWithInterval(double seconds);

private:
    explicit UpdateChecker(QObject* parent);

    void readSettings();
    void startCheck(bool forUser);
    void finishCheck(const CheckOutcome& outcome, bool forUser);
    void postReport(const CheckOutcome& outcome);
    // How long until the next automatic check is due (0: now); none while automatic checks are off.
    std::optional<qint64> nextCheckDelayMs() const;
    void schedule();
    void onTimer();

    QNetworkAccessManager* mNetwork;
    QTimer mTimer;
    QUrl mFeed;
    double mIntervalSeconds = 0;
    bool mQuietCheckRunning = false;
    QPointer<UpdateResultWindow> mWindow;
};

} // namespace UpdateCheck
