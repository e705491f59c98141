#pragma once

#include "platform/FolderItem.h"

// The application object of the framework: the one instance that the system's code reaches as the
// application. It is a plain object beside the QApplication, so tests can make their own. The
// newest living instance is the current one.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The current application object, or nullptr when there is none.
    static Application* current();

    int majorVersion() const { return mMajor; }
    int minorVersion() const { return mMinor; }
    int bugVersion() const { return mBug; }
    int nonReleaseVersion() const { return mNonRelease; }
    void setVersion(int major, int minor, int bug, int nonRelease);

    // The running program's executable file.
    FolderItemPtr executableFile() const;
    // Lets the event loop run for up to the given number of milliseconds. When no loop runs any
    // more because the application was told to quit, the application is ending from then on.
    void DoEvents(int milliseconds);

    // The application is ending: its end was asked for without questions (a termination signal,
    // the session's end), or it was told to quit while something waited on the event loop. What
    // repeats while it waits (a sound's rings) stops then, so that the program can end.
    bool isEnding() const { return mEnding; }
    // Wakes the waits that sleep on the event loop (EventWait), so that they end.
    void markEnding();

    // Raised by the program once the event loop is about to start, and when it quits.
    void open() { Event_Open(); }
    void close() { Event_Close(); }

protected:
    virtual void Event_Open() {}
    virtual void Event_Close() {}

private:
    Application* mPrevious = nullptr;
    int mMajor = 0;
    int mMinor = 0;
    int mBug = 0;
    int mNonRelease = 0;
    bool mEnding = false;
};
