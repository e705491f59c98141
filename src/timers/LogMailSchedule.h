#pragma once

class MailLogSettings;

// When a timer window's event log is mailed next: one moment (Date seconds), 0 while no mail is
// due. The window's timer manager keeps it and raises its mail once the moment has passed; the
// moment moves only through the operations below.
class LogMailSchedule {
public:
    // The moment after which the log is due; 0 means none.
    double nextMoment() const { return mNext; }
    // Takes moment as it is (a document's stored moment, before resume).
    void nextMoment(double moment) { mNext = moment; }
    // Whether the moment has strictly passed at now (Date seconds).
    bool isDue(double now) const;

    // A kept moment follows the present preferences as the window opens: dropped when mailing is
    // off, made one rate from now when it is on and none is kept.
    void resume(bool send, double rate);
    // The log is mailed now: the moment moves one rate on whatever the mail's outcome (no retry on
    // every tick). Without a valid rate nothing may be sent: the moment becomes 0, waiting for the
    // preferences to change, and the answer is false.
    bool mailedNow(double rate);
    // The log-mail preferences changed: a fresh moment one rate from now, none when mailing is off.
    void preferencesChanged(const MailLogSettings& settings);

private:
    double mNext = 0;
};
