#pragma once

#include "frameworks/updatecheck/CheckOutcome.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace UpdateCheck {

// One check: fetches the feed (https only, redirects only to https, a bounded size and time) and
// compares its newest version with the running one. Reports once, then deletes itself.
class FeedFetcher final : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kMaximumFeedBytes = 1024 * 1024;
    static constexpr int kTransferTimeoutMs = 30000;

    using Report = std::function<void(const CheckOutcome&)>;

    // Starts fetching feed; report runs on the event loop, never inside this call.
    static void start(QNetworkAccessManager& network, const QUrl& feed, const QString& runningVersion,
                      QObject* parent, Report report);

private:
    FeedFetcher(const QString& runningVersion, QObject* parent, Report report);

    void fail(const QString& reason);
    void finish(const CheckOutcome& outcome);
    void onReadyRead();
    void onFinished();

    QString mRunningVersion;
    Report mReport;
    QPointer<QNetworkReply> mReply;
    QByteArray mBody;
    bool mDone = false;
};

} // namespace UpdateCheck
