/*
 * Tests the real update-check library end to end. It is bound as the application binds it, with
 * the feed address taken from the settings, and it reads feeds from a local TLS server that serves
 * RSS built by feed(). SetUpTestSuite makes a self-signed certificate once and adds it to the
 * process's default TLS configuration. Each SetUp starts a fresh server, sets the running version
 * to 1.0.0 and captures warnings, log lines, opened pages and quiet reports. Checks finish on the
 * Qt event loop, so tests wait with waitUntil, and TearDown stops automatic checks before it
 * resets the binding.
 */
#include "app/SparkleModule.h"
#include "platform/FolderItem.h"
#include "platform/SystemLog.h"

#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

// Runs the event loop until done() holds (checked as events come), at most a bound that only a
// broken check reaches.
bool waitUntil(const std::function<bool()>& done) {
    // Checked first, so a condition that already holds returns without running a loop.
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    // The condition is polled every 5 ms, so it is seen whichever event makes it true, and the
    // loop quits at the first true check.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(5);
    // 20 seconds is the outer bound; the final done() call tells the caller whether the condition
    // was met or the bound ran out.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

// A feed server on 127.0.0.1 over TLS with a certificate made for the test: each path answers
// with its status and body; the paths asked for are recorded.
class FeedServer {
public:
    // Headers, when given, must be whole lines each ending in \r\n, since they go straight before
    // the blank line that closes the response header.
    struct Answer {
        QByteArray status = "200 OK";
        QByteArray headers;
        QByteArray body;
    };

    FeedServer(const QSslCertificate& certificate, const QSslKey& key) {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(certificate);
        configuration.setPrivateKey(key);
        mServer.setSslConfiguration(configuration);
        // Takes every connection waiting in the queue each time the signal fires.
        QObject::connect(&mServer, &QTcpServer::pendingConnectionAvailable, &mServer, [this] {
            while (QTcpSocket* const socket = mServer.nextPendingConnection())
                serve(socket);
        });
        // Listens on a port the system picks; url() reads it back.
        mServer.listen(QHostAddress::LocalHost);
    }

    QString url(const QString& path) const {
        return QStringLiteral("https://127.0.0.1:%1%2").arg(mServer.serverPort()).arg(path);
    }

    std::map<QByteArray, Answer> answers;
    QList<QByteArray> requests;

private:
    // Each connection gets its own buffer, shared with the lambda, because one request may arrive
    // over several readyRead signals; nothing is answered until the blank line ending the request
    // headers has come.
    void serve(QTcpSocket* socket) {
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            if (!buffer->contains("\r\n\r\n"))
                return;
            // The path is the second space-separated word of the request line, e.g. "GET /bad.xml
            // HTTP/1.1" gives "/bad.xml"; a line with no space gives an empty path, which matches
            // no answer.
            const QByteArray path = buffer->split(' ').value(1);
            requests << path;
            const auto found = answers.find(path);
            const Answer answer =
                found != answers.end() ? found->second : Answer{"404 Not Found", {}, "missing"};
            // Content-Length is the body's byte count; "Connection: close" and the disconnect
            // below tell the client that nothing more comes on this socket.
            socket->write("HTTP/1.1 " + answer.status +
                          "\r\nContent-Type: application/rss+xml\r\nContent-Length: " +
                          QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n" +
                          answer.headers + "\r\n" + answer.body);
            socket->disconnectFromHost();
        });
        // The socket frees itself once the client has gone.
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    QSslServer mServer;
};

// Builds a one-item feed whose title, page link and short version string all carry version, so
// tests can check both the reported version and the page opened.
QByteArray feed(const QByteArray& version) {
    return "<?xml version=\"1.0\"?><rss version=\"2.0\" "
           "xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/sparkle\"><channel>"
           "<item><title>Tarvex Timer " +
           version + "</title><link>https://www.tarvex.org/timer/" + version +
           "</link><enclosure sparkle:shortVersionString=\"" + version + "\"/></item></channel></rss>";
}

// A function-local static, so the plain message handler below, which has no object to reach, can
// append to it.
QStringList& warnings() {
    static QStringList lines;
    return lines;
}

// Only warnings are kept, as these are where the library's failure reasons appear.
void recordWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtWarningMsg)
        warnings() << message;
}

} // namespace

// Receives the web pages the check window opens.
class OpenedPages : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // A slot named open, because QDesktopServices::setUrlHandler calls its handler by method name.
    void open(const QUrl& url) { urls << url; }
};

// The real update-check library, loaded from the build's bundle and bound as the application binds
// it, against a feed server of the test's own; the version running is 1.0.0.
class UpdateCheckLibraryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = std::make_unique<QTemporaryDir>();
        QProcess openssl;
        openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                                  "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                                  folder->filePath("key.pem"), "-out", folder->filePath("cert.pem")});
        // On any failure the certificate stays null, and each SetUp then fails with a message.
        if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
            return;
        QFile certificateFile(folder->filePath("cert.pem"));
        QFile keyFile(folder->filePath("key.pem"));
        if (!certificateFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly))
            return;
        certificate = QSslCertificate(&certificateFile, QSsl::Pem);
        key = QSslKey(&keyFile, QSsl::Rsa, QSsl::Pem);
        // The library shares this process's TLS configuration: it trusts the test's certificate.
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.addCaCertificate(certificate);
        QSslConfiguration::setDefaultConfiguration(configuration);
    }
    static void TearDownTestSuite() { folder.reset(); }

    void SetUp() override {
        // Without a TLS backend every test is skipped rather than failed.
        if (!QSslSocket::supportsSsl())
            GTEST_SKIP() << "no TLS backend";
        ASSERT_FALSE(certificate.isNull()) << "openssl could not make a certificate";
        server = std::make_unique<FeedServer>(certificate, key);
        organization = QCoreApplication::organizationName();
        applicationName = QCoreApplication::applicationName();
        version = QCoreApplication::applicationVersion();
        QCoreApplication::setOrganizationName("Tarvex");
        QCoreApplication::setApplicationName("Tarvex Timer");
        QCoreApplication::setApplicationVersion("1.0.0");
        QSettings().clear();
        warnings().clear();
        // The previous handler is kept so that TearDown can put it back.
        previousHandler = qInstallMessageHandler(recordWarning);
        SystemLog::setWriter([this](const QString& line) { logLines << line; });
        // Every https page the library opens goes to pages instead of a browser.
        QDesktopServices::setUrlHandler("https", &pages, "open");
        SparkleModule::Sparkle::FoundVersionHandler = [this](bool found, const QString& version) {
            reports.emplace_back(found, version);
        };
    }

    void TearDown() override {
        // Automatic checks are stopped first, so no scheduled check fires after the binding is
        // reset.
        if (SparkleModule::Sparkle::SparkleBundle)
            SparkleModule::Sparkle::CheckWithInterval(0);
        if (QWidget* const window = checkWindow())
            window->close();
        // Objects whose deletion was deferred, such as the closed window, are deleted before the
        // binding's state is reset.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SparkleModule::Sparkle::resetForTesting();
        QDesktopServices::unsetUrlHandler("https");
        SystemLog::setWriter(nullptr);
        qInstallMessageHandler(previousHandler);
        QSettings().clear();
        QCoreApplication::setOrganizationName(organization);
        QCoreApplication::setApplicationName(applicationName);
        QCoreApplication::setApplicationVersion(version);
        server.reset();
    }

    // Binds the library with feed as its feed address.
    void bind(const QString& feed) {
        // The feed address is written before Initialize, which reads it when binding; calling bind
        // again rebinds with the new address.
        QSettings().setValue("SUFeedURL", feed);
        SparkleModule::Sparkle::Initialize(FolderItem::fromPath(TARVEX_UPDATE_CHECK_FRAMEWORK));
        ASSERT_NE(SparkleModule::Sparkle::SparkleBundle, 0);
    }

    // A check window counts only while it is visible, so a closed one reads as none.
    static QWidget* checkWindow() {
        for (QWidget* const widget : QApplication::topLevelWidgets())
            if (widget->objectName() == "tarvex-update-check-window" && widget->isVisible())
                return widget;
        return nullptr;
    }
    static QString checkWindowText() {
        QWidget* const window = checkWindow();
        const QLabel* const label = window ? window->findChild<QLabel*>("message") : nullptr;
        return label ? label->text() : QString();
    }
    // Finished once the message is non-empty and no longer the "Checking" text shown while the
    // request runs.
    static bool checkFinished() {
        const QString text = checkWindowText();
        return !text.isEmpty() && !text.startsWith("Checking");
    }

    static inline std::unique_ptr<QTemporaryDir> folder;
    // Built from empty PEM data so that it starts null; SetUp relies on this to detect a failed
    // SetUpTestSuite.
    static inline QSslCertificate certificate{QByteArray()};
    static inline QSslKey key;
    std::unique_ptr<FeedServer> server;
    QString organization;
    QString applicationName;
    QString version;
    QtMessageHandler previousHandler = nullptr;
    QStringList logLines;
    OpenedPages pages;
    std::vector<std::pair<bool, QString>> reports;
};

TEST_F(UpdateCheckLibraryTest, AQuietCheckReportsWhetherTheFeedsNewestVersionIsNewer) {
    struct Case {
        QByteArray feedVersion;
        bool newer;
    };
    // Each round serves the same path with another version: newer versions report true and
    // versions that are equal or older report false, each with the feed's version.
    for (const Case& c :
         {Case{"2.0.0", true}, Case{"1.0.0", false}, Case{"0.9", false}, Case{"1.0.10", true}}) {
        SCOPED_TRACE(c.feedVersion.toStdString());
        server->answers["/version_checking/timer.xml"] = {"200 OK", {}, feed(c.feedVersion)};
        bind(server->url("/version_checking/timer.xml"));
        reports.clear();
        SparkleModule::Sparkle::CheckStatus();
        ASSERT_TRUE(waitUntil([&] { return !reports.empty(); }));
        EXPECT_EQ(reports,
                  (std::vector<std::pair<bool, QString>>{{c.newer, QString::fromUtf8(c.feedVersion)}}));
        EXPECT_TRUE(QSettings().contains("SULastCheckTime"));
        // The handler is set again after the reset, ready for the next round.
        SparkleModule::Sparkle::resetForTesting();
        SparkleModule::Sparkle::FoundVersionHandler = [this](bool found, const QString& version) {
            reports.emplace_back(found, version);
        };
    }
    // Nothing in the binding went wrong, and nothing but the feed was fetched.
    EXPECT_TRUE(logLines.isEmpty());
    // Four rounds, one request each: a quiet check fetches the feed and nothing else.
    EXPECT_EQ(server->requests.size(), 4);
    EXPECT_TRUE(checkWindow() == nullptr);
}

TEST_F(UpdateCheckLibraryTest, AFailedQuietCheckReportsNothingAndSaysWhy) {
    // A port that was listening and then closed, so a connection to it is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 closedPort = closed.serverPort();
    closed.close();
    // This plain TCP server counts connections, which shows that http addresses and redirects to
    // them are never contacted.
    QTcpServer plain;
    ASSERT_TRUE(plain.listen(QHostAddress::LocalHost));
    int plainConnections = 0;
    QObject::connect(&plain, &QTcpServer::newConnection, [&] { ++plainConnections; });
    const QString plainFeed =
        QStringLiteral("http://127.0.0.1:%1/version_checking/timer.xml").arg(plain.serverPort());

    QByteArray large = feed("2.0.0");
    // Inserts a 1536 KiB description right after "<channel>", which is 9 characters long, making
    // the feed too large for the library.
    large.insert(large.indexOf("<channel>") + 9,
                 "<description>" + QByteArray(1536 * 1024, 'x') + "</description>");
    server->answers["/bad.xml"] = {"200 OK", {}, "<html><body>not a feed</body></html>"};
    server->answers["/large.xml"] = {"200 OK", {}, large};
    server->answers["/gone.xml"] = {"404 Not Found", {}, "gone"};
    // A redirect from the https feed to the plain http one; the check must fail with "could not be
    // read" instead of following it.
    server->answers["/redirect.xml"] = {
        "301 Moved Permanently", "Location: " + plainFeed.toUtf8() + "\r\n", {}};

    struct Case {
        QString feed;
        QString reason;
    };
    for (const Case& c :
         {Case{server->url("/bad.xml"), "not valid"}, Case{server->url("/large.xml"), "larger than"},
          Case{server->url("/gone.xml"), "could not be read"},
          Case{QStringLiteral("https://127.0.0.1:%1/timer.xml").arg(closedPort), "could not be read"},
          Case{plainFeed, "not an https address"}, Case{server->url("/redirect.xml"), "could not be read"},
          Case{QString(), "No update feed"}}) {
        SCOPED_TRACE(c.feed.toStdString());
        warnings().clear();
        reports.clear();
        bind(c.feed);
        SparkleModule::Sparkle::CheckStatus();
        // A failure shows as a warning, and its reason is matched against the first warning only;
        // no report may follow.
        ASSERT_TRUE(waitUntil([] { return !warnings().isEmpty(); }));
        EXPECT_TRUE(warnings().first().contains(c.reason)) << warnings().first().toStdString();
        EXPECT_TRUE(reports.empty());
    }
    // Neither the plain address nor the redirect to it was ever asked.
    EXPECT_EQ(plainConnections, 0);
    EXPECT_TRUE(logLines.isEmpty());
}

TEST_F(UpdateCheckLibraryTest, ACheckTheUserAsksForShowsItsOutcomeWithTheWebPageOfANewerVersion) {
    server->answers["/newer.xml"] = {"200 OK", {}, feed("2.0.0")};
    server->answers["/same.xml"] = {"200 OK", {}, feed("1.0.0")};
    bind(server->url("/newer.xml"));
    // A check the user asks for returns true and shows its window before the feed has been read.
    ASSERT_TRUE(SparkleModule::Sparkle::CheckForUpdates(true));
    // The window shows at once, never blocking, and the outcome follows.
    ASSERT_TRUE(checkWindow());
    EXPECT_TRUE(checkWindowText().startsWith("Checking"));
    ASSERT_TRUE(waitUntil(checkFinished));
    EXPECT_TRUE(checkWindowText().contains("2.0.0 is available")) << checkWindowText().toStdString();
    EXPECT_TRUE(checkWindowText().contains("you have 1.0.0"));
    auto* const openPage = checkWindow()->findChild<QPushButton*>("openWebPage");
    ASSERT_TRUE(openPage);
    ASSERT_TRUE(openPage->isVisible());
    QTest::mouseClick(openPage, Qt::LeftButton);
    EXPECT_EQ(pages.urls, QList<QUrl>{QUrl("https://www.tarvex.org/timer/2.0.0")});
    // The quiet report is not sent for a check the user sees.
    EXPECT_TRUE(reports.empty());

    // Up to date: no page to open.
    bind(server->url("/same.xml"));
    ASSERT_TRUE(SparkleModule::Sparkle::CheckForUpdates(true));
    ASSERT_TRUE(waitUntil(checkFinished));
    EXPECT_TRUE(checkWindowText().contains("1.0.0 is up to date")) << checkWindowText().toStdString();
    EXPECT_FALSE(checkWindow()->findChild<QPushButton*>("openWebPage")->isVisible());

    // A failure says so.
    bind(server->url("/missing.xml"));
    ASSERT_TRUE(SparkleModule::Sparkle::CheckForUpdates(true));
    ASSERT_TRUE(waitUntil(checkFinished));
    EXPECT_TRUE(checkWindowText().contains("failed")) << checkWindowText().toStdString();
    EXPECT_FALSE(checkWindow()->findChild<QPushButton*>("openWebPage")->isVisible());
    // Still one page: neither the up-to-date outcome nor the failed one opened another.
    EXPECT_EQ(pages.urls.size(), 1);
    EXPECT_TRUE(logLines.isEmpty());
}

// The outcome opens over the window the user asked from (the preferences), not in a corner.
TEST_F(UpdateCheckLibraryTest, ACheckTheUserAsksForOpensOverTheWindowAskedFrom) {
    server->answers["/same.xml"] = {"200 OK", {}, feed("1.0.0")};
    bind(server->url("/same.xml"));
    QWidget asker;
    asker.setGeometry(150, 100, 500, 400);
    asker.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&asker));
    // The active window is the one asked from, and the check window is expected to centre on it.
    QApplication::setActiveWindow(&asker);
    ASSERT_TRUE(SparkleModule::Sparkle::CheckForUpdates(true));
    QWidget* const window = checkWindow();
    ASSERT_TRUE(window);
    // The centres must match within one pixel of Manhattan distance.
    EXPECT_LE((window->frameGeometry().center() - asker.frameGeometry().center()).manhattanLength(), 1);
    // Waits for the outcome, so that TearDown closes a window whose check has finished.
    ASSERT_TRUE(waitUntil(checkFinished));
}

TEST_F(UpdateCheckLibraryTest, AutomaticChecksStartAtOnceWhenNoneWasMadeAndRecordTheirMoment) {
    server->answers["/version_checking/timer.xml"] = {"200 OK", {}, feed("3.0")};
    bind(server->url("/version_checking/timer.xml"));
    // Seconds since the epoch, the unit SULastCheckTime is compared in.
    const double before = QDateTime::currentMSecsSinceEpoch() / 1000.0;
    // With no SULastCheckTime recorded, a one-day interval checks at once.
    SparkleModule::Sparkle::CheckWithInterval(86400);
    ASSERT_TRUE(waitUntil([&] { return !reports.empty(); }));
    EXPECT_EQ(reports, (std::vector<std::pair<bool, QString>>{{true, "3.0"}}));
    EXPECT_GE(QSettings().value("SULastCheckTime").toDouble(), before);
    // Stops the schedule; only that first request reached the server.
    SparkleModule::Sparkle::CheckWithInterval(0);
    EXPECT_EQ(server->requests.size(), 1);
}

#include "UpdateCheckLibraryTest.moc"
