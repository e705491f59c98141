/*
 * Checks that MailLogSettings::current(), once backed by an AppPreferencesMailLogSettings adapter,
 * reads an AppPreferences store live and uses the same keys as the store. Once the store is
 * released, both reads fall back to the MailLogSettings defaults.
 */
#include "storage/AppPreferencesMailLogSettings.h"

#include "platform/ApplicationId.h"
#include "platform/UserFolder.h"
#include "storage/AppPreferences.h"

#include "StorageFixture.h"

namespace {

class AppPreferencesMailLogSettingsTest : public StorageFixture {
protected:
    // Clears the installed settings so that a later test cannot read an adapter bound to this
    // test's store.
    void TearDown() override {
        MailLogSettings::setCurrent(nullptr);
        StorageFixture::TearDown();
    }
};

TEST_F(AppPreferencesMailLogSettingsTest, TimerManagerSeesThePreferencesLiveAndDefaultsWithoutThem) {
    auto preferences = NewObject<AppPreferences>();
    MailLogSettings::setCurrent(std::make_shared<AppPreferencesMailLogSettings>(preferences));

    EXPECT_FALSE(MailLogSettings::current().eventLogSend());
    EXPECT_EQ(MailLogSettings::current().eventLogSendRate(), 86400.0);

    preferences->eventLogSend(true);
    preferences->eventLogSendRate(21600.0);
    EXPECT_TRUE(MailLogSettings::current().eventLogSend());
    EXPECT_EQ(MailLogSettings::current().eventLogSendRate(), 21600.0);

    // Both sides name the same keys.
    EXPECT_TRUE(preferences->value(MailLogSettings::kSendKey).toBool());
    EXPECT_EQ(preferences->value(MailLogSettings::kRateKey).toDouble(), 21600.0);

    // This drops the only strong reference to the store, and the reads below expect the defaults,
    // so the adapter does not keep the store alive.
    preferences.reset();
    EXPECT_EQ(MailLogSettings::current().eventLogSend(), MailLogSettings::kDefaultSend);
    EXPECT_EQ(MailLogSettings::current().eventLogSendRate(), MailLogSettings::kDefaultRate);
}

} // namespace
