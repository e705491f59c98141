/*
 * Tests the update check's pieces on their own: numeric version comparison, parsing of an RSS feed
 * into Appcast items, and CheckSchedule's delay until the next check. The feed helper wraps item
 * XML in an RSS 2.0 channel that declares the release namespace prefix used by the version fields.
 * Parsing reports failure as an empty optional plus an error text when a QString pointer is given;
 * the tests pass nullptr when they expect success.
 */
#include "frameworks/updatecheck/Appcast.h"
#include "frameworks/updatecheck/CheckSchedule.h"
#include "frameworks/updatecheck/VersionNumber.h"

#include <gtest/gtest.h>

using UpdateCheck::Appcast;
using UpdateCheck::CheckSchedule;
using UpdateCheck::VersionNumber;

namespace {
// channelExtra is placed inside the channel before the items, for example a channel-wide link.
QByteArray feed(const QByteArray& items, const QByteArray& channelExtra = {}) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<rss version=\"2.0\" xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/sparkle\">"
           "<channel><title>Tarvex Timer</title>" +
           channelExtra + items + "</channel></rss>";
}
} // namespace

TEST(UpdateCheckVersions, PartsCompareAsNumbers) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    // Each case shows one rule. 1.10 is greater than 1.9 because parts compare as numbers; missing
    // trailing parts equal 0 ("1.2" and "1.2.0"); leading zeros are ignored ("1.02" and "1.2");
    // "1.2b3" equals "1.2"; "" equals "0"; a 23-digit part still ranks above 1.
    for (const Case& c :
         {Case{"1.10", "1.9", 1}, Case{"1.9", "1.10", -1}, Case{"1.2", "1.2.0", 0}, Case{"2", "1.99.99", 1},
          Case{"1.0.1", "1.0", 1}, Case{"1.02", "1.2", 0}, Case{"1.2b3", "1.2", 0}, Case{"", "0", 0},
          Case{"10.0", "9.12", 1}, Case{"99999999999999999999999", "1", 1}}) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        const int result = VersionNumber::compare(c.a, c.b);
        // compare may return any magnitude, so only its sign is compared, folded to -1, 0 or 1.
        EXPECT_EQ((result > 0) - (result < 0), c.sign);
    }
}

TEST(UpdateCheckFeed, TheNewestItemWinsWhereverItStandsAndGivesItsPage) {
    // Versions are read three ways: an enclosure attribute with a short form, an element, and an
    // enclosure attribute alone. The newest item is the middle one.
    const std::optional<Appcast> appcast =
        Appcast::parse(feed("<item><title>1.9</title><link>https://www.tarvex.org/timer/1.9</link>"
                            "<enclosure url=\"https://x/1.9.tgz\" sparkle:version=\"190\" "
                            "sparkle:shortVersionString=\"1.9\"/></item>"
                            "<item><title>1.10</title><link>https://www.tarvex.org/timer/1.10</link>"
                            "<sparkle:version>1.10</sparkle:version></item>"
                            "<item><title>1.2</title><enclosure sparkle:version=\"1.2\"/></item>",
                            "<link>https://www.tarvex.org/timer/</link>"),
                       nullptr);
    ASSERT_TRUE(appcast);
    ASSERT_EQ(appcast->items().size(), 3u);
    // The short form is the one people see and the one compared.
    EXPECT_EQ(appcast->items()[0].version, "1.9");
    // "1.10" beats "1.9" and "1.2" by numeric comparison, not by position or string order.
    EXPECT_EQ(appcast->newest().version, "1.10");
    EXPECT_EQ(appcast->newest().link, QUrl("https://www.tarvex.org/timer/1.10"));
    // An item without a page of its own points to the channel's.
    EXPECT_EQ(appcast->items()[2].link, QUrl("https://www.tarvex.org/timer/"));
}

TEST(UpdateCheckFeed, PagesThatAreNoWebAddressesAreDropped) {
    // Each link that is not a web address is cleared to an empty QUrl, while the item itself is
    // kept.
    const std::optional<Appcast> appcast = Appcast::parse(
        feed("<item><link>file:///etc/passwd</link><sparkle:version>2.0</sparkle:version></item>"
             "<item><link>javascript:alert(1)</link><sparkle:version>1.0</sparkle:version></item>"),
        nullptr);
    ASSERT_TRUE(appcast);
    for (const Appcast::Item& item : appcast->items())
        EXPECT_TRUE(item.link.isEmpty()) << item.link.toString().toStdString();
}

TEST(UpdateCheckFeed, FeedsWithoutAVersionOrNotRssAreRefusedWithAReason) {
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // "cut off" keeps only the first 120 bytes, so the XML ends inside the document.
    for (const Case& c :
         {Case{"empty", ""}, Case{"not XML", "HTTP 200 hello"},
          Case{"HTML", "<html><body>moved</body></html>"}, Case{"no item", feed("")},
          Case{"item without version", feed("<item><title>x</title></item>")},
          Case{"version outside the release namespace", feed("<item><version>2.0</version></item>")},
          Case{"cut off", feed("<item><sparkle:version>2.0</sparkle:version></item>").left(120)}}) {
        SCOPED_TRACE(c.name);
        QString error;
        // Each bad input gives an empty optional and fills error.
        EXPECT_FALSE(Appcast::parse(c.bytes, &error));
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(UpdateCheckSchedule, TheNextCheckIsAnIntervalAfterTheLast) {
    // now and last are in seconds, while the delay is in milliseconds.
    constexpr double now = 1'700'000'000.0;
    constexpr double day = 86400.0;
    struct Case {
        const char* name;
        std::optional<double> last;
        double interval;
        std::optional<qint64> delay;
    };
    // The next check is due at last + interval. For "due in an hour", last = now - 86400 + 3600,
    // so it is due at now + 3600 and the delay is 3600000 ms. A wait past kLongestWait is cut to
    // it. A due time already passed, or no check yet, gives 0. An interval of 0 or less turns
    // checks off and gives nullopt.
    for (const Case& c : {Case{"never checked", std::nullopt, day, 0}, Case{"overdue", now - 2 * day, day, 0},
                          Case{"due in an hour", now - day + 3600, day, 3600 * 1000LL},
                          Case{"a week away is taken in steps", now, 7 * day, CheckSchedule::kLongestWait},
                          Case{"a last check in the future", now + day, day, 0},
                          Case{"off", now, 0, std::nullopt}, Case{"negative", now, -5, std::nullopt}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CheckSchedule::delayMs(c.last, c.interval, now), c.delay);
    }
}
