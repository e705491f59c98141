/*
 * Each method sets the next mail moment from the present Date plus the rate, or to 0, which isDue
 * never treats as due.
 */
#include "timers/LogMailSchedule.h"

#include "platform/Date.h"
#include "timers/MailLogSettings.h"

bool LogMailSchedule::isDue(double now) const {
    return mNext > 0 && now - mNext > 0;
}

void LogMailSchedule::resume(bool send, double rate) {
    if (!send)
        mNext = 0;
    else if (mNext <= 0)
        mNext = Date().totalSeconds() + rate;
}

bool LogMailSchedule::mailedNow(double rate) {
    if (rate <= 0) {
        mNext = 0;
        return false;
    }
    mNext = Date().totalSeconds() + rate;
    return true;
}

void LogMailSchedule::preferencesChanged(const MailLogSettings& settings) {
    mNext = settings.eventLogSend() ? Date().totalSeconds() + settings.eventLogSendRate() : 0;
}
