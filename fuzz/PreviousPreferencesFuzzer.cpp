// Preference files of the previous version: the section reader with every getter, a change written
// back, and the one-time import into the current preferences that reads them at start-up.
#include "FuzzEnvironment.h"

#include "platform/UserFolder.h"
#include "storage/AppPreferences.h"
#include "storage/PreferencesImport.h"
#include "storage/TarvexPrefs.h"
#include "storage/TarvexPrefsImport.h"

#include <exception>
#include <filesystem>

namespace {
const char* const kKeys[] = {"prefPanel",    "sendEvtLogRate", "checkvrsdate", "httpURL", "app_iTunes",
                             "tickerSounds", "adminMode",      "when",         "list"};
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzEnvironment::prepare(argc, argv);
    PreviousPreferencesImport::setCurrent(std::make_shared<TarvexPrefsImport>());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = FuzzEnvironment::bytes(data, size);
    try {
        TarvexPrefs prefs(FuzzEnvironment::scratchFile(QStringLiteral("Tarvex Timer.prf"), bytes),
                          QStringLiteral("3.0.0"), QStringLiteral("2.0.0"));
        for (const char* key : kKeys) {
            const QString name = QString::fromLatin1(key);
            prefs.getIntValue(name);
            prefs.getDblValue(name);
            prefs.getStrValue(name);
            prefs.getBoolValue(name);
            prefs.getDateValue(name).sqlDateTime();
            prefs.getIntArrValue(name);
            prefs.getVariantValue(name);
        }
        prefs.setValue(QStringLiteral("prefPanel"), std::int32_t{3});
        prefs.writeToFile();
    } catch (const std::exception&) {
        // A layout that cannot be this format is refused by raising.
    }

    // The import at start-up: the previous file in its folder, then the current preferences made.
    namespace fs = std::filesystem;
    const fs::path tarvex = UserFolder::preferences()->path() / "Tarvex";
    std::error_code ignored;
    fs::remove_all(tarvex, ignored);
    fs::remove(UserFolder::preferences()->path() / "org.tarvex.Timer.plist", ignored);
    fs::create_directories(tarvex / "Timer", ignored);
    FolderItem(tarvex / "Timer" / "Tarvex Timer.prf").writeAll(bytes);
    try {
        NewObject<AppPreferences>();
    } catch (const std::exception&) {
    }
    FuzzEnvironment::afterInput();
    return 0;
}
