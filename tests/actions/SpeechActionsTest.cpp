/*
 * Tests the speak and speak-time actions against a RecordingSpeechService that keeps each spoken
 * text and interrupt flag, can run onSpeak at the moment of speaking and can claim to be
 * unavailable. ActionSpeak is registered with ActionFactory::Speaking, and the timing tests drive
 * the fixture clock with a ClockDriver to measure how long after the start the speech comes. The
 * last test uses the real QtSpeechService with an engine name that does not exist.
 */
#include "actions/ActionSpeak.h"
#include "actions/ActionSpeakTime.h"
#include "actions/ElementFormRoundTrip.h"
#include "actions/QtSpeechService.h"
#include "actions/RecordingSpeechService.h"
#include "platform/Date.h"
#include "timers/ActionTestSupport.h"

#include <gtest/gtest.h>

using namespace actiontest;
using namespace kindtest;

namespace {

class SpeechActionsTest : public ActionFixture {
protected:
    void SetUp() override {
        ActionFixture::SetUp();
        ASSERT_TRUE(ActionFactory::registerKind<ActionSpeak>("ActionSpeak", ActionFactory::Speaking));
        ASSERT_TRUE(ActionFactory::registerKind<ActionSpeakTime>("ActionSpeakTime"));
        speech = std::make_shared<RecordingSpeechService>();
        SpeechService::setCurrent(speech);
        speak = NewObject<ActionSpeak>();
        errors.attach(*speak);
    }
    void TearDown() override {
        SpeechService::setCurrent(nullptr);
        ActionFixture::TearDown();
    }
    // The sentence for the clock's present moment.
    static QString sentenceNow() {
        // A fresh Date follows the fixture clock, so after the clock is advanced this gives the
        // new sentence.
        const Date now;
        return "It is " + now.shortTime() + ", " + now.longDate();
    }

    std::shared_ptr<RecordingSpeechService> speech;
    std::shared_ptr<ActionSpeak> speak;
    ErrorLog errors;
};

TEST_F(SpeechActionsTest, NewActionsHaveAnEmptyMessage) {
    EXPECT_EQ(keysOf(*speak), kCommonKeys + QStringList{"MESG"});
    EXPECT_EQ(keysOf(*NewObject<ActionSpeakTime>()), kCommonKeys + QStringList{"MESG"});
    EXPECT_FALSE(speak->IsValid());
    EXPECT_TRUE(speak->HasGUI());
    // Speak time is valid with an empty message and has no dialog.
    EXPECT_TRUE(NewObject<ActionSpeakTime>()->IsValid());
    EXPECT_FALSE(NewObject<ActionSpeakTime>()->HasGUI());
    EXPECT_EQ(speak->ShellEquivalent(), "");
}

TEST_F(SpeechActionsTest, DescriptionsShortenLongMessages) {
    struct Case {
        const char* message;
        const char* description;
    };
    // Up to 20 characters the message is shown whole; longer ones are cut to 20 followed by "...".
    const Case cases[] = {
        {"", "Speak \"\""},
        {"Tea is ready", "Speak \"Tea is ready\""},
        {"12345678901234567890", "Speak \"12345678901234567890\""},         // 20: whole
        {"1234567890123456789012345", "Speak \"12345678901234567890...\""}, // 25: cut
        {"^0 and ^0", "Speak \"^0 and ^0\""}, // inserted once, not replaced again
    };
    for (const Case& c : cases) {
        speak->Parameter("MESG", c.message);
        EXPECT_EQ(speak->ActionDescription(), c.description) << c.message;
    }
    EXPECT_EQ(NewObject<ActionSpeakTime>()->ActionDescription(), "Speak the time");
}

TEST_F(SpeechActionsTest, SpeakingUnmutesFirstAndDoesNotInterrupt) {
    audio->mute = 1;
    speak->Parameter("MESG", "Tea is ready");
    QStringList changesWhenSpoken;
    // Takes the audio changes at the moment of speaking, proving the unmute came before the
    // speech.
    speech->onSpeak = [&] { changesWhenSpoken = audioChanges(); };
    speak->Execute();
    EXPECT_EQ(speech->texts, QStringList{"Tea is ready"});
    // The message is spoken without interrupting whatever is already being said.
    EXPECT_EQ(speech->interrupts, std::vector<bool>{false});
    EXPECT_TRUE(changesWhenSpoken.contains("setMuteValue 1 0"));
    EXPECT_TRUE(errors.reports.isEmpty());
    EXPECT_EQ(speak->ShellEquivalent(), "osascript -e 'say\"Tea is ready\"'");
}

TEST_F(SpeechActionsTest, AnEmptyMessageIsReportedAndNothingChanges) {
    // The output starts muted; an empty message is invalid, so it is neither unmuted nor spoken.
    audio->mute = 1;
    speak->Execute();
    EXPECT_EQ(errors.reports, QStringList{kInvalidReport});
    EXPECT_TRUE(speech->texts.isEmpty());
    EXPECT_TRUE(audioChanges().isEmpty());
}

TEST_F(SpeechActionsTest, NoSynthesizerIsReported) {
    speech->available = false;
    speak->Parameter("MESG", "Tea is ready");
    speak->Execute();
    EXPECT_EQ(errors.reports, QStringList{"-50 Speech is not available on this computer."});
}

TEST_F(SpeechActionsTest, SpeakTimeSpeaksAndKeepsTheSentence) {
    const auto speakTime = NewObject<ActionSpeakTime>();
    errors.attach(*speakTime);
    speakTime->Execute();
    const QString first = sentenceNow();
    EXPECT_EQ(speech->texts, QStringList{first});
    EXPECT_EQ(speakTime->Parameter("MESG").toString(), first);

    // 26 hours moves both the time and the date, so the sentence must differ; the shell line
    // already uses the new sentence before Execute.
    clock->advanceSeconds(3600 * 26);
    EXPECT_EQ(speakTime->ShellEquivalent(), "osascript -e 'say\"" + sentenceNow() + "\"'");
    EXPECT_NE(sentenceNow(), first);
    speakTime->Execute();
    EXPECT_EQ(speakTime->Parameter("MESG").toString(), sentenceNow());
    // What is stored is the last sentence spoken.
    const ActionPtr back = throughElementForm(speakTime);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Parameter("MESG").toString(), sentenceNow());
    EXPECT_TRUE(errors.reports.isEmpty());
}

TEST_F(SpeechActionsTest, WithABeepTheSpeechComesASecondLater) {
    speak->Parameter("MESG", "Tea is ready");
    speak->playAlertBeforeExec(true);
    // The driver runs the clock while ActionExecute waits after the beep.
    ClockDriver driver(clock);
    const std::int64_t start = clock->ticks();
    std::int64_t spokenAt = -1;
    speech->onSpeak = [&] { spokenAt = clock->ticks(); };
    // Goes through a factory copy and ActionExecute, the path that plays the beep before the
    // action.
    ActionFactory::ActionExecute(ActionFactory::NewActionCopy(speak));
    EXPECT_EQ(speech->texts, QStringList{"Tea is ready"});
    // At least 60 ticks pass between the start and the speech, the second of the test's name.
    EXPECT_GE(spokenAt - start, 60);
}

TEST_F(SpeechActionsTest, SpeakTimeWaitsAfterTheBeepAsAKindOfSpeak) {
    const auto speakTime = NewObject<ActionSpeakTime>();
    speakTime->playAlertBeforeExec(true);
    ClockDriver driver(clock);
    const std::int64_t start = clock->ticks();
    std::int64_t spokenAt = -1;
    speech->onSpeak = [&] { spokenAt = clock->ticks(); };
    // Speak time is registered without ActionFactory::Speaking, yet gets the same wait after the
    // beep.
    ActionFactory::ActionExecute(speakTime);
    EXPECT_GE(spokenAt - start, 60);
}

TEST(QtSpeechServiceTest, AnEngineThatCannotBeLoadedCannotSpeak) {
    QtSpeechService service(QStringLiteral("tarvex-no-such-engine"));
    // Both interrupt settings return false when the engine cannot be loaded.
    EXPECT_FALSE(service.speak(QStringLiteral("hello"), false));
    EXPECT_FALSE(service.speak(QStringLiteral("hello"), true));
}

} // namespace
