#pragma once

#include <memory>

class AppPreferences;

// The one-time import of the previous major version's preferences into a fresh preference store.
//
// AppPreferences::defaultValues calls importInto(*this) first, every time the store is filled with
// its defaults (first launch, a missing or damaged file, a version change), on the store's new
// empty dictionary. When it answers true, the store keeps exactly what the import wrote (plus the
// format version, which the store stamps itself) and no built-in default is applied; when it
// answers false, the built-in defaults are applied to whatever is there.
//
// How an import writes into the store:
// - plain values go in under their keys through the public AppPreferences::value(key, Variant)
//   setter, with the key and the value type the settings table gives (Int32, Double, Boolean,
//   String) — e.g. preferences.value(QStringLiteral("tickerTm1"), Variant(std::int32_t(10)));
// - file items, the speak message and the two actions go through the typed setters
//   (tickerSoundFile, iTunesApp, lastUsedSpeakMessage, actionOnOpen, actionOnExit), which store
//   them in their own stored forms (URL path, Base64 lines, parameter dictionary);
// - the administrator password of the previous file is NOT carried over: nothing reads it any
//   more, so "adminPassword" keeps the empty string. The store enforces this after a successful
//   import, whatever the import wrote under that key;
// - the import must not call write(): reading the preferences never writes the file.
//
// An import that fails part-way answers false; the defaults then overwrite the keys it set.
class PreviousPreferencesImport {
public:
    virtual ~PreviousPreferencesImport() = default;

    // Imports the previous preferences into preferences; true when a previous file was found and
    // imported. The default has nothing to import.
    virtual bool importInto(AppPreferences& preferences);

    // The import in use; the one that imports nothing unless another was installed.
    static PreviousPreferencesImport& current();
    // Installs an import (before the application creates its preferences); nullptr goes back to
    // the one that imports nothing.
    static void setCurrent(std::shared_ptr<PreviousPreferencesImport> import);
};
