// The media backend's warm-up and the system-sound page on a machine without the backend's parts
// (NoSoundParts): the warm-up makes no player and ends, and a click on a sound row still shows the
// row selected, then reports that there is no sound output.
#include "NoSoundParts.h"
#include "platform/MediaBackendWarmUp.h"
#include "platform/QtAlertSoundPlayer.h"
#include "timers/Action.h"
#include "windows/action_setup/SoundPagesFixture.h"

#include <QTest>

namespace {

class NoSoundPagesTest : public SoundPagesFixture {
protected:
    static void SetUpTestSuite() { NoSoundParts::hide(); }

    void SetUp() override {
        SoundPagesFixture::SetUp();
        // The real player, which the fixture replaced with a recording one.
        AlertSoundPlayer::setCurrent(nullptr);
        Action::setDefaultErrorReporter(
            [this](const Action&, std::int32_t, const QString& message) { reports << message; });
        for (const char* name : {"bell.oga", "complete.oga"})
            write(systemSoundsPath() + "/" + name, QByteArray("OggS") + QByteArray(60, '\0'));
    }
    void TearDown() override {
        Action::setDefaultErrorReporter(nullptr);
        SoundPagesFixture::TearDown();
    }

    QStringList reports;
};

} // namespace

TEST_F(NoSoundPagesTest, TheWarmUpMakesNoPlayerAndAClickStillShowsItsRowAndTellsThereIsNoSound) {
    // The warm-up that the first window starts (started here once more, which does nothing more):
    // were a QMediaPlayer made, the process would end with it.
    QtAlertSoundPlayer().warmUp();
    ASSERT_TRUE(QTest::qWaitFor([] { return MediaBackendWarmUp::finished(); }, 30000));

    const ActionPtr action = newAction("PlaySystemSound");
    action->Parameter(QStringLiteral("URL"), Variant(systemSoundsPath() + "/bell.oga"));
    openSheet(action, [&](ActionSetupWindow& sheet) {
        auto* list = control<ListBoxiTunesLike>(sheet, "ListSystemSounds");
        ASSERT_EQ(rows(list), QStringList({"bell", "complete"}));
        turn();
        QStringList events;
        const RowPaints paints(list, events);
        clickRow(list, 1);
        EXPECT_EQ(events.value(0), "paint 1");
        EXPECT_TRUE(reports.isEmpty());
        turn();
        EXPECT_EQ(reports, QStringList{"There is no sound output on this computer."});
        EXPECT_EQ(list->ListIndex(), 1);
    });
    EXPECT_EQ(url(action), systemSoundsPath() + "/complete.oga");
}
