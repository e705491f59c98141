/*
 * Checks the registered file types against an expected table, and checks how their extensions
 * become filters in the open dialog. SetUp runs FileTypes::_Initialize before each test, and
 * kTypes gives the order, names, extensions and codes that registration must produce.
 * dialogFilters installs the Qt dialog service, queues a zero-delay shot that reads the modal file
 * dialog's name filters and rejects it, calls the open dialog, and then puts the test
 * environment's dialog service back. The last test checks that the five audio types' patterns
 * cover every extension the music library lists.
 */
#include "app/FileTypes.h"
#include "foundation/TarvexGlobals.h"
#include "platform/DialogService.h"
#include "platform/MusicLibrary.h"
#include "platform/QtDialogService.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include <vector>

namespace {
// One expected registration. Extensions form a semicolon-separated list, and a type with none has
// an empty list, which patterns() turns into no filter.
struct TypeRow {
    const char* name;
    const char* extensions;
    const char* macType;
    const char* macCreator;
};

// The rows are in the order FileType::registeredTypes must return, so the pairs at indices 5 and 6
// and at 8 and 9 are the ones the first test compares further.
const TypeRow kTypes[] = {
    {"Text", "", "TEXT", "ttxt"},
    {"document/appleScript", ".scpt", "ToyS", "osas"},
    {"audio/basic", ".ul;.au;.snd;.ulw", "ULAW", "????"},
    {"audio/aiff", ".aiff;.aif;.aifc;.cdda", "AIFF", "????"},
    {"audiofile", ".ogg;.oga;.wav;.flac", "sfil", "????"},
    {"audio/x-mpeg3", ".mp3;.swa", "MPG3", "????"},
    {"audio/x-mp3", ".mp3;.swa", "Mp3 ", "????"},
    {"Timer/Document", ".tmr", "TMRd", "TMRA"},
    {"application/iTunes", "", "APPL", "hook"},
    {"special/application", ".app", "APPL", "????"},
    {"document/automator", ".workflow", "????", "????"},
};

// The filters of the real open dialog for a filter text: the dialog is looked at as soon as it
// shows and cancelled.
QStringList dialogFilters(const QString& filter) {
    // The real Qt service is installed so that an actual QFileDialog opens. At the end it is
    // replaced by the test environment's service, not by whatever was current before.
    DialogService::setCurrent(std::make_shared<QtDialogService>());
    QStringList filters;
    // Queued before the modal dialog starts its own loop, so the shot runs while the dialog is the
    // active modal widget. If no QFileDialog is active, filters stays empty and the caller's
    // comparison fails.
    QTimer::singleShot(0, [&filters] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        filters = dialog->nameFilters();
        // Rejecting is a cancel, so Tarvex_OpenDialog returns null, as the next check expects.
        dialog->reject();
    });
    const FolderItemPtr chosen = TarvexGlobals::Tarvex_OpenDialog(nullptr, filter, nullptr);
    EXPECT_EQ(chosen, nullptr);
    // The no-op deleter keeps the shared_ptr from deleting the environment's service object, which
    // it does not own.
    DialogService::setCurrent(
        std::shared_ptr<DialogService>(&TestEnvironment::dialogs(), [](DialogService*) {}));
    return filters;
}
} // namespace

class FileTypesTest : public ::testing::Test {
protected:
    void SetUp() override { FileTypes::_Initialize(); }
};

TEST_F(FileTypesTest, TheElevenTypesAreRegisteredInOrder) {
    const std::vector<FileTypePtr> registered = FileType::registeredTypes();
    // ASSERT rather than EXPECT, so the loop below never indexes past kTypes when the counts
    // differ.
    ASSERT_EQ(registered.size(), std::size(kTypes));
    for (std::size_t i = 0; i < registered.size(); ++i) {
        SCOPED_TRACE(kTypes[i].name);
        EXPECT_EQ(registered[i]->Name, kTypes[i].name);
        EXPECT_EQ(registered[i]->Extensions, kTypes[i].extensions);
        EXPECT_EQ(registered[i]->MacType, kTypes[i].macType);
        EXPECT_EQ(registered[i]->MacCreator, kTypes[i].macCreator);
        EXPECT_TRUE(registered[i]->isRegistered());
    }
    // The two MP3 types differ only in their type codes; the last character is a blank.
    EXPECT_EQ(registered[6]->MacType.size(), 4);
    EXPECT_EQ(registered[5]->Extensions, registered[6]->Extensions);
    // iTunes and applications share the type code.
    EXPECT_EQ(registered[8]->MacType, registered[9]->MacType);
}

TEST_F(FileTypesTest, AccessorsGiveTheRegisteredTypesAndConvertToTheirNames) {
    EXPECT_EQ(FileTypes::TimerDocument()->toText(), "Timer/Document");
    EXPECT_EQ(FileTypes::TimerDocument()->Extensions, ".tmr");
    EXPECT_EQ(FileTypes::DocumentAppleScript()->toText(), "document/appleScript");
    EXPECT_EQ(FileTypes::SpecialApplication()->MacType, "APPL");
    EXPECT_EQ(FileTypes::DocumentAutomator()->toText(), "document/automator");
    EXPECT_EQ(FileType::registeredType("Timer/Document"), FileTypes::TimerDocument());
    // Converting again registers nothing new, and building again replaces, never doubles.
    FileTypes::_Initialize();
    // After a second _Initialize, the count stays eleven and the name lookup still gives the same
    // object as the accessor.
    EXPECT_EQ(FileType::registeredTypes().size(), std::size(kTypes));
    EXPECT_EQ(FileType::registeredType("Timer/Document"), FileTypes::TimerDocument());
}

TEST_F(FileTypesTest, TheOpenDialogShowsARegisteredTypeByItsExtensions) {
    // Each extension becomes a "*" glob. A registered type without extensions and an unregistered
    // name both give an empty list.
    EXPECT_EQ(FileType::patterns("Timer/Document"), QStringList({"*.tmr"}));
    EXPECT_EQ(FileType::patterns("Text"), QStringList());
    EXPECT_EQ(FileType::patterns("unknown"), QStringList());

    // One type gives its own filter, with "All files (*)" always appended last.
    EXPECT_EQ(dialogFilters(FileTypes::TimerDocument()->toText()),
              QStringList({"Timer/Document (*.tmr)", "All files (*)"}));
    // A type without extensions is passed over.
    EXPECT_EQ(dialogFilters("Text;Timer/Document"), QStringList({"Timer/Document (*.tmr)", "All files (*)"}));
    // For several types, the first filter joins all patterns in the order the types are named,
    // then one filter per type follows in that order. The two MP3 types share ".mp3;.swa", yet
    // those patterns appear only once in the joined filter.
    EXPECT_EQ(
        dialogFilters("audio/basic;audio/x-mp3;audio/x-mpeg3;audio/aiff;audiofile"),
        QStringList({"Supported files (*.ul *.au *.snd *.ulw *.mp3 *.swa *.aiff *.aif *.aifc *.cdda *.ogg "
                     "*.oga *.wav *.flac)",
                     "audio/basic (*.ul *.au *.snd *.ulw)", "audio/x-mp3 (*.mp3 *.swa)",
                     "audio/x-mpeg3 (*.mp3 *.swa)", "audio/aiff (*.aiff *.aif *.aifc *.cdda)",
                     "audiofile (*.ogg *.oga *.wav *.flac)", "All files (*)"}));
}

// The sound dialogs offer every kind of file that the music library lists.
TEST_F(FileTypesTest, TheSoundFilterTakesEveryAudioFileOfTheMusicLibrary) {
    QStringList offered;
    // Each library extension has no leading dot, so it is checked as "*." plus the extension
    // against these collected globs.
    for (const char* type : {"audio/basic", "audio/x-mp3", "audio/x-mpeg3", "audio/aiff", "audiofile"})
        offered << FileType::patterns(QString::fromLatin1(type));
    for (const QString& extension : MusicLibrary::audioExtensions())
        EXPECT_TRUE(offered.contains("*." + extension)) << extension.toStdString();
}
