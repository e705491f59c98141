/*
 * Tests the behaviour every action shares, through ActionNone, ActionPlaySystemSnd and OpenAction:
 * the default keys and their order, Parameter storage, "TIME" and "DATE" and the range "TIME" is
 * kept in, the alert text taken from the strings table, and copies. It also covers XML writing and
 * reading, restoring a stored dictionary, unmuting and reporting sound-output failures, log file
 * paths, Mac path conversion and the open dialog. Its last tests follow how a failure reaches the
 * action's own handler, the receiver it is routed to, or the default reporter, in that order of
 * precedence.
 */
#include "timers/ActionTestSupport.h"

#include "foundation/TemporaryBundle.h"
#include "platform/BootVolume.h"
#include "platform/Dictionary.h"
#include "platform/XmlDocument.h"
#include "support/SystemLogCapture.h"
#include "support/TestEnvironment.h"
#include "timers/ActionFactory.h"
#include "timers/ActionFailureReceiver.h"
#include "timers/ActionNone.h"
#include "timers/ActionPlaySystemSnd.h"

#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace actiontest;

namespace {

// An ActionNone whose protected services can be called and whose acceptance of a picked file is set
// by the test.
class OpenAction : public ActionNone {
public:
    using Action::LogTarget;
    using Action::LogTargetPath;
    using Action::NotifyActionErrorEvent;
    using Action::OpenDialogRun;
    using Action::unMutedSound;

    // False by default, so any pick is refused until a test sets it.
    bool acceptPick = false;

protected:
    // Decides whether a picked file is accepted by OpenDialogRun.
    bool OpenDialogIsSelectionRight(const FolderItemPtr&) override { return acceptPick; }
};

// One expected key: its name, the kind of Variant stored, and the value.
struct ExpectedKey {
    const char* key;
    VariantKind kind;
    Variant value;
};

// The eight keys every new action holds first, in this order; kinds with keys of their own add
// them after these.
const std::vector<ExpectedKey>& commonDefaults() {
    static const std::vector<ExpectedKey> keys = {
        {"NAME", VariantKind::String, "ActionNone"},
        {"URL", VariantKind::String, ""},
        {"LOGF", VariantKind::String, ""},
        {"BEEP", VariantKind::Boolean, false},
        {"ALRT", VariantKind::Boolean, false},
        {"ALRTMSG", VariantKind::String, "Tarvex Timer - Action Done"},
        {"TIME", VariantKind::Int32, std::int32_t{0}},
        {"DATE", VariantKind::Int32, std::int32_t{0}},
    };
    return keys;
}

// Key names in the dictionary's order, so two actions can be compared key by key, order included.
QStringList keysOf(const Action& action) {
    QStringList keys;
    for (const Variant& key : action.propertiesList()->keys())
        keys.append(key.toString());
    return keys;
}

class ActionTest : public ActionFixture {};

// The dictionary is checked again after Execute: running ActionNone adds no key and shows no
// message.
TEST_F(ActionTest, NewActionNoneHoldsExactlyTheCommonKeysInOrder) {
    const auto action = NewObject<ActionNone>();
    const DictionaryPtr params = action->propertiesList();
    ASSERT_EQ(params->count(), commonDefaults().size());
    for (std::size_t i = 0; i < commonDefaults().size(); ++i) {
        const ExpectedKey& expected = commonDefaults()[i];
        SCOPED_TRACE(expected.key);
        EXPECT_EQ(params->keyAt(i).toString(), QString::fromUtf8(expected.key));
        EXPECT_EQ(params->valueAt(i).kind(), expected.kind);
        EXPECT_EQ(params->valueAt(i), expected.value);
    }
    EXPECT_EQ(action->Name(), "ActionNone");
    EXPECT_TRUE(action->IsValid());
    EXPECT_FALSE(action->HasGUI());
    EXPECT_EQ(action->ShellEquivalent(), "");
    EXPECT_EQ(action->ActionTarget(), nullptr);
    EXPECT_EQ(action->ActionDescription(), "No Action");
    EXPECT_FALSE(action->IsRunning());
    action->Execute();
    EXPECT_EQ(params->count(), commonDefaults().size());
    EXPECT_TRUE(dialogs().messages.empty());
}

// Writing "NAME" through Parameter is ignored; every other key is stored, and a missing one reads
// as nil.
TEST_F(ActionTest, ParameterStoresAnyKeyButNeverTheKindName) {
    const auto action = NewObject<ActionNone>();
    action->Parameter("NAME", "PlaySystemSound");
    action->Parameter("ZZZZ", std::int32_t{7});
    action->Parameter("URL", "/tmp/x");
    EXPECT_EQ(action->Name(), "ActionNone");
    EXPECT_EQ(action->Parameter("ZZZZ"), Variant(std::int32_t{7}));
    EXPECT_EQ(action->Parameter("URL").toString(), "/tmp/x");
    EXPECT_TRUE(action->Parameter("MISSING").isNil());
}

// ActionTime(600) stores a Double; ActionDate then resets "TIME" to the Int32 0 of a new action.
TEST_F(ActionTest, TimeAndDateExcludeEachOther) {
    const auto action = NewObject<ActionNone>();
    action->ActionTime(600);
    EXPECT_EQ(action->Parameter("TIME").kind(), VariantKind::Double);
    EXPECT_EQ(action->ActionTime(), 600.0);
    EXPECT_EQ(action->Parameter("DATE").kind(), VariantKind::Int32);
    EXPECT_EQ(action->ActionDate(), 0.0);

    action->ActionDate(1.5e9);
    EXPECT_EQ(action->ActionDate(), 1.5e9);
    EXPECT_EQ(action->Parameter("TIME"), Variant(std::int32_t{0}));
    EXPECT_EQ(action->Parameter("TIME").kind(), VariantKind::Int32);
}

// "TIME" is whole seconds from 0 to what 32 bits hold, however it comes in: from a document (a
// text), from the preferences (a number or a text), or set (the bus, the fields). A fraction is
// dropped; a negative or no number at all is refused: read as 0, set as no change. Each change
// makes one line in the system log; a value kept as it is makes none.
TEST_F(ActionTest, TimesAreWholeSecondsFromZeroAndWhatIsNotIsRefusedAndLogged) {
    // Each row holds the stored text, the time expected after reading and whether a log line is
    // expected: "90.5" reads as 90 and is logged, "2147483648" is over 32 bits and reads as 0.
    const struct {
        const char* stored;
        double read;
        bool logged;
    } cases[] = {
        {"0", 0, false},    {"90", 90, false},       {"2147483647", 2147483647, false},
        {"-5", 0, true},    {"0.01", 0, true},       {"90.5", 90, true},
        {"abc", 0, true},   {"nan", 0, true},        {"inf", 0, true},
        {"1e300", 0, true}, {"2147483648", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        XmlDocument file;
        file.loadXml(QStringLiteral("<ACTION NAME=\"ActionNone\"><TIME>%1</TIME></ACTION>").arg(c.stored));
        auto preferences = std::make_shared<Dictionary>();
        preferences->setValue("NAME", QStringLiteral("ActionNone"));
        preferences->setValue("TIME", QString(c.stored));
        // The same text goes through both reading paths: the document element and the preferences
        // dictionary.
        const std::function<void(Action&)> reads[] = {
            [&](Action& read) { read.XmlRead(file.documentElement()); },
            [&](Action& read) { read.propertiesList(preferences); }};
        for (const auto& readInto : reads) {
            SystemLogCapture log;
            const auto read = NewObject<ActionNone>();
            readInto(*read);
            EXPECT_EQ(read->ActionTime(), c.read);
            // The stored value itself is corrected as it is read, not only the accessor's answer.
            EXPECT_EQ(read->Parameter("TIME").toDouble(), c.read) << "brought into range as it was read";
            if (!c.logged) {
                EXPECT_TRUE(log.lines.isEmpty());
            } else {
                ASSERT_EQ(log.lines.size(), 1);
                EXPECT_TRUE(log.lines[0].contains(QStringLiteral("\"%1\"").arg(c.stored)))
                    << log.lines[0].toStdString();
            }
        }
    }

    // Set from the bus or a field: a refused time leaves the time as it was.
    const struct {
        double given;
        double kept;
        bool logged;
    } sets[] = {{0, 0, false},   {3600, 3600, false},       {90.75, 90, true},
                {-5, 600, true}, {std::nan(""), 600, true}, {1e300, 600, true}};
    for (const auto& c : sets) {
        SCOPED_TRACE(c.given);
        const auto action = NewObject<ActionNone>();
        // Starting from 600 makes a refused set visible as no change.
        action->ActionTime(600);
        SystemLogCapture log;
        action->ActionTime(c.given);
        EXPECT_EQ(action->ActionTime(), c.kept);
        EXPECT_EQ(log.lines.size(), c.logged ? 1 : 0);
    }

    // A value put there by other ways is read as no span when no timer can count it.
    const auto other = NewObject<ActionNone>();
    // Values stored through Parameter skip the checks; ActionTime still answers 0 for each.
    for (const Variant& value : {Variant(-5.0), Variant(QStringLiteral("abc")), Variant(std::nan(""))}) {
        other->Parameter("TIME", value);
        EXPECT_EQ(other->ActionTime(), 0.0);
    }
}

// Each setter stores its key, and the getters read the same keys back.
TEST_F(ActionTest, TypedAccessorsReadTheirKeys) {
    const auto action = NewObject<ActionNone>();
    action->playAlertBeforeExec(true);
    action->displayAlertBeforeExec(true);
    action->displayAlertMessage("Tea is ready");
    EXPECT_EQ(action->Parameter("BEEP"), Variant(true));
    EXPECT_EQ(action->Parameter("ALRT"), Variant(true));
    EXPECT_EQ(action->Parameter("ALRTMSG").toString(), "Tea is ready");
    EXPECT_TRUE(action->playAlertBeforeExec());
    EXPECT_TRUE(action->displayAlertBeforeExec());
    EXPECT_EQ(action->displayAlertMessage(), "Tea is ready");
}

// The alert text comes from the table when the action is made: a missing key gives the key itself,
// a text with two placeholders keeps the second.
TEST_F(ActionTest, DefaultAlertTextFollowsTheTable) {
    struct Case {
        const char* table; // nullptr: no table at all
        const char* expectedAlert;
        const char* expectedDescription;
    };
    // The first row has no table at all; the second maps the default text to one with two
    // placeholders, where the first is filled with the same name that opens the default text and
    // "^1" stays as written.
    const Case cases[] = {
        {nullptr, "Tarvex Timer - Action Done", "ActionNone"},
        {"\"^0 - Action Done\" = \"^0 fertig (^1)\";\n\"ActionNone\" = \"Nichts\";\n",
         "Tarvex Timer fertig (^1)", "Nichts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table ? c.table : "no table");
        // The table is written before the application bundle is opened, and the action is made
        // after, so it reads the table.
        TemporaryBundle bundle;
        if (c.table)
            bundle.write("en.lproj/actionframework.strings", c.table);
        ZRKAppBundle ownApp;
        ownApp.open();
        const auto action = NewObject<ActionNone>();
        EXPECT_EQ(action->displayAlertMessage(), c.expectedAlert);
        EXPECT_EQ(action->ActionDescription(), c.expectedDescription);
    }
}

// The copy has the same keys in the same order in its own dictionary, but object values such as
// "OBJ" point at the same Dictionary.
TEST_F(ActionTest, CopyHoldsTheSourceParametersInADictionaryOfItsOwn) {
    const auto source = NewObject<ActionPlaySystemSnd>();
    source->Parameter("URL", "/tmp/a.oga");
    source->Parameter("NTMS", std::int32_t{4});
    const auto shared = std::make_shared<Dictionary>();
    source->Parameter("OBJ", shared);

    const auto copy = NewObject<ActionPlaySystemSnd>(ActionPtr(source));
    EXPECT_EQ(keysOf(*copy), keysOf(*source));
    EXPECT_NE(copy->propertiesList(), source->propertiesList());
    EXPECT_EQ(copy->Parameter("NTMS"), Variant(std::int32_t{4}));
    EXPECT_EQ(copy->Parameter("OBJ").toDictionary(), shared); // objects are shared, not duplicated

    // Changing the copy leaves the source's URL as it was.
    copy->Parameter("URL", "/tmp/b.oga");
    EXPECT_EQ(source->Parameter("URL").toString(), "/tmp/a.oga");
}

// Copying an ActionNone into a PlaySystemSnd keeps the name "ActionNone" and only its eight keys.
TEST_F(ActionTest, CopyKeepsTheSourceKindNameAndOnlyItsKeys) {
    // The kind's own constructor does not run: keys the source lacks stay missing.
    const auto source = NewObject<ActionNone>();
    const auto copy = NewObject<ActionPlaySystemSnd>(ActionPtr(source));
    EXPECT_EQ(copy->Name(), "ActionNone");
    EXPECT_TRUE(copy->Parameter("NTMS").isNil());
    EXPECT_EQ(keysOf(*copy), keysOf(*source));
}

// From nil the copy has the class's name and only the common keys; "NTMS" stays missing.
TEST_F(ActionTest, CopyOfNilHoldsTheDefaultsOfTheNewKind) {
    const auto copy = NewObject<ActionPlaySystemSnd>(ActionPtr());
    EXPECT_EQ(copy->Name(), "PlaySystemSound");
    EXPECT_EQ(copy->propertiesList()->count(), commonDefaults().size());
    EXPECT_TRUE(copy->Parameter("NTMS").isNil());
}

class ActionXmlTest : public ActionFixture {
protected:
    // Appends an "ACTION" element to the document and writes the action into it.
    XmlNode write(const ActionPtr& action) {
        XmlNode element = doc.appendElement("ACTION");
        action->XmlWrite(&doc, element);
        return element;
    }
    XmlDocument doc;
};

// The name goes into the attribute, and each other key becomes a child with one text node, in
// dictionary order.
TEST_F(ActionXmlTest, WritesTheNameAttributeAndOneChildPerOtherKeyInOrder) {
    const auto action = NewObject<ActionPlaySystemSnd>();
    action->Parameter("URL", "/tmp/a b.oga");
    // This kind keeps "BEEP" false, so "False" is written.
    action->playAlertBeforeExec(true); // ignored by this kind
    action->displayAlertBeforeExec(true);
    // Written as the value's text, whatever the value (a fraction no time keeps, here).
    action->Parameter("TIME", 90.25);
    const XmlNode element = write(action);

    EXPECT_EQ(element.attribute("NAME"), "PlaySystemSound");
    QStringList names;
    QStringList texts;
    for (XmlNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        names.append(child.name());
        ASSERT_EQ(child.childCount(), 1);
        EXPECT_EQ(child.firstChild().type(), XmlNodeType::Text);
        texts.append(child.textContent());
    }
    // "NAME" is not among the children.
    EXPECT_EQ(names, QStringList({"URL", "LOGF", "BEEP", "ALRT", "ALRTMSG", "TIME", "DATE", "NTMS", "SPTM"}));
    EXPECT_EQ(texts, QStringList({"/tmp/a b.oga", "", "False", "True", "Tarvex Timer - Action Done", "90.25",
                                  "0", "1", "1"}));
}

// Writes an action, parses the document's text again and reads it into a new action made by the
// name attribute.
TEST_F(ActionXmlTest, RoundTripThroughTheFactoryGivesTheSameKeysAsStrings) {
    const auto action = NewObject<ActionNone>();
    action->playAlertBeforeExec(true);
    action->ActionDate(1712345678.5);
    action->Parameter("LOGF", "'/tmp/log file.txt'");
    const XmlNode element = write(action);

    // Through the text form, as the settings file does.
    XmlDocument reread;
    reread.loadXml(doc.toString());
    const XmlNode stored = reread.documentElement();
    const ActionPtr back = ActionFactory::NewAction(stored.attribute("NAME"));
    ASSERT_NE(back, nullptr);
    back->XmlRead(stored);

    EXPECT_EQ(keysOf(*back), keysOf(*action));
    const DictionaryPtr params = back->propertiesList();
    for (std::size_t i = 0; i < params->count(); ++i) {
        SCOPED_TRACE(params->keyAt(i).toString().toStdString());
        // Children without content (the empty texts) leave the kind's default, which is a String too.
        EXPECT_EQ(params->valueAt(i).kind(), VariantKind::String);
    }
    EXPECT_TRUE(back->playAlertBeforeExec());
    EXPECT_FALSE(back->displayAlertBeforeExec());
    EXPECT_EQ(back->ActionDate(), 1712345678.5);
    EXPECT_EQ(back->ActionTime(), 0.0);
    EXPECT_EQ(back->Parameter("LOGF").toString(), "'/tmp/log file.txt'");
}

// The text node "some text" and the empty "NTMS" are passed over, so "NTMS" keeps its default 1;
// the "NAME" child does not change the name; the unknown "EXTRA" is kept as the text "42".
TEST_F(ActionXmlTest, ReaderPassesOverEmptyChildrenTheNameAndKeepsUnknownKeys) {
    XmlDocument source;
    source.loadXml("<ACTION NAME=\"PlaySystemSound\">some text<NTMS></NTMS><URL>/x.oga</URL>"
                   "<NAME>ActionNone</NAME><EXTRA>42</EXTRA><TIME><b>9</b></TIME></ACTION>");
    const auto action = NewObject<ActionPlaySystemSnd>();
    action->XmlRead(source.documentElement());
    EXPECT_EQ(action->Parameter("NTMS"), Variant(std::int32_t{1}));
    EXPECT_EQ(action->Parameter("URL").toString(), "/x.oga");
    EXPECT_EQ(action->Name(), "PlaySystemSound");
    EXPECT_EQ(action->Parameter("EXTRA"), Variant("42"));
    // A child whose first node is an element has no text of its own: an empty time, no span.
    EXPECT_EQ(action->Parameter("TIME").toDouble(), 0.0);
    EXPECT_EQ(action->ActionTime(), 0.0);
}

// A nil document writes nothing; a null element and a null node are passed over, and the defaults
// stay.
TEST_F(ActionXmlTest, NothingIsWrittenWithoutADocumentOrElement) {
    const auto action = NewObject<ActionNone>();
    XmlNode element = doc.appendElement("ACTION");
    action->XmlWrite(nullptr, element);
    EXPECT_FALSE(element.hasAttribute("NAME"));
    EXPECT_EQ(element.childCount(), 0);
    action->XmlWrite(&doc, XmlNode()); // no crash, nothing to write into
    action->XmlRead(XmlNode());
    EXPECT_EQ(action->propertiesList()->count(), commonDefaults().size());
}

// The control character 0x01 cannot be written in XML: the name attribute is already out, the URL
// element stays empty, and the keys after it are not written.
TEST_F(ActionXmlTest, AValueThatXmlCannotCarryEndsTheWritingSilently) {
    const auto action = NewObject<ActionNone>();
    action->Parameter("URL", QString("bad") + QChar(0x01));
    XmlNode element = write(action);
    EXPECT_EQ(element.attribute("NAME"), "ActionNone");
    // "URL" is the first child: its element stays, without text, and nothing follows it.
    ASSERT_EQ(element.childCount(), 1);
    EXPECT_EQ(element.firstChild().name(), "URL");
}

// propertiesList gives the dictionary the action reads, not a copy.
TEST_F(ActionTest, PropertiesListIsTheLiveDictionary) {
    const auto action = NewObject<ActionNone>();
    action->propertiesList()->setValue("URL", "/live");
    EXPECT_EQ(action->Parameter("URL").toString(), "/live");
}

// A dictionary is restored only when its "NAME" matches the action's kind.
TEST_F(ActionTest, StoredDictionaryRestoresOnlyIntoTheSameKind) {
    const auto stored = NewObject<ActionPlaySystemSnd>();
    stored->Parameter("NTMS", std::int32_t{3});
    stored->displayAlertBeforeExec(true);
    stored->Parameter("ONLY", "here");
    const DictionaryPtr dict = stored->propertiesList();

    // The PlaySystemSound dictionary changes nothing in an ActionNone: "ALRT" stays false and
    // "ONLY" is not added.
    const auto other = NewObject<ActionNone>();
    other->propertiesList(dict);
    EXPECT_FALSE(other->displayAlertBeforeExec());
    EXPECT_TRUE(other->Parameter("ONLY").isNil());

    // A dictionary without "NAME" is ignored, and so is nullptr.
    const auto noName = std::make_shared<Dictionary>();
    noName->setValue("ALRT", true);
    const auto same = NewObject<ActionPlaySystemSnd>();
    same->propertiesList(noName);
    EXPECT_FALSE(same->displayAlertBeforeExec());
    same->propertiesList(nullptr);

    // The matching dictionary is merged: its values come in with their own kinds, "KEEP" stays,
    // and the action keeps a dictionary of its own.
    same->Parameter("KEEP", "mine");
    same->propertiesList(dict);
    EXPECT_EQ(same->Parameter("ALRT").kind(), VariantKind::Boolean);
    EXPECT_TRUE(same->displayAlertBeforeExec());
    EXPECT_EQ(same->Parameter("NTMS"), Variant(std::int32_t{3}));
    EXPECT_EQ(same->Parameter("ONLY").toString(), "here");
    EXPECT_EQ(same->Parameter("KEEP").toString(), "mine");
    EXPECT_NE(same->propertiesList(), dict);
}

// An output that is not muted is left alone; a muted one is unmuted, then its volume set.
TEST_F(ActionTest, UnmutingTouchesOnlyAMutedOutput) {
    const auto action = NewObject<OpenAction>();
    audio->mute = 0;
    audio->level = 0;
    action->unMutedSound();
    EXPECT_TRUE(audioChanges().isEmpty());

    audio->mute = 1;
    action->unMutedSound();
    EXPECT_EQ(audioChanges(), QStringList({"setMuteValue 1 0", "setVolume 16777472"}));

    // A mute state that can't be read counts as not muted (the sound output reports the failure).
    audio->calls.clear();
    audio->mute = 1;
    audio->muteFailure = "!dev";
    action->unMutedSound();
    EXPECT_TRUE(audioChanges().isEmpty());
}

// The sound output's failures reach the action's failure report (the timer's event log, the Test
// button's box): a device or mute state that can't be read once while that lasts, a refused change
// at every change tried; a missing sound server is passed over in silence.
TEST_F(ActionTest, SoundOutputFailuresAreReportedByTheActionThatUnmutes) {
    // Each row sets the failures of one audio output and the reports expected over three calls of
    // unMutedSound.
    struct Case {
        const char* name;
        QString deviceFailure;
        QString muteFailure;
        QString setMuteFailure;
        QString setVolumeFailure;
        bool available;
        // Of each of three sounds in a row.
        QStringList reports;
    };
    const Case cases[] = {
        {"no default device",
         "!dev",
         "",
         "",
         "",
         true,
         {"-50 The sound output could not be changed: there is no default sound output device."}},
        {"mute unreadable",
         "",
         "!dev",
         "",
         "",
         true,
         {"-50 The sound output could not be changed: there is no default sound output device."}},
        {"unmuting refused", "", "", "what", "", true,
         QStringList(3, "-50 The sound output could not be changed: the sound server refused the change.")},
        {"no answer in time", "", "", "!run", "", true,
         QStringList(3,
                     "-50 The sound output could not be changed: the sound server did not answer in time.")},
        // Unmuted at the first sound, so the full volume is asked for once.
        {"full volume refused",
         "",
         "",
         "",
         "what",
         true,
         {"-50 The sound output could not be changed: the sound server refused the change."}},
        {"full volume not answered in time",
         "",
         "",
         "",
         "!run",
         true,
         {"-50 The sound output could not be changed: the sound server did not answer in time."}},
        {"no sound server", "", "", "", "", false, {}},
    };
    // Cleared so the last check sees only messages from this test.
    TestEnvironment::dialogs().clear();
    for (const Case& c : cases) {
        auto output = std::make_shared<RecordingAudioOutputService>();
        output->mute = 1;
        output->deviceFailure = c.deviceFailure;
        output->muteFailure = c.muteFailure;
        output->setMuteFailure = c.setMuteFailure;
        output->setVolumeFailure = c.setVolumeFailure;
        output->available = c.available;
        // A fresh output for each row, so no failure or mute state carries over.
        AudioOutputService::setCurrent(output);
        const auto action = NewObject<OpenAction>();
        QStringList reports;
        action->ActionError = [&reports](std::int32_t code, const QString& message) {
            reports << QStringLiteral("%1 %2").arg(code).arg(message);
        };
        // Three calls: a device or mute-state failure is reported once, a refused unmute at each
        // call, and a refused volume once, since the first call already unmuted.
        for (int sound = 0; sound < 3; ++sound)
            action->unMutedSound();
        EXPECT_EQ(reports, c.reports) << c.name;
    }
    // Failures go only to the action's report, never to a message box.
    EXPECT_TRUE(TestEnvironment::dialogs().messages.empty()) << "no box at a timer's moment";
}

// The file name holds a quote, a double quote, a blank and "$", so it needs quoting as a shell
// path.
TEST_F(ActionTest, LogFileIsKeptAsAShellPathAndReadBack) {
    QTemporaryDir folder;
    const FolderItemPtr log = FolderItem::fromPath(folder.path() + "/it's a \"log\" $x.txt");
    const auto action = NewObject<OpenAction>();
    action->LogEnable(log);
    EXPECT_EQ(action->LogTargetPath(), log->shellPath());
    ASSERT_NE(action->LogTarget(), nullptr);
    EXPECT_EQ(action->LogTarget()->absolutePath(), log->absolutePath());

    // A double-quoted path with escaped quotes and a path with a backslash-escaped blank both read
    // back as plain paths.
    action->Parameter("LOGF", "\"/tmp/a \\\"b\\\"\"");
    EXPECT_EQ(action->LogTarget()->absolutePath(), "/tmp/a \"b\"");
    action->Parameter("LOGF", "/tmp/with\\ blank");
    EXPECT_EQ(action->LogTarget()->absolutePath(), "/tmp/with blank");

    // nullptr clears both the stored path and the target.
    action->LogEnable(nullptr);
    EXPECT_EQ(action->LogTargetPath(), "");
    EXPECT_EQ(action->LogTarget(), nullptr);
}

// A path on the boot volume named "Disk" starts at "/", a path on another volume goes under
// "/Volumes", a "/" inside a part is kept, and the result is wrapped in double quotes.
TEST_F(ActionTest, MacPathsBecomeQuotedPosixPaths) {
    BootVolume::setName(QStringLiteral("Disk"));
    const auto action = NewObject<ActionNone>();
    EXPECT_EQ(action->MacPathToUnixPath("Disk:Users:ann:log.txt"), "\"/Users/ann/log.txt\"");
    EXPECT_EQ(action->MacPathToUnixPath("Backup:logs:a.txt"), "\"/Volumes/Backup/logs/a.txt\"");
    EXPECT_EQ(action->MacPathToUnixPath("Disk:a/b c"), "\"/a/b c\"");
    // Restores the boot volume name for later tests.
    BootVolume::setName(std::nullopt);
}

// With no answer queued the dialog counts as cancelled: the request is made, but nothing is shown
// or stored.
TEST_F(ActionTest, OpenDialogStoresOnlyAnAcceptedPick) {
    const auto action = NewObject<OpenAction>();
    action->Parameter("URL", "/before");
    const FolderItemPtr pick = FolderItem::fromPath("/tmp/picked.oga");

    // Cancelled.
    action->OpenDialogRun("Choose", nullptr, "audio/ogg");
    ASSERT_EQ(dialogs().openRequests.size(), 1u);
    EXPECT_EQ(dialogs().openRequests[0].title, "Choose");
    EXPECT_EQ(dialogs().openRequests[0].filter, "audio/ogg");
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_EQ(action->Parameter("URL").toString(), "/before");

    // Refused: one message, the target unchanged.
    dialogs().fileAnswers.push_back(pick);
    action->OpenDialogRun("Choose", nullptr, "");
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(dialogs().messages[0].message, "This is not the right kind of file");
    EXPECT_EQ(dialogs().openRequests.size(), 2u);
    EXPECT_EQ(action->Parameter("URL").toString(), "/before");

    // Accepted, the pick's path is stored and no new message appears.
    action->acceptPick = true;
    dialogs().fileAnswers.push_back(pick);
    action->OpenDialogRun("Choose", nullptr, "");
    EXPECT_EQ(action->Parameter("URL").toString(), "/tmp/picked.oga");
    EXPECT_EQ(dialogs().messages.size(), 1u);
}

// Without a handler or a default reporter a report is dropped; with the default set it hears the
// report; once ActionError is set, only the handler does.
TEST_F(ActionTest, ErrorsGoToTheHandlerElseTheDefaultReporterElseNowhere) {
    const auto action = NewObject<OpenAction>();
    action->NotifyActionErrorEvent(-50, "lost"); // neither: nothing happens, nothing is shown
    EXPECT_TRUE(dialogs().messages.empty());

    QStringList reported;
    Action::setDefaultErrorReporter([&](const Action& from, std::int32_t code, const QString& message) {
        reported.append(QStringLiteral("default %1 %2 %3").arg(from.Name()).arg(code).arg(message));
    });
    action->NotifyActionErrorEvent(-50, "one");
    action->ActionError = [&](std::int32_t code, const QString& message) {
        reported.append(QStringLiteral("own %1 %2").arg(code).arg(message));
    };
    action->NotifyActionErrorEvent(-50, "two");
    EXPECT_EQ(reported, QStringList({"default ActionNone -50 one", "own -50 two"}));
    Action::setDefaultErrorReporter(nullptr);
}

// A report without a handler goes to the holder that the action's failures are routed to, whenever
// it comes; the action's own handler still comes first, and once the holder is gone the default
// reporter hears it.
TEST_F(ActionTest, ErrorsWithoutAHandlerGoToTheHolderTheyAreRoutedTo) {
    // Reports follow the order: own handler, then the routed receiver, then the default reporter.
    const auto action = NewObject<OpenAction>();
    QStringList reported;
    Action::setDefaultErrorReporter(
        [&](const Action&, std::int32_t, const QString& message) { reported.append("default " + message); });
    auto first =
        ActionFailureReceiver::make([&](const QString& message) { reported.append("first " + message); });
    auto second =
        ActionFailureReceiver::make([&](const QString& message) { reported.append("second " + message); });
    // Routing to the second receiver replaces the first.
    action->routeFailuresTo(first);
    action->NotifyActionErrorEvent(-50, "one");
    // Another holder takes the action: the first hears no more of it.
    action->routeFailuresTo(second);
    action->NotifyActionErrorEvent(-50, "two");
    // With its own handler set, "three" reaches only the handler; clearing it lets later reports
    // go on to the receiver or the default.
    action->ActionError = [&](std::int32_t, const QString& message) { reported.append("own " + message); };
    action->NotifyActionErrorEvent(-50, "three");
    action->ActionError = nullptr;
    // A copy has no holder until one takes it.
    const ActionPtr copy = ActionFactory::NewActionCopy(action);
    ASSERT_TRUE(copy);
    // The copy holds no receiver, so the report below goes to the default reporter.
    EXPECT_TRUE(copy->failureReceiver().expired());
    Action::reportWithoutHandler(*copy, -50, "four");
    // The holder is gone.
    second.reset();
    action->NotifyActionErrorEvent(-50, "five");
    EXPECT_EQ(reported,
              QStringList({"first one", "second two", "own three", "default four", "default five"}));
    Action::setDefaultErrorReporter(nullptr);
}

} // namespace
