/*
 * Answers the mail-log settings from the preferences, locking the weak reference anew on each
 * call, so nothing here keeps the preferences alive.
 */
#include "storage/AppPreferencesMailLogSettings.h"

#include "storage/AppPreferences.h"

AppPreferencesMailLogSettings::AppPreferencesMailLogSettings(std::weak_ptr<const AppPreferences> preferences)
    : mPreferences(std::move(preferences)) {}

bool AppPreferencesMailLogSettings::eventLogSend() const {
    const auto preferences = mPreferences.lock();
    // Qualified so that it reaches the base's default instead of calling this override again.
    return preferences ? preferences->eventLogSend() : MailLogSettings::eventLogSend();
}

double AppPreferencesMailLogSettings::eventLogSendRate() const {
    const auto preferences = mPreferences.lock();
    return preferences ? preferences->eventLogSendRate() : MailLogSettings::eventLogSendRate();
}
