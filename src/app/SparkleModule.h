#pragma once

#include "platform/CFBase.h"
#include "platform/FolderItem.h"

#include <QString>
#include <cstdint>
#include <functional>

// The binding of the update-check library "Sparkle.framework": found on disk at run time, loaded
// as a bundle, its C entry points looked up by name; the events it posts to the application are
// answered here, and its settings are written as the application's user defaults.
namespace SparkleModule {

// The folder of the given type in the domain: "fram" (libraries) in the user's domain (-32763:
// $HOME/.local/lib) or in the local domain (-32765: /usr/local/lib). nullptr for another domain or
// type, or when the folder does not exist (create makes it).
FolderItemPtr FindFolder(std::int32_t domain, const QString& folderType, bool create);

// Tests put the two library folders elsewhere; an empty path goes back to the usual one.
void setFolderRootsForTesting(const QString& userLibraries, const QString& localLibraries);

namespace Sparkle {

// The loaded library bundle, 0 until Initialize found one; never released.
extern CFTypeRef SparkleBundle;
// The application's answers to the library's events; empty until the application sets them.
extern std::function<void(bool found, const QString& version)> FoundVersionHandler;
extern std::function<bool()> CancelQuitHandler;

// Loads the library from folder, else from the application's private Frameworks folder, the user's
// and the local library folder (the first found wins), calls its initialisation and installs the
// event handler.
void Initialize(const FolderItemPtr& folder);
// A check the user asked for. true only when the library's entry point was found and called.
bool CheckForUpdates(bool value);
// Automatic checks every seconds (0: none).
void CheckWithInterval(double seconds);
// A quiet check now; the library reports its outcome with a "Sprk" event.
void CheckStatus();

// The handler of the library's "Sprk" reports and of the "sQAP" command: noErr or eventNotHandledErr.
std::int32_t HandleSparkleEvent(void* callRef, void* event, void* userData);
void RegisterCarbonEventHandler();

void* GetSparkleFunction(const QString& name);
CFTypeRef CreateBundle(const FolderItemPtr& folder);
FolderItemPtr FindSparkleFrameworkInPrivateFrameworks();
FolderItemPtr FindSparkleFrameworkInUserFrameworks();
FolderItemPtr FindSparkleFrameworkInLocalFrameworks();

void UserDefault(const QString& key, const QString& value);
void UserDefaultCF(const QString& key, CFTypeRef value);

std::uint32_t OSTypeToUInt32(const QString& code);
QString StringFromCFURL(CFTypeRef url);
void LogUnableToLoadFunction(const QString& name);
QString SingleQuote(const QString& text);

// Forgets the bundle and the delegates and removes the event handler (tests).
void resetForTesting();

} // namespace Sparkle
} // namespace SparkleModule
