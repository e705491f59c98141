#include "actions/ActionPlaySnd.h"
#include "actions/ElementFormRoundTrip.h"
#include "platform/RecordingSoundFilePlayer.h"
#include "platform/SoundFilePlayer.h"
#include "timers/ActionTestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace actiontest;
using namespace kindtest;

namespace {

class ActionPlaySndTest : public ActionFixture {
protected:
    void SetUp() override {
        ActionFixture::SetUp();
        ASSERT_TRUE(ActionFactory::registerKind<ActionPlaySnd>("PlaySound"));
        sounds = std::make_shared<RecordingSoundFilePlayer>();
        SoundFilePlayer::setCurrent(sounds);
        soundFile = makeFile("chime.oga");
        action = NewObject<ActionPlaySnd>();
        action->Parameter("URL", soundFile->absolutePath());
        errors.attach(*action);
    }
    void TearDown() override {
        action.reset();
        SoundFilePlayer::setCurrent(nullptr);
        ActionFixture::TearDown();
    }

    FolderItemPtr makeFile(const QString& name) {
        const FolderItemPtr file = FolderItem::fromPath(folder.path() + "/" + name);
        file->writeAll("the recording player only looks at the name");
        return file;
    }
    QString path() const { return soundFile->absolutePath(); }
    const QStringList& events() const { return *sounds->events; }

    QTemporaryDir folder;
    std::shared_ptr<RecordingSoundFilePlayer> sounds;
    FolderItemPtr soundFile;
    std::shared_ptr<ActionPlaySnd> action;
    ErrorLog errors;
};

TEST_F(ActionPlaySndTest, FactoryMakesTheKindWithOnlyTheCommonKeys) {
    const ActionPtr made = ActionFactory::NewAction("PlaySound");
    ASSERT_NE(std::dynamic_pointer_cast<ActionPlaySnd>(made), nullptr);
    EXPECT_EQ(keysOf(*made), kCommonKeys);
    EXPECT_EQ(made->Name(), "PlaySound");
    EXPECT_TRUE(made->HasGUI());
    EXPECT_FALSE(made->IsRunning());
    EXPECT_FALSE(made->IsValid());
    EXPECT_EQ(made->ShellEquivalent(), "");
    EXPECT_FALSE(ActionFactory::IsActionRequiringQuit(made));
}

TEST_F(ActionPlaySndTest, TargetIsTheExistingFileWithItsPlainNameInTheDescription) {
    EXPECT_EQ(action->ActionTarget()->absolutePath(), path());
    EXPECT_TRUE(action->IsValid());
    EXPECT_EQ(action->ActionDescription(), "Play sound \"chime.oga\"");

    const FolderItemPtr odd = makeFile("^0 bell.oga");
    action->Parameter("URL", odd->absolutePath());
    EXPECT_EQ(action->ActionDescription(), "Play sound \"^0 bell.oga\"");

    for (const QString& url : {QString(), folder.path() + "/gone.oga"}) {
        SCOPED_TRACE(url.toStdString());
        action->Parameter("URL", url);
        EXPECT_EQ(action->ActionTarget(), nullptr);
        EXPECT_FALSE(action->IsValid());
        EXPECT_EQ(action->ActionDescription(), "");
    }
}

TEST_F(ActionPlaySndTest, ExecuteUnmutesThenStartsPlaybackAndReturnsWhileItPlays) {
    audio->mute = 1;
    action->Execute();
    EXPECT_EQ(events(), QStringList({"open " + path(), "start " + path()}));
    EXPECT_EQ(audioChanges(), QStringList({"setMuteValue 1 0", "setVolume 16777472"}));
    EXPECT_TRUE(action->IsRunning());
    EXPECT_TRUE(errors.reports.isEmpty());

    sounds->lastPlayback->finish();
    EXPECT_FALSE(action->IsRunning());
}

TEST_F(ActionPlaySndTest, AMissingTargetIsReportedAndNothingIsOpenedOrUnmuted) {
    audio->mute = 1;
    for (const QString& url : {QString(), folder.path() + "/gone.oga"}) {
        SCOPED_TRACE(url.toStdString());
        errors.reports.clear();
        action->Parameter("URL", url);
        action->Execute();
        EXPECT_EQ(errors.reports, QStringList({kInvalidReport}));
    }
    EXPECT_TRUE(events().isEmpty());
    EXPECT_TRUE(audioChanges().isEmpty());
    EXPECT_FALSE(action->IsRunning());
}

TEST_F(ActionPlaySndTest, WithoutSoundOutputTheActionReportsItAndOpensNothing) {
    action->Execute();
    ASSERT_TRUE(action->IsRunning());
    sounds->soundOutput = false;
    action->Execute();
    EXPECT_EQ(errors.reports, QStringList({"-50 There is no sound output on this computer."}));
    EXPECT_EQ(events(), QStringList({"open " + path(), "start " + path()}));
    EXPECT_FALSE(action->IsRunning());
}

TEST_F(ActionPlaySndTest, FilesThatMayNotPlayAreRefusedWithoutAReport) {
    audio->mute = 1;
    const FolderItemPtr movie = makeFile("clip.ogv");
    const FolderItemPtr broken = makeFile("broken.oga");
    sounds->withVideo.append(movie->absolutePath());
    sounds->unopenable.append(broken->absolutePath());

    for (const FolderItemPtr& file : {movie, broken}) {
        SCOPED_TRACE(file->name().toStdString());
        action->Parameter("URL", file->absolutePath());
        action->Execute();
        EXPECT_EQ(events().last(), "open " + file->absolutePath());
        EXPECT_FALSE(action->IsRunning());
    }
    EXPECT_TRUE(errors.reports.isEmpty());
    EXPECT_TRUE(audioChanges().isEmpty());
}

TEST_F(ActionPlaySndTest, AFailureWhileOpeningIsReportedButAStartThatFailsIsNot) {
    sounds->startResult = false;
    action->Execute();
    EXPECT_EQ(events(), QStringList({"open " + path(), "start " + path()}));
    EXPECT_FALSE(action->IsRunning());
    EXPECT_TRUE(errors.reports.isEmpty());

    sounds->raising.append(path());
    action->Execute();
    EXPECT_EQ(errors.reports, QStringList({kInvalidReport}));
}

TEST_F(ActionPlaySndTest, CancelStopsAPlayingSoundOnceAndLeavesAFinishedOneAlone) {
    action->Execute();
    action->ExecuteCancel();
    EXPECT_FALSE(action->IsRunning());
    action->ExecuteCancel();
    EXPECT_EQ(events(), QStringList({"open " + path(), "start " + path(), "stop " + path()}));

    action->Execute();
    sounds->lastPlayback->finish();
    sounds->events->clear();
    action->ExecuteCancel();
    EXPECT_TRUE(events().isEmpty());
    EXPECT_FALSE(action->IsRunning());
}

TEST_F(ActionPlaySndTest, ANewExecuteReplacesThePlayback) {
    action->Execute();
    const auto first = sounds->lastPlayback;
    action->Execute();
    EXPECT_NE(sounds->lastPlayback, first);
    // The action follows the new playback only.
    first->finish();
    EXPECT_TRUE(action->IsRunning());
    sounds->lastPlayback->finish();
    EXPECT_FALSE(action->IsRunning());
}

TEST_F(ActionPlaySndTest, CopiesAndReloadedActionsKeepTheTargetAndStartIdle) {
    action->displayAlertBeforeExec(true);
    action->Execute();
    ASSERT_TRUE(action->IsRunning());

    const ActionPtr copy = ActionFactory::NewActionCopy(action);
    const ActionPtr reloaded = throughElementForm(action);
    for (const ActionPtr& other : {copy, reloaded}) {
        ASSERT_NE(std::dynamic_pointer_cast<ActionPlaySnd>(other), nullptr);
        EXPECT_EQ(keysOf(*other), kCommonKeys);
        EXPECT_EQ(other->Parameter("URL").toString(), path());
        EXPECT_TRUE(other->displayAlertBeforeExec());
        EXPECT_EQ(other->ActionDescription(), "Play sound \"chime.oga\"");
        EXPECT_FALSE(other->IsRunning());
    }
}

TEST_F(ActionPlaySndTest, TheRunPathPlaysNoFileThatIsGoneAndSaysSo) {
    action->Parameter("URL", folder.path() + "/gone.oga");
    ActionFactory::ActionExecute(action);
    EXPECT_TRUE(events().isEmpty());
    EXPECT_EQ(
        errors.reports,
        QStringList{"-50 Play Sound File is not set up: no sound file is chosen, or the file is gone."});

    action->Parameter("URL", path());
    ActionFactory::ActionExecute(action);
    EXPECT_TRUE(action->IsRunning());
}

} // namespace
