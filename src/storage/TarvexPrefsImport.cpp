/*
 * Moves the previous version's preferences into the current store in one pass. The previous prefs
 * file is read whole, and each value is captured into a queued write. The two action files become
 * Actions; a missing or unreadable one becomes an ActionNone and a note. Only after every read has
 * succeeded are the writes run. Then the previous folder is deleted. mOutcome and mMessage are
 * reset on each run and describe only the latest one.
 */
#include "storage/TarvexPrefsImport.h"

#include "foundation/TarvexGlobals.h"
#include "macsys/ZRK_LibMacFile.h"
#include "platform/BootVolume.h"
#include "platform/RuntimeException.h"
#include "platform/XmlDocument.h"
#include "storage/AppPreferences.h"
#include "storage/TarvexPrefs.h"
#include "storage/UnsupportedFormatException.h"
#include "timers/ActionFactory.h"
#include "timers/ActionNone.h"

#include <functional>
#include <memory>
#include <vector>

namespace {

// The previous prefs file and its section, plus the two action files, all sit in the preferences
// folder returned by TarvexGlobals::Tarvex_PreferencesFolder().
const QString kPreviousFileName = QStringLiteral("Tarvex Timer.prf");
const QString kPreviousSection = QStringLiteral("3.0.0");
const QString kStartupActionFile = QStringLiteral("startup.xml");
const QString kExitActionFile = QStringLiteral("exit.xml");

// The item a colon-separated path names, volume first: the start-up volume is the root, any other
// volume is looked for where the previous system mounted it. A "/" inside a name is the ":" of
// that name on this system.
FolderItemPtr itemOfHfsPath(const QString& path) {
    // Example: "Data:Music:a/b.aiff" splits into "Data", "Music" and "a:b.aiff", then becomes
    // "/Volumes/Data/Music/a:b.aiff". When "Data" is the boot volume's name, the empty first part
    // makes the path "/Music/a:b.aiff".
    QStringList parts = path.split(QLatin1Char(':'));
    for (QString& part : parts)
        part.replace(QLatin1Char('/'), QLatin1Char(':'));
    parts.first() =
        parts.first() == BootVolume::name() ? QString() : QStringLiteral("/Volumes/") + parts.first();
    return FolderItem::fromPath(parts.join(QLatin1Char('/')));
}

} // namespace

bool TarvexPrefsImport::importInto(AppPreferences& preferences) {
    return _checkForOldPrefFile(preferences);
}

// Returns true only on Outcome::Imported. Every other return leaves the store untouched and the
// folder in place, so a later run can try again.
bool TarvexPrefsImport::_checkForOldPrefFile(AppPreferences& preferences) {
    mOutcome = Outcome::NotRun;
    mMessage.clear();
    // Records the failure and yields false, so every failing branch can be written as "return
    // fail(reason)".
    auto fail = [this](const QString& reason) {
        mOutcome = Outcome::Failed;
        mMessage = QStringLiteral("The previous preferences were not imported: %1").arg(reason);
        return false;
    };
    try {
        const FolderItemPtr folder = TarvexGlobals::Tarvex_PreferencesFolder();
        // A null folder leaves previousFile null, which is reported as NoPreviousFile rather than
        // as a failure.
        const FolderItemPtr previousFile = folder ? folder->child(kPreviousFileName) : nullptr;
        if (!previousFile || !previousFile->exists()) {
            mOutcome = Outcome::NoPreviousFile;
            return false;
        }

        // Everything is read first: a file that does not read whole imports nothing.
        std::unique_ptr<TarvexPrefs> previous;
        // An UnsupportedFormatException from the constructor is turned into a failure here. A file
        // that opens but reads badly is caught by readOutcome() just below.
        try {
            previous = std::make_unique<TarvexPrefs>(previousFile, kPreviousSection);
        } catch (const UnsupportedFormatException& e) {
            return fail(e.message());
        }
        if (previous->readOutcome() != TarvexPrefs::ReadOutcome::Read)
            return fail(previous->readMessage());

        const TarvexPrefs& old = *previous;
        // The init-captures call the getters now, while the lambdas are being queued. Any
        // exception they raise therefore reaches the outer catch before a single write has run.
        std::vector<std::function<void()>> writes;
        auto copyInt = [&](const QString& key) {
            writes.push_back(
                [&preferences, key, value = old.getIntValue(key)] { preferences.value(key, value); });
        };
        auto copyBool = [&](const QString& key) {
            writes.push_back(
                [&preferences, key, value = old.getBoolValue(key)] { preferences.value(key, value); });
        };
        auto copyString = [&](const QString& key) {
            writes.push_back(
                [&preferences, key, value = old.getStrValue(key)] { preferences.value(key, value); });
        };

        // An empty path queues nothing, so the store keeps its own value for the iTunes
        // application.
        if (const QString path = old.getStrValue(QStringLiteral("app_iTunes")); !path.isEmpty())
            writes.push_back(
                [&preferences, item = FolderItem::fromPath(path)] { preferences.iTunesApp(item); });
        copyInt(QStringLiteral("prefPanel"));
        copyString(QStringLiteral("httpURL"));
        copyBool(QStringLiteral("checkvrs"));
        writes.push_back([&preferences, value = old.getDblValue(QStringLiteral("checkvrsdate"))] {
            preferences.value(QStringLiteral("checkvrsdate"), value);
        });
        copyBool(QStringLiteral("suDetected"));
        copyBool(QStringLiteral("updEvtLog"));
        copyBool(QStringLiteral("sendEvtLog"));
        copyInt(QStringLiteral("sendEvtLogRate"));
        copyString(QStringLiteral("sendEvtLogMail"));
        copyInt(QStringLiteral("tickerTm1"));
        copyInt(QStringLiteral("tickerTm2"));
        // Unlike app_iTunes, this path is colon-separated and goes through itemOfHfsPath.
        if (const QString path = old.getStrValue(QStringLiteral("tickerSounds")); !path.isEmpty())
            writes.push_back(
                [&preferences, item = itemOfHfsPath(path)] { preferences.tickerSoundFile(item); });
        copyBool(QStringLiteral("quitsilently"));
        copyBool(QStringLiteral("quitOnIdle"));
        copyBool(QStringLiteral("adminMode"));
        // The previous password is not carried into the new file: the key keeps an empty value.
        writes.push_back([&preferences] { preferences.value(QStringLiteral("adminPassword"), QString()); });
        copyBool(QStringLiteral("disableForceQuit"));
        copyBool(QStringLiteral("requiresStartupPassword"));
        copyBool(QStringLiteral("requiresBlankScreenPassword"));
        copyBool(QStringLiteral("logPasswordInsertFailed"));

        QStringList problems;
        // folder is non-null here because previousFile came from it. A bad action file only adds
        // to problems and yields ActionNone; it never fails the import.
        const ActionPtr onOpen = _createActionForData(folder->child(kStartupActionFile), &problems);
        const ActionPtr onExit = _createActionForData(folder->child(kExitActionFile), &problems);
        writes.push_back([&preferences, onOpen] { preferences.actionOnOpen(onOpen); });
        writes.push_back([&preferences, onExit] { preferences.actionOnExit(onExit); });

        // This is the only place the store is written, and it runs only after everything above has
        // been read.
        for (const auto& write : writes)
            write();

        mOutcome = Outcome::Imported;
        // Only now, with every value in the store, is the previous folder given up.
        const std::int32_t deleted = ZRK_LibMacFile::recursiveDelete(*folder);
        if (folder->exists())
            problems.append(QStringLiteral("the folder “%1” could not be deleted (error %2)")
                                .arg(folder->absolutePath())
                                .arg(deleted));
        mMessage = problems.join(QStringLiteral("; "));
        return true;
    } catch (const std::exception& e) {
        return fail(QString::fromUtf8(e.what()));
    }
}

// Walks the document's top-level nodes. The first "rootAction" whose first child is "ACTION"
// decides the result, and later ones are never looked at.
ActionPtr TarvexPrefsImport::_createActionForData(const FolderItemPtr& file, QStringList* problems) {
    auto note = [&](const QString& reason) {
        if (problems)
            problems->append(QStringLiteral("“%1”: %2").arg(file->name(), reason));
    };
    // A missing file adds no note, since having no action file is an ordinary case.
    if (!file || !file->exists())
        return NewObject<ActionNone>();
    try {
        XmlDocument document;
        document.loadFile(*file, ReadLimit::kActionFile);
        for (XmlNode node = document.firstChild(); !node.isNull(); node = node.nextSibling()) {
            if (node.name() != QStringLiteral("rootAction"))
                continue;
            const XmlNode element = node.firstChild();
            if (element.name() != QStringLiteral("ACTION"))
                continue;
            const QString kind = element.attribute(QStringLiteral("NAME"));
            const ActionPtr action = ActionFactory::NewAction(kind);
            if (!action)
                throw NilObjectException(QStringLiteral("no action of the kind \"%1\"").arg(kind));
            // The new action reads its parameters from the element's children, which is the same
            // layout Action::XmlWrite produces.
            action->XmlRead(element);
            return action;
        }
        // Reached when no top-level node matched.
        note(QStringLiteral("no \"rootAction\" element starting with an \"ACTION\" element"));
    } catch (const RuntimeException& e) {
        note(e.message());
    }
    return NewObject<ActionNone>();
}
