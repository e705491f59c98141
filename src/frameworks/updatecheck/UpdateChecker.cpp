/*
 * Keeps one checker per application, found by object name among the application object's direct
 * children and created on first use. Checks run through FeedFetcher with the feed address from
 * settings. A user check drives a result window, while a quiet check posts to the application's
 * event target or logs a warning. Each finished check stores the time and rearms a single-shot
 * timer that CheckSchedule sets to fire at once, after the rest of the interval, or in steps of at
 * most a day. Only one quiet check runs at a time; user checks are not limited.
 */
#include "frameworks/updatecheck/UpdateChecker.h"

#include "frameworks/updatecheck/CheckSchedule.h"
#include "frameworks/updatecheck/FeedFetcher.h"
#include "frameworks/updatecheck/UpdateResultWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QNetworkAccessManager>
#include <QSettings>
#include <QVariantMap>
#include <QtDebug>

namespace UpdateCheck {

namespace {
const QString kFeedKey = QStringLiteral("SUFeedURL");
const QString kCheckAtStartupKey = QStringLiteral("SUCheckAtStartup");
const QString kLastCheckKey = QStringLiteral("SULastCheckTime");

double nowSeconds() {
    return static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
}
} // namespace

// mNetwork is a child of the checker and is deleted with it. application() finds the checker by
// the object name set here.
UpdateChecker::UpdateChecker(QObject* parent) : QObject(parent), mNetwork(new QNetworkAccessManager(this)) {
    setObjectName(kObjectName);
    mTimer.setSingleShot(true);
    connect(&mTimer, &QTimer::timeout, this, &UpdateChecker::onTimer);
}

UpdateChecker* UpdateChecker::application() {
    QCoreApplication* const qtApplication = QCoreApplication::instance();
    if (!qtApplication)
        return nullptr;
    // Only direct children of the application object are searched, so a checker parented elsewhere
    // is not found.
    if (auto* const existing =
            qtApplication->findChild<UpdateChecker*>(kObjectName, Qt::FindDirectChildrenOnly))
        return existing;
    auto* const checker = new UpdateChecker(qtApplication);
    checker->readSettings();
    return checker;
}

void UpdateChecker::readSettings() {
    const QSettings settings;
    // An unset key gives an empty URL, which FeedFetcher reports as having no feed address.
    mFeed = QUrl(settings.value(kFeedKey).toString().trimmed(), QUrl::StrictMode);
}

void UpdateChecker::initialize() {
    readSettings();
    // The default is false, so a missing key means no check at startup.
    if (QSettings().value(kCheckAtStartupKey, false).toBool())
        checkQuietly();
}

void UpdateChecker::checkQuietly() {
    // A second quiet request while one runs is dropped, not queued.
    if (mQuietCheckRunning)
        return;
    startCheck(false);
}

void UpdateChecker::checkForUser() {
    // Without widgets there is nowhere to show the outcome.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        checkQuietly();
        return;
    }
    // The window deletes itself when closed and mWindow is a QPointer, so after a close this reads
    // null and a new window is built.
    if (!mWindow)
        mWindow = new UpdateResultWindow(QCoreApplication::applicationName(),
                                         QCoreApplication::applicationVersion());
    mWindow->showChecking();
    // It opens over the window the user asked from (the preferences' Check button, the Help menu);
    // one already open stays where the user put it.
    if (!mWindow->isVisible()) {
        const QWidget* active = QApplication::activeWindow();
        // If the checker's own window is the active one, nullptr is passed so it is centred on the
        // primary screen rather than over itself.
        mWindow->placeOver(active != mWindow.data() ? active : nullptr);
    }
    mWindow->show();
    mWindow->raise();
    mWindow->activateWindow();
    // User checks can overlap; each result replaces the window's message, so the one that finishes
    // last is shown.
    startCheck(true);
}

void UpdateChecker::checkWithInterval(double seconds) {
    // Negative, zero and NaN intervals all become 0, which CheckSchedule treats as automatic
    // checks being off.
    mIntervalSeconds = seconds > 0 ? seconds : 0;
    schedule();
}

void UpdateChecker::startCheck(bool forUser) {
    if (!forUser)
        mQuietCheckRunning = true;
    FeedFetcher::start(*mNetwork, mFeed, QCoreApplication::applicationVersion(), this,
                       [this, forUser](const CheckOutcome& outcome) { finishCheck(outcome, forUser); });
}

void UpdateChecker::finishCheck(const CheckOutcome& outcome, bool forUser) {
    // Failed checks are stored too, so a failing feed is tried again only after a full interval.
    QSettings().setValue(kLastCheckKey, nowSeconds());
    if (forUser) {
        if (mWindow)
            mWindow->showOutcome(outcome);
    } else {
        mQuietCheckRunning = false;
        if (outcome.succeeded)
            postReport(outcome);
        else
            qWarning().noquote() << "Update check failed:" << outcome.failure;
    }
    // Every check moves the last-check time, user checks included, so the timer is rearmed from
    // it.
    schedule();
}

void UpdateChecker::postReport(const CheckOutcome& outcome) {
    // application() parents the checker to the application object, so the target is sought among
    // that object's direct children.
    QObject* const target =
        parent() ? parent()->findChild<QObject*>(kEventTargetName, Qt::FindDirectChildrenOnly) : nullptr;
    if (!target)
        return;
    QVariantMap parameters{{QStringLiteral("sNew"), outcome.newer}};
    if (!outcome.newestVersion.isEmpty())
        parameters.insert(QStringLiteral("sVrs"), outcome.newestVersion);
    // The call is by name and queued, so the target must declare postEvent(QString, quint32,
    // QVariantMap) as invokable; otherwise nothing is posted.
    QMetaObject::invokeMethod(target, "postEvent", Qt::QueuedConnection,
                              Q_ARG(QString, QStringLiteral("Sprk")), Q_ARG(quint32, 1u),
                              Q_ARG(QVariantMap, parameters));
}

std::optional<qint64> UpdateChecker::nextCheckDelayMs() const {
    const QVariant stored = QSettings().value(kLastCheckKey);
    bool valid = false;
    // A missing or non-numeric value leaves valid false and counts as no earlier check, which
    // makes a check due at once.
    const double last = stored.toDouble(&valid);
    return CheckSchedule::delayMs(valid ? std::optional<double>(last) : std::nullopt, mIntervalSeconds,
                                  nowSeconds());
}

void UpdateChecker::schedule() {
    mTimer.stop();
    const std::optional<qint64> delay = nextCheckDelayMs();
    if (delay)
        mTimer.start(static_cast<int>(*delay));
}

void UpdateChecker::onTimer() {
    // The delay is worked out again because a longer wait fires early. For example, with a 3-day
    // interval the timer fires after 1 day, 2 days remain, and another 1-day step starts.
    const std::optional<qint64> delay = nextCheckDelayMs();
    if (!delay)
        return;
    if (*delay > 0) {
        // A long wait is taken in steps.
        mTimer.start(static_cast<int>(*delay));
        return;
    }
    // A running quiet check calls schedule when it finishes, which rearms the timer, so returning
    // here drops no check.
    if (mQuietCheckRunning)
        return;
    checkQuietly();
}

} // namespace UpdateCheck
