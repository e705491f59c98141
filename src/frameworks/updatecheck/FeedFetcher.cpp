/*
 * Runs one feed download as an object that owns itself. start creates the object, rejects bad
 * addresses, issues a GET and parents the reply. The reply's readyRead and finished signals then
 * gather the body and parse it. Every path ends in finish, which marks the object done, detaches
 * and aborts the reply, and on the next event-loop turn hands the outcome to the callback before
 * the object is deleted. mDone makes any later signal or second call to fail or finish do nothing.
 */
#include "frameworks/updatecheck/FeedFetcher.h"

#include "frameworks/updatecheck/Appcast.h"
#include "frameworks/updatecheck/VersionNumber.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace UpdateCheck {

FeedFetcher::FeedFetcher(const QString& runningVersion, QObject* parent, Report report)
    : QObject(parent), mRunningVersion(runningVersion), mReport(std::move(report)) {}

void FeedFetcher::start(QNetworkAccessManager& network, const QUrl& feed, const QString& runningVersion,
                        QObject* parent, Report report) {
    // Created even for a rejected address, so the failure is reported through the same deferred
    // path as every other outcome.
    auto* const fetcher = new FeedFetcher(runningVersion, parent, std::move(report));
    if (feed.isEmpty()) {
        fetcher->fail(QStringLiteral("No update feed address is set."));
        return;
    }
    // The feed decides what the user is told to get: it is read over an authenticated connection
    // only.
    if (!feed.isValid() || feed.scheme().toLower() != QStringLiteral("https") || feed.host().isEmpty()) {
        fetcher->fail(QStringLiteral("The update feed address is not an https address: %1")
                          .arg(feed.toString(QUrl::RemoveUserInfo)));
        return;
    }
    QNetworkRequest request(feed);
    // This policy refuses redirects from https to http; onFinished checks the final address as
    // well.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setTransferTimeout(kTransferTimeoutMs);
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("TarvexUpdateCheck/%1").arg(runningVersion));
    fetcher->mReply = network.get(request);
    // The reply is deleted with the fetcher; mReply is a QPointer, so it reads null if the reply
    // is destroyed first.
    fetcher->mReply->setParent(fetcher);
    connect(fetcher->mReply, &QNetworkReply::readyRead, fetcher, &FeedFetcher::onReadyRead);
    connect(fetcher->mReply, &QNetworkReply::finished, fetcher, &FeedFetcher::onFinished);
}

void FeedFetcher::fail(const QString& reason) {
    CheckOutcome outcome;
    outcome.failure = reason;
    finish(outcome);
}

void FeedFetcher::finish(const CheckOutcome& outcome) {
    if (mDone)
        return;
    mDone = true;
    if (mReply) {
        // Disconnected first, so the signals that abort emits reach no slot of this object.
        mReply->disconnect(this);
        mReply->abort();
    }
    // Reported from the event loop, so that a caller never sees its report inside its own call.
    QTimer::singleShot(0, this, [this, outcome] {
        // The callback is moved out so it outlives the object. deleteLater takes effect only back
        // in the event loop, so this is still valid while the callback runs.
        const Report report = std::move(mReport);
        deleteLater();
        if (report)
            report(outcome);
    });
}

void FeedFetcher::onReadyRead() {
    if (!mReply || mDone)
        return;
    // Checked as data arrives, so an oversized feed is cut off early; for example, a 2 MiB
    // response fails at the first chunk that takes mBody past 1,048,576 bytes.
    mBody += mReply->readAll();
    if (mBody.size() > kMaximumFeedBytes)
        fail(QStringLiteral("The update feed is larger than %1 bytes.").arg(kMaximumFeedBytes));
}

void FeedFetcher::onFinished() {
    if (!mReply || mDone)
        return;
    if (mReply->error() != QNetworkReply::NoError) {
        fail(QStringLiteral("The update feed could not be read: %1").arg(mReply->errorString()));
        return;
    }
    // url() is the address after redirects, so a final hop off https is caught here.
    if (mReply->url().scheme().toLower() != QStringLiteral("https")) {
        fail(QStringLiteral("The update feed was redirected to an address that is not https."));
        return;
    }
    // The last data can arrive together with finished and no further readyRead, so it is read and
    // size-checked here too.
    mBody += mReply->readAll();
    if (mBody.size() > kMaximumFeedBytes) {
        fail(QStringLiteral("The update feed is larger than %1 bytes.").arg(kMaximumFeedBytes));
        return;
    }
    QString error;
    const std::optional<Appcast> appcast = Appcast::parse(mBody, &error);
    if (!appcast) {
        fail(QStringLiteral("The update feed is not valid: %1").arg(error));
        return;
    }
    CheckOutcome outcome;
    outcome.succeeded = true;
    outcome.newestVersion = appcast->newest().version;
    outcome.webPage = appcast->newest().link;
    // Only a strictly higher version counts as newer; "2.0" against a running "2.0.0" gives false.
    outcome.newer = VersionNumber::compare(outcome.newestVersion, mRunningVersion) > 0;
    finish(outcome);
}

} // namespace UpdateCheck
