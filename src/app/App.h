#pragma once

#include "app/Menu.h"
#include "foundation/ZRKAppBundle.h"
#include "gui/PrinterSetup.h"
#include "storage/AppPreferences.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AppDBusService;
class AppDocument;
class AppleEvent;
class ActionFailureReceiver;
class FirstWindowShown;
class QObject;
class QWidget;
class TimerWindowFactory;

// The application object. It starts the program once its bundle is open and carries the
// application-wide state that the windows and actions read: the preferences, the support folder
// and the list of open timer documents, each shown in a timer window.
//
// Start-up (open): the preferences (and, when required, the start-up password: refused, the
// application quits and nothing else happens), the support folder with its "Sounds" folder, the
// menu captions and font menu, the music player, the start-up action, then the documents of the
// support folder (or one new document), each in a timer window. Once the first window is shown,
// the alert sound player warms up (AlertSoundPlayer::warmUp), once.
//
// A timer window is made with an index: its document's position in the list when the window was
// made. Indexes are never renumbered: when a document leaves the list the later ones move up, but
// their windows keep their indexes.
class App : public ZRKAppBundle {
public:
    // Builds the menu bar (the application's, which every window shows) and binds the application's
    // menu commands.
    App();
    ~App() override;

    // The current application object, or nullptr when there is none.
    static App* current();

    // Creates the Qt application; when another instance owns the application's name on the session
    // bus and is not quitting, hands it the documents of the command line and returns 0. Otherwise creates
    // this object, opens it, opens the documents of the command line and runs the event loop until the
    // application quits; returns the exit code.
    // timerWindows makes the factory of the timer windows for the application (none: no windows).
    static int run(int argc, char** argv,
                   const std::function<std::shared_ptr<TimerWindowFactory>(App&)>& timerWindows = {});
    // Tells the user, in a box, that the instance that owns the application's name did not take
    // this launch's documents: a launch from the desktop has no terminal to read.
    static void reportUnansweredLaunch();

    // The support folder "Tarvex"/"Timer" in the user's data folder, holding the documents opened at
    // start-up, the default document "TimerInfo" and the folder "Sounds"; nil before the start-up
    // or when it cannot be made.
    FolderItemPtr am_FolderSupport;
    // True while the full-screen window is open; the window itself keeps the mode.
    bool fullScreenMode() const;

    // Set just before an action that logs out, restarts, shuts down or quits runs, so that closing
    // windows does not ask whether to quit while timers run.
    bool gQuitSilently = false;

    // The application's preferences, read when the application opens and written when it quits.
    std::shared_ptr<AppPreferences> gAppPref;

    // The menu bar of the application and of every window.
    const std::shared_ptr<::Menu>& menuBar() const { return mMenuBar; }

    // What the menu commands do with windows and services that other parts of the application
    // provide; each command's handler calls its own. An empty one leaves the command without effect.
    std::function<void()> showAboutWindow; // About
    // Preferences, on the last pane; Check for Updates, on the Updates pane (1).
    std::function<void(std::int32_t pane)> showPreferencesWindow;
    // File > Close; when empty the command closes the active window.
    std::function<void()> closeFrontWindow;

    // How timer windows are made and told; the default makes none. Install it before open().
    void setTimerWindowFactory(std::shared_ptr<TimerWindowFactory> factory);
    TimerWindowFactory& timerWindowFactory() const { return *mTimerWindows; }

    // The open timer documents, in the order they were added.
    const std::vector<std::shared_ptr<AppDocument>>& listOfDocuments() const { return mListOfDocuments; }
    // The start-up password was refused: the application quits without a window.
    bool startupRefused() const { return mStartupRefused; }

    // The application's enabling step: File > Close can be chosen exactly while a window is open.
    void Event_EnableMenuItems();

    // The session ends: the session manager asks the application to save (log-out, shut-down), or
    // a termination signal came. That is the quit the user would choose, only without a question,
    // since nobody is there to answer: the windows close (the default document saves itself), the
    // preferences are written, the quit action runs, and the program ends with 0. Nothing waits
    // for a person from then on: every dialog goes to the system log (a failed save among them),
    // the other documents and the preferences are still written, and a sound that repeats stops.
    // When something could not be saved the program ends with kUnsavedExitStatus instead.
    void quitWithoutQuestions();
    // Something could not be saved during a quit without questions.
    bool somethingUnsaved() const { return mSomethingUnsaved; }
    // The program's exit status once the event loop returned loopStatus.
    int exitStatus(int loopStatus) const { return mSomethingUnsaved ? kUnsavedExitStatus : loopStatus; }
    static constexpr int kUnsavedExitStatus = 1;
    // A quit without questions is under way: windows close without the quit alert and without the
    // administrator authentication.
    bool quittingWithoutQuestions() const { return mQuittingWithoutQuestions; }

    // The application answers on the bus through service: a second launch's documents open here,
    // the program comes forward, other programs' events reach Event_HandleAppleEvent. Once a quit
    // begins (File > Quit, a quit without questions), the service lets the name go, so that a new
    // launch starts on its own instead of handing its documents to an instance that is ending.
    void serveOnBus(AppDBusService& service);

    // Application events.
    // The system asks the application to open a document (a second launch, the command line).
    void Event_OpenDocument(const FolderItemPtr& file);
    // The program was launched again: the frontmost timer window on show comes forward, out of
    // the task bar when it was minimized, as a desktop application does. An iconized one stays.
    void bringTimerWindowForward();
    void Event_Activate();
    void Event_Deactivate();
    // An exception no handler caught: the localised error dialog for its number, then the system
    // log line "Tarvex Timer: Code=<n>;Message=<text>". Answers true: the application goes on.
    bool Event_UnhandledException(std::int32_t code, const QString& message);

    // An event another program sent (through the application's session-bus methods): eventClass
    // "aevt" with "rapp" closes the iconized windows; eventClass "KZRW" drives the frontmost timer
    // window (RUNT start, STPT stop, RESE reset, SLTM show page, FLSC full screen on or off, GSTP
    // read and SSTP set the target time). Answers whether the event was handled; with no window
    // open, and for any other event, it was not. A target time sent to a locked timer, and a
    // negative one, is refused with a reply error.
    bool Event_HandleAppleEvent(AppleEvent& event, const QString& eventClass, const QString& eventID);
    // The reply error's number for a target time sent to a locked timer (a privilege violation).
    static constexpr std::int32_t kLockedTimerError = -10004;
    // The reply error's number for a negative target time (a parameter error).
    static constexpr std::int32_t kNegativeTimeError = -50;

    // Services for the windows.
    // The page setup dialog for window from setup (a new one when nil); nil when cancelled.
    PrinterSetupPtr App_PrintSetup(QWidget* window, const PrinterSetupPtr& setup);
    // The music player located at start-up (its desktop file); nil when none was found.
    FolderItemPtr App_iTunesTarget() const { return app_iTunesApp; }
    // On: content suppressed, force quit and session termination locked as far as the desktop
    // allows; off: back to normal. Answers the system's status.
    std::int32_t handleForceQuit(bool on);
    // The administrator authentication of the application's right: true when granted. A failure
    // other than a cancel is entered in every timer window's log when the preferences ask for it.
    bool App_ValidateWithPassword();
    // The icon the file manager shows for file, size pixels square (32 for 0), white transparent.
    PicturePtr App_GetFileIcon(const FolderItemPtr& file, std::int32_t size);
    bool App_IsInBackground() const { return mIsAppInBackground; }
    // The bundle picture name.type, white transparent; nil when missing.
    PicturePtr getTransparentImageFromResources(const QString& name, const QString& type);
    bool App_IsRunningInBackground() const { return mIsAppInBackground; }
    // A new timer document in a new window; after every window closed, the support folder's
    // documents again, each in a window.
    void App_CreateTimerWindow();
    // A timer window closed: its document (by uid) leaves the list.
    void documentClosedNotification(const QString& uid);
    // Every timer window recomputes when it mails its event log next.
    void LogMailsendStatusChangedNotification();

    // The update checker's address of the feed that lists the released versions.
    static QString updateFeedURL();
    // The update checker's answers: a found newer version brings up the check that shows it; a
    // request to cancel quitting is always granted.
    void HandleSparkleFoundVersion(bool found, const QString& version);
    bool HandleSparkleCancelQuit();
    // Records now as the moment of the last update check.
    void updateFailed(std::int32_t code);

    // At an ordinary quit the quit action may go on after it has run (a sound plays, its rings
    // repeat): the quit waits for it with the event loop running, for at most this many ticks.
    static constexpr std::int64_t kQuitActionWaitTicks = 600;

protected:
    void Open() override;
    // The quit: writes the preferences, runs the quit action and lets it finish (see
    // kQuitActionWaitTicks); a quit without questions does not wait for it.
    void Close() override;

private:
    void _ApplicationAddMenuHandlers();
    bool _AppleAbout_Action();
    bool _FileClose_Action();
    bool _EditPreferences_Action();
    bool _AppleVisitTarvex_Action();
    bool _HelpMenuOnlineSupport_Action();
    bool _AppleUpdates_Action();
    bool _HelpMenuTimerSupport_Action();
    bool _FileNewTimer_Action();
    bool _FileOpen_Action();

    void App_Initialize();
    // false when the start-up password was refused.
    bool App_InitDefaults();
    void App_LocateiTunes();
    // Binds the update checker found in the bundle's Frameworks folder and starts its automatic
    // checks when the preferences want them; the first start only records that the checker exists.
    void App_InitSparkle();
    void _loadDocuments();
    void _openDocument(const FolderItemPtr& file);
    // Appends a document read from file; a folder that is no valid package still becomes a
    // document, with the default window status, so that it can be saved.
    std::shared_ptr<AppDocument> appendDocument(const FolderItemPtr& file);
    void appendNewDocument(const QString& title);
    void createWindow(std::int32_t index);
    // A failure that the start-up or quit action reported: into the frontmost timer window's event
    // log; with no timer window open (at quit every window has closed and written its log), into
    // the system log.
    void reportActionFailure(const QString& message);
    // Takes what the start-up and quit actions report failing, whenever they report it: while the
    // start has not opened its windows yet it is kept for them, else reportActionFailure.
    void preferenceActionFailed(const QString& message);

    // Menu captions from the string tables, then one Format > Font entry per installed font.
    void App_Load_LocalizedMenus();
    void App_LoadMenuFont();

    std::shared_ptr<::Menu> mMenuBar;
    std::shared_ptr<TimerWindowFactory> mTimerWindows;
    FolderItemPtr app_iTunesApp;
    bool mIsAppInBackground = false;
    bool mStartupRefused = false;
    bool mQuittingWithoutQuestions = false;
    bool mSomethingUnsaved = false;
    std::vector<std::shared_ptr<AppDocument>> mListOfDocuments;
    // The start-up and quit actions belong to the preferences, not to a timer: the application
    // takes their failures (preferenceActionFailed).
    std::shared_ptr<ActionFailureReceiver> mPreferenceActionFailures;
    // While the start runs its action and opens its windows: the failures kept for the windows.
    std::optional<QStringList> mFailuresBeforeWindows;
    // Connections to the Qt application's signals, ended with this object.
    std::unique_ptr<QObject> mQtConnections;
    // The service that answers on the bus for the application (serveOnBus); none in most tests.
    QPointer<AppDBusService> mBusService;
    // Warms the sound player up once the first window is shown (open).
    std::unique_ptr<FirstWindowShown> mFirstWindowShown;
};
