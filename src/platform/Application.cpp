/*
 * Keeps a chain of application objects through one static pointer. Each new instance saves the
 * current one in mPrevious and becomes current, and its destruction restores the saved one if it
 * is still current. markEnding wakes every EventWait so that waits notice isEnding. DoEvents turns
 * an event loop that no longer runs into that ending state.
 */
#include "platform/Application.h"

#include "platform/EventLoop.h"
#include "platform/EventWait.h"

#include <QCoreApplication>

namespace {
Application*& currentApplication() {
    static Application* application = nullptr;
    return application;
}
} // namespace

Application::Application() : mPrevious(currentApplication()) {
    currentApplication() = this;
}

Application::~Application() {
    // Only the current instance restores its predecessor; destroying an older one first leaves
    // current as it is.
    if (currentApplication() == this)
        currentApplication() = mPrevious;
}

Application* Application::current() {
    return currentApplication();
}

void Application::setVersion(int major, int minor, int bug, int nonRelease) {
    mMajor = major;
    mMinor = minor;
    mBug = bug;
    mNonRelease = nonRelease;
}

FolderItemPtr Application::executableFile() const {
    if (!QCoreApplication::instance())
        return nullptr;
    return FolderItem::fromPath(QCoreApplication::applicationFilePath());
}

void Application::markEnding() {
    mEnding = true;
    EventWait::wakeAll();
}

void Application::DoEvents(int milliseconds) {
    // ::DoEvents answers false when no loop runs any more, which counts as ending.
    if (!::DoEvents(milliseconds))
        markEnding();
}
