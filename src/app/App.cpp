#include "app/App.h"

#include "actions/ActionKinds.h"
#include "actions/SpeechService.h"
#include "app/AdministratorPasswordNotice.h"
#include "app/AppDBusService.h"
#include "app/AppSettingsWindowHost.h"
#include "app/FileTypes.h"
#include "app/MenuFontItem.h"
#include "app/MusicPlayerLocator.h"
#include "app/SparkleModule.h"
#include "app/TimerWindowFactory.h"
#include "foundation/TarvexGlobals.h"
#include "foundation/ZRK_LibHeader.h"
#include "gui/FirstWindowShown.h"
#include "gui/InstalledFonts.h"
#include "gui/Window.h"
#include "gui/WindowList.h"
#include "macsys/AudioOutputService.h"
#include "macsys/AuthorizationService.h"
#include "macsys/ZRK_LibMacFile.h"
#include "macsys/ZRK_LibMacProcesses.h"
#include "macsys/ZRK_LibMacSystem.h"
#include "macsys/cf/ZRKMacIcon.h"
#include "platform/AlertSoundPlayer.h"
#include "platform/AppleEvent.h"
#include "platform/ApplicationId.h"
#include "platform/ApplicationQuitter.h"
#include "platform/Bundle.h"
#include "platform/CoreFoundation.h"
#include "platform/DialogService.h"
#include "platform/EventLoop.h"
#include "platform/GuardedApplication.h"
#include "platform/OwnerOnlySettingsFile.h"
#include "platform/RuntimeException.h"
#include "platform/SystemLog.h"
#include "platform/TerminationSignals.h"
#include "platform/TextFunctions.h"
#include "platform/UnhandledExceptionHandler.h"
#include "platform/UserFolder.h"
#include "storage/AppDocument.h"
#include "storage/AppPreferencesMailLogSettings.h"
#include "storage/PackageStaging.h"
#include "storage/PreferencesImport.h"
#include "storage/TarvexPrefsImport.h"
#include "storage/TimerWindowStatus.h"
#include "timers/ActionFactory.h"
#include "timers/ActionFailureReceiver.h"
#include "timers/MailLogSettings.h"
#include "windows/host/TimerWindowCompanions.h"
#include "windows/secondary/AlertWindowPresenter.h"
#include "windows/secondary/BlankScreenPresenter.h"
#include "windows/secondary/FullScreenWindow.h"
#include "windows/timer/ScriptableTimerWindow.h"

#include <QDBusConnection>
#include <QDir>
#include <QPointer>
#include <QPrinter>
#include <QScopeGuard>
#include <QSessionManager>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {
const QString kDocumentExtension = QStringLiteral("tmr");
const QString kFirstTitle = QStringLiteral("Tarvex Timer");
// Where the update checker reads the released versions; only https is fetched.
const QString kUpdateFeedURL = QStringLiteral("https://www.tarvex.org/version_checking/timer.xml");

// An exception that reached the event loop goes to the application's own handling.
class AppExceptionHandler final : public UnhandledExceptionHandler {
public:
    void handleException(std::int32_t code, const QString& message) override {
        if (App* app = App::current())
            app->Event_UnhandledException(code, message);
        else
            SystemLog::write(logLine(code, message));
    }
};

bool hasDocumentExtension(const FolderItem& item) {
    return ZRK_LibHeader::fileExtension(item) == kDocumentExtension;
}
} // namespace

App::App()
    : mMenuBar(AppMenu::Menu()), mTimerWindows(std::make_shared<TimerWindowFactory>()),
      mPreferenceActionFailures(
          ActionFailureReceiver::make([this](const QString& message) { preferenceActionFailed(message); })) {
    setVersion(TARVEX_VERSION_MAJOR, TARVEX_VERSION_MINOR, TARVEX_VERSION_BUG, TARVEX_NON_RELEASE_VERSION);
    _ApplicationAddMenuHandlers();
    mMenuBar->setEnableMenuItems([this] { Event_EnableMenuItems(); });
    // The action kinds exist before the preferences are read, so that their actions can be made.
    registerActionKinds();
    // The windows that edit settings reach the application through its answers while it lives.
    SettingsWindowHost::setCurrent(std::make_shared<AppSettingsWindowHost>(*this));
    // The application is in the background while none of its windows is active.
    if (auto* const qtApplication = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        mQtConnections = std::make_unique<QObject>();
        QObject::connect(qtApplication, &QGuiApplication::applicationStateChanged, mQtConnections.get(),
                         [this](Qt::ApplicationState state) {
                             RunGuarded([&] {
                                 if (state == Qt::ApplicationActive)
                                     Event_Activate();
                                 else
                                     Event_Deactivate();
                             });
                         });
        // At log-out the session manager asks for the user's work before it ends the session.
        QObject::connect(qtApplication, &QGuiApplication::commitDataRequest, mQtConnections.get(),
                         [this](QSessionManager&) { RunGuarded([this] { quitWithoutQuestions(); }); });
    }
}

App::~App() {
    // The update checker's answers reach this object: none arrives once it is gone.
    SparkleModule::Sparkle::FoundVersionHandler = nullptr;
    SparkleModule::Sparkle::CancelQuitHandler = nullptr;
    // The handlers know this object; the menu bar ends with the application.
    mMenuBar->clearApplicationHandlers();
    ZRKDataArchive::BaseArchiveItem::setStoreFailureListener(nullptr);
    DialogService::setUnattended(false);
    SettingsWindowHost::setCurrent(nullptr);
    AppMenu::release();
}

void App::setTimerWindowFactory(std::shared_ptr<TimerWindowFactory> factory) {
    mTimerWindows = factory ? std::move(factory) : std::make_shared<TimerWindowFactory>();
}

App* App::current() {
    return dynamic_cast<App*>(Application::current());
}

void App::Open() {
    UnhandledExceptionHandler::setCurrent(std::make_shared<AppExceptionHandler>());
    installAlertWindowPresenter();
    installBlankScreenPresenter();
    ActionFactory::setQuitSilentlyHandler([] {
        App* app = App::current();
        if (!app)
            throw NilObjectException(QStringLiteral("There is no application object"));
        app->gQuitSilently = true;
    });
    // A save that fails while the session ends is work lost: the exit status says so.
    ZRKDataArchive::BaseArchiveItem::setStoreFailureListener([this](const ZRKDataArchive::BaseArchiveItem&,
                                                                    const Variant& destination) {
        if (!mQuittingWithoutQuestions)
            return;
        mSomethingUnsaved = true;
        const FolderItemPtr target = destination.objectAs<FolderItem>();
        SystemLog::write(QStringLiteral("Tarvex Timer: the document \"%1\" could not be saved as the session "
                                        "ended (the reason is in the line before).")
                             .arg(target ? target->absolutePath() : QStringLiteral("?")),
                         SystemLog::Level::Error);
    });

    // The sound server's connection is made now, on the client library's thread, so that the first
    // sound row clicked or the first timer that unmutes does not wait for it on this thread.
    AudioOutputService::current().start();
    // The media backend starts once the first window is shown, off the user's way, so that the
    // first sound row clicked and the first sound of a timer do not wait for it on this thread.
    mFirstWindowShown = std::make_unique<FirstWindowShown>([] { AlertSoundPlayer::current().warmUp(); });
    App_Initialize();
}

void App::App_Initialize() {
    if (!App_InitDefaults()) {
        mStartupRefused = true;
        ApplicationQuitter::current().quit(0);
        return;
    }
    App_Load_LocalizedMenus();
    App_LoadMenuFont();
    App_LocateiTunes();
    App_InitSparkle();
    // The start-up action runs at once, without the checks and alerts of a timer's actions; what it
    // reports failing waits for the windows.
    mFailuresBeforeWindows.emplace();
    if (const ActionPtr action = gAppPref->actionOnOpen()) {
        action->routeFailuresTo(mPreferenceActionFailures);
        action->Execute();
    }
    _loadDocuments();
    for (std::size_t i = 0; i < mListOfDocuments.size(); ++i)
        createWindow(static_cast<std::int32_t>(i));
    const QStringList failures = std::exchange(mFailuresBeforeWindows, std::nullopt).value_or(QStringList());
    for (const QString& message : failures)
        reportActionFailure(message);
}

void App::preferenceActionFailed(const QString& message) {
    if (mFailuresBeforeWindows)
        mFailuresBeforeWindows->append(message);
    else
        reportActionFailure(message);
}

void App::reportActionFailure(const QString& message) {
    for (int i = 0; i < WindowList::count(); ++i) {
        Window* const window = WindowList::at(i);
        if (mTimerWindows->isTimerWindow(window)) {
            mTimerWindows->logActionFailure(window, message);
            return;
        }
    }
    SystemLog::write(QStringLiteral("Tarvex Timer: ") + message, SystemLog::Level::Error);
}

bool App::App_InitDefaults() {
    // The preferences, with the one-time import of the previous preference file.
    PreviousPreferencesImport::setCurrent(std::make_shared<TarvexPrefsImport>());
    gAppPref = NewObject<AppPreferences>();
    MailLogSettings::setCurrent(std::make_shared<AppPreferencesMailLogSettings>(gAppPref));
    if (gAppPref->startupPasswordRequired() && !App_ValidateWithPassword())
        return false;
    am_FolderSupport = TarvexGlobals::Tarvex_AppSupportFolder();
    TarvexGlobals::Tarvex_InitCommonLocalizedStrings();
    if (am_FolderSupport)
        TarvexGlobals::Tarvex_AddChildFolder(am_FolderSupport, QStringLiteral("Sounds"));
    return true;
}

std::shared_ptr<AppDocument> App::appendDocument(const FolderItemPtr& file) {
    auto document = NewObject<AppDocument>(file);
    // A package that could not be read still opens, with a default status, so that saving it
    // writes a whole document instead of nothing.
    if (!document->data().objectAs<TimerWindowStatus>())
        document->data(Variant(NewObject<TimerWindowStatus>()));
    mListOfDocuments.push_back(document);
    return document;
}

void App::appendNewDocument(const QString& title) {
    auto document = NewObject<AppDocument>();
    if (const auto status = document->data().objectAs<TimerWindowStatus>())
        status->title(title);
    mListOfDocuments.push_back(std::move(document));
}

void App::createWindow(std::int32_t index) {
    mTimerWindows->createTimerWindow(mListOfDocuments.at(static_cast<std::size_t>(index)), index);
}

bool App::fullScreenMode() const {
    return FullScreenWindow::isFullScreenMode();
}

bool App::Event_HandleAppleEvent(AppleEvent& event, const QString& eventClass, const QString& eventID) {
    if (eventClass == QLatin1String("aevt") && eventID == QLatin1String("rapp")) {
        // Closing an iconized window changes the list, so the iconized ones are collected first.
        std::vector<QPointer<Window>> iconized;
        for (int i = 0; i < WindowList::count(); ++i)
            if (Window* window = WindowList::at(i); TimerWindowCompanions::current().IsIconizedWindow(window))
                iconized.emplace_back(window);
        for (const QPointer<Window>& window : iconized)
            if (window)
                window->Close();
        return true;
    }
    if (eventClass != QLatin1String("KZRW") || WindowList::count() < 1)
        return false;
    static const QStringList kSuite = {QStringLiteral("RUNT"), QStringLiteral("STPT"), QStringLiteral("RESE"),
                                       QStringLiteral("SLTM"), QStringLiteral("FLSC"), QStringLiteral("GSTP"),
                                       QStringLiteral("SSTP")};
    if (!kSuite.contains(eventID))
        return false;
    auto* const front = dynamic_cast<ScriptableTimerWindow*>(WindowList::at(0));
    if (eventID == QLatin1String("FLSC")) {
        if (event.BooleanParam(AppleEvent::kDirectParameter)) {
            if (!fullScreenMode() && front)
                front->TMCNT_FullScreenMode();
        } else if (fullScreenMode()) {
            FullScreenWindow::closeOpenWindow();
        }
        return true;
    }
    if (!front)
        return true;
    if (eventID == QLatin1String("RUNT")) {
        front->TMCNT_Start();
    } else if (eventID == QLatin1String("STPT")) {
        front->TMCNT_Stop();
    } else if (eventID == QLatin1String("RESE")) {
        front->TMCNT_Reset();
    } else if (eventID == QLatin1String("SLTM")) {
        front->TMCNT_SelectTimer(event.IntegerParam(AppleEvent::kDirectParameter));
    } else if (eventID == QLatin1String("GSTP")) {
        event.ReplyInteger(front->TMCNT_TimerStopTime());
    } else if (const std::int32_t seconds = event.IntegerParam(AppleEvent::kDirectParameter); seconds < 0) {
        event.ReplyError(kNegativeTimeError,
                         QStringLiteral("A target time cannot be negative: it was not changed."));
    } else if (!front->TMCNT_TimerStopTime(seconds)) {
        event.ReplyError(kLockedTimerError,
                         QStringLiteral("The timer is locked: its target time was not changed."));
    }
    return true;
}

void App::_loadDocuments() {
    if (am_FolderSupport && am_FolderSupport->isDirectory()) {
        // A document whose save was cut short between its moves is put back before the list is
        // made: missing, it would not be listed.
        PackageStaging::recoverFolder(am_FolderSupport->path());
        const QDir folder(am_FolderSupport->absolutePath());
        const QStringList names =
            folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
        for (const QString& name : names) {
            const FolderItemPtr item = am_FolderSupport->child(name);
            if (item && hasDocumentExtension(*item))
                appendDocument(item);
        }
    }
    if (mListOfDocuments.empty())
        appendNewDocument(kFirstTitle);
}

void App::_openDocument(const FolderItemPtr& file) {
    if (!file || !hasDocumentExtension(*file))
        return;
    // A save cut short between its moves leaves the package missing and its complete copy beside
    // it, wherever the package lies: that copy goes back before the package is looked for.
    PackageStaging::recoverLeftovers(file->path());
    if (!file->exists())
        return;
    for (const auto& document : mListOfDocuments)
        if (const FolderItemPtr open = document->file(); open && ZRK_LibMacFile::equal(*open, file))
            return;
    appendDocument(file);
    createWindow(static_cast<std::int32_t>(mListOfDocuments.size() - 1));
}

void App::App_CreateTimerWindow() {
    if (mListOfDocuments.empty()) {
        // Every window had closed: the support folder's documents come back, each in its window.
        _loadDocuments();
        for (std::size_t i = 0; i < mListOfDocuments.size(); ++i)
            createWindow(static_cast<std::int32_t>(i));
        return;
    }
    appendNewDocument(kFirstTitle + QLatin1Char(' ') + QString::number(mListOfDocuments.size() + 1));
    createWindow(static_cast<std::int32_t>(mListOfDocuments.size() - 1));
}

void App::documentClosedNotification(const QString& uid) {
    for (auto it = mListOfDocuments.begin(); it != mListOfDocuments.end(); ++it) {
        if ((*it)->uid() == uid) {
            mListOfDocuments.erase(it);
            return;
        }
    }
}

void App::Event_OpenDocument(const FolderItemPtr& file) {
    _openDocument(file);
}

void App::bringTimerWindowForward() {
    for (int i = 0; i < WindowList::count(); ++i) {
        Window* const window = WindowList::at(i);
        if (!dynamic_cast<ScriptableTimerWindow*>(window) || !window->isVisible())
            continue;
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->Show();
        break;
    }
    // A box that waits for an answer (a document handed over that could not open) stays in front
    // of the window: the user has to answer it before the window takes anything.
    if (QWidget* const box = QApplication::activeModalWidget()) {
        box->raise();
        box->activateWindow();
    }
}

void App::Event_Activate() {
    if (!mIsAppInBackground)
        return;
    mIsAppInBackground = false;
    ZRK_LibMacProcesses::NMBounceIconInDock(false);
}

void App::Event_Deactivate() {
    mIsAppInBackground = true;
}

bool App::Event_UnhandledException(std::int32_t code, const QString& message) {
    displayLocalizedErrorMessage(code);
    SystemLog::write(UnhandledExceptionHandler::logLine(code, message));
    return true;
}

PrinterSetupPtr App::App_PrintSetup(QWidget* window, const PrinterSetupPtr& setup) {
    PrinterSetupPtr result = setup ? setup : std::make_shared<PrinterSetup>();
    QPrinter printer;
    result->applyTo(printer);
    if (!DialogService::current().runPageSetupDialog(printer, window))
        return nullptr;
    result->takeFrom(printer);
    return result;
}

void App::App_LocateiTunes() {
    if ((app_iTunesApp = gAppPref->iTunesApp()))
        return;
    app_iTunesApp = MusicPlayerLocator::find(MusicPlayerLocator::applicationFolders());
    gAppPref->iTunesApp(app_iTunesApp);
}

QString App::updateFeedURL() {
    return kUpdateFeedURL;
}

void App::App_InitSparkle() {
    const FolderItemPtr frameworks = getBundleFolderFrameworks();
    if (!frameworks)
        return;
    SparkleModule::Sparkle::UserDefault(QStringLiteral("SUFeedURL"), kUpdateFeedURL);
    const CFTypeRef checkAtStartup = ZRK_LibHeader::NatBooleanToCFBoolean(false);
    SparkleModule::Sparkle::UserDefaultCF(QStringLiteral("SUCheckAtStartup"), checkAtStartup);
    ZRK_LibHeader::CFReleaseObject(checkAtStartup);
    SparkleModule::Sparkle::Initialize(frameworks->child(QStringLiteral("Sparkle.framework")));
    SparkleModule::Sparkle::FoundVersionHandler = [this](bool found, const QString& version) {
        HandleSparkleFoundVersion(found, version);
    };
    SparkleModule::Sparkle::CancelQuitHandler = [this] { return HandleSparkleCancelQuit(); };
    if (gAppPref->sparkleUserDetected()) {
        if (gAppPref->checkVersion()) {
            SparkleModule::Sparkle::CheckStatus();
            SparkleModule::Sparkle::CheckWithInterval(86400);
        } else {
            SparkleModule::Sparkle::CheckWithInterval(0);
        }
    } else {
        gAppPref->sparkleUserDetected(true);
        gAppPref->checkVersion(true);
        gAppPref->write();
    }
}

void App::HandleSparkleFoundVersion(bool found, const QString& /*version*/) {
    if (found)
        SparkleModule::Sparkle::CheckForUpdates(true);
}

bool App::HandleSparkleCancelQuit() {
    return true;
}

void App::updateFailed(std::int32_t /*code*/) {
    if (gAppPref)
        gAppPref->checkVersionDate(Date());
}

std::int32_t App::handleForceQuit(bool on) {
    if (on)
        return ZRK_LibMacSystem::SystemUIMode(ZRK_LibMacSystem::kUIModeContentSuppressed, 48);
    return ZRK_LibMacSystem::SystemUIMode(ZRK_LibMacSystem::kUIModeNormal, 0);
}

bool App::App_ValidateWithPassword() {
    const std::int32_t status =
        ZRK_LibMacSystem::SystemAuthenticationDialog(AuthorizationService::applicationRight());
    if (status == AuthorizationService::kGranted)
        return true;
    // A cancel or a question nobody could ask is a refusal, but no wrong password; the user is told
    // when nobody could ask, since nothing else on the screen would change.
    if (status == AuthorizationService::kCannotAsk)
        AdministratorPasswordNotice::showCannotAsk();
    if (status == AuthorizationService::kCancelled || status == AuthorizationService::kCannotAsk)
        return false;
    if (gAppPref && gAppPref->logPasswordInsertFailed())
        for (int i = 0; i < WindowList::count(); ++i)
            mTimerWindows->logPasswordFailure(WindowList::at(i));
    return false;
}

PicturePtr App::App_GetFileIcon(const FolderItemPtr& file, std::int32_t size) {
    auto icon = NewObject<ZRKMacIcon>();
    icon->setFromFile(file);
    if (size != 0)
        icon->size(size);
    PicturePtr picture = static_cast<PicturePtr>(*icon);
    if (picture)
        picture->setTransparent(true);
    return picture;
}

PicturePtr App::getTransparentImageFromResources(const QString& name, const QString& type) {
    PicturePtr picture = getCFBundleResourceAsImage(name, type, {});
    if (picture)
        picture->setTransparent(true);
    return picture;
}

void App::LogMailsendStatusChangedNotification() {
    for (int i = 0; i < WindowList::count(); ++i)
        mTimerWindows->logMailSendStatusChanged(WindowList::at(i));
}

void App::quitWithoutQuestions() {
    mQuittingWithoutQuestions = true;
    // Nobody is there to answer a dialog, and nothing may keep ringing.
    DialogService::setUnattended(true);
    markEnding();
    ApplicationQuitter::current().quit(0);
}

void App::Close() {
    if (gAppPref && !gAppPref->write() && mQuittingWithoutQuestions) {
        mSomethingUnsaved = true;
        SystemLog::write(QStringLiteral("Tarvex Timer: the preferences could not be written as the session "
                                        "ended."),
                         SystemLog::Level::Error);
    }
    // The documents were saved as their windows closed, and the preferences now: a new launch may
    // start an instance of its own, instead of handing its documents over to open only to vanish
    // with this one while the quit action's sound plays on.
    if (mBusService)
        mBusService->withdraw();
    if (gAppPref) {
        if (const ActionPtr quitAction = gAppPref->actionOnExit()) {
            quitAction->routeFailuresTo(mPreferenceActionFailures);
            ActionFactory::ActionExecute(quitAction);
            // Its sound is heard: the program waits until nothing of it plays on. A quit without
            // questions has marked the application ending, which ends this wait at once.
            waitWithEvents(kQuitActionWaitTicks, [&quitAction] {
                return !quitAction->IsRunning() && !AlertSoundPlayer::current().isPlaying();
            });
        }
    }
    MailLogSettings::setCurrent(nullptr);
    // The speech engine goes before the Qt application does.
    SpeechService::setCurrent(nullptr);
}

namespace {
// Windows the user can see and close: shown top-level windows, without menus and tool tips.
int openWindowCount() {
    int count = 0;
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = widget->windowType();
        if (widget->isVisible() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop)
            ++count;
    }
    return count;
}

struct CaptionRow {
    MenuItemPtr (*item)();
    const char* table;
    const char* key;
    bool ellipsis;
};

// clang-format off
const CaptionRow kCaptions[] = {
    {AppMenu::AppleAbout, "mainmenu", "About", false},
    {AppMenu::AppleUpdates, "mainmenu", "Check for Updates", true},
    {AppMenu::EditPreferences, "actions", "Preferences", true},
    {AppMenu::FileMenu, "mainmenu", "File", false},
    {AppMenu::FileNewTimer, "mainmenu", "New Timer", false},
    {AppMenu::FileOpen, "mainmenu", "Open...", false},
    {AppMenu::FileSave, "mainmenu", "Save", false},
    {AppMenu::FileSaveAs, "mainmenu", "Save As...", false},
    {AppMenu::FileExportLog, "mainmenu", "Export Events Log", true},
    {AppMenu::FileClose, "actions", "Close", false},
    {AppMenu::FilePrint, "mainmenu", "Print...", false},
    {AppMenu::FilePageSetup, "mainmenu", "Page Setup...", false},
    {AppMenu::EditMenu, "actions", "Edit", false},
    {AppMenu::EditUndo, "actions", "Undo", false},
    {AppMenu::EditCut, "actions", "Cut", false},
    {AppMenu::EditCopy, "actions", "Copy", false},
    {AppMenu::EditPaste, "actions", "Paste", false},
    {AppMenu::EditClear, "actions", "Clear", false},
    {AppMenu::EditSelectAll, "actions", "Select All", false},
    {AppMenu::FormatMenu, "mainmenu", "Format", false},
    {AppMenu::FormatStyle, "mainmenu", "Style", false},
    {[] { return AppMenu::MENUStyle(0); }, "mainmenu", "Plain Text", false},
    {[] { return AppMenu::MENUStyle(1); }, "mainmenu", "Bold", false},
    {[] { return AppMenu::MENUStyle(2); }, "mainmenu", "Underline", false},
    {[] { return AppMenu::MENUStyle(3); }, "mainmenu", "Italic", false},
    {AppMenu::FormatTextColor, "mainmenu", "Text Color...", false},
    {AppMenu::FormatTextSize, "mainmenu", "Text Size", false},
    {AppMenu::ControlsMenu, "mainmenu", "Controls", false},
    {AppMenu::ControlsStart, "actions", "Start", false},
    {AppMenu::ControlsReset, "actions", "Reset", false},
    {AppMenu::ControlsLog, "actions", "Log", false},
    {AppMenu::WindowMenu, "mainmenu", "Window", false},
    {AppMenu::WindowMenuMinimize, "actions", "Minimize", false},
    {AppMenu::WindowMenuIconize, "actions", "Iconize", false},
    {AppMenu::WindowMenuKioskMode, "actions", "Full Screen Mode", false},
    {AppMenu::HelpMenu, "mainmenu", "Help", false},
    {AppMenu::HelpMenuOnlineSupport, "mainmenu", "Online Support", false},
    {AppMenu::HelpMenuTimerSupport, "mainmenu", "Tarvex Timer Support", false},
    {AppMenu::AppleVisitTarvex, "tarvex", "Visit Tarvex Online", false},
};
// clang-format on

MenuItemPtr required(const MenuItemPtr& item) {
    if (!item)
        throw NilObjectException(QStringLiteral("The menu bar has no such item"));
    return item;
}
} // namespace

void App::App_Load_LocalizedMenus() {
    for (const CaptionRow& row : kCaptions) {
        QString text =
            getCFBundleLocalizedString(QString::fromLatin1(row.table), QString::fromLatin1(row.key), {});
        if (row.ellipsis)
            text += QStringLiteral("...");
        required(row.item())->setText(text);
    }
}

void App::App_LoadMenuFont() {
    const QStringList fonts = InstalledFonts::current().families();
    if (fonts.isEmpty())
        return;
    required(AppMenu::MenuFontItem(0))->setText(fonts.first());
    for (qsizetype i = 1; i < fonts.size(); ++i) {
        const std::shared_ptr<MenuFontItem> entry = MenuFontItem::New();
        entry->setText(fonts[i]);
        entry->setEnabled(true);
        required(AppMenu::FormatFont())->Append(entry);
    }
}

void App::Event_EnableMenuItems() {
    required(AppMenu::FileClose())->setEnabled(openWindowCount() > 0);
}

void App::_ApplicationAddMenuHandlers() {
    ::Menu& bar = *mMenuBar;
    bar.addMenuHandler(QStringLiteral("AppleAbout"), [this] { return _AppleAbout_Action(); });
    bar.addMenuHandler(QStringLiteral("FileClose"), [this] { return _FileClose_Action(); });
    bar.addMenuHandler(QStringLiteral("EditPreferences"), [this] { return _EditPreferences_Action(); });
    bar.addMenuHandler(QStringLiteral("AppleVisitTarvex"), [this] { return _AppleVisitTarvex_Action(); });
    bar.addMenuHandler(QStringLiteral("HelpMenuOnlineSupport"),
                       [this] { return _HelpMenuOnlineSupport_Action(); });
    bar.addMenuHandler(QStringLiteral("AppleUpdates"), [this] { return _AppleUpdates_Action(); });
    bar.addMenuHandler(QStringLiteral("HelpMenuTimerSupport"),
                       [this] { return _HelpMenuTimerSupport_Action(); });
    bar.addMenuHandler(QStringLiteral("FileNewTimer"), [this] { return _FileNewTimer_Action(); });
    bar.addMenuHandler(QStringLiteral("FileOpen"), [this] { return _FileOpen_Action(); });
}

bool App::_AppleAbout_Action() {
    if (showAboutWindow)
        showAboutWindow();
    return true;
}

bool App::_FileClose_Action() {
    if (closeFrontWindow)
        closeFrontWindow();
    else if (QWidget* const front = QApplication::activeWindow()) {
        // A window closed again while its close is under way decides what that close does: Qt
        // would drop it.
        if (auto* const window = dynamic_cast<Window*>(front))
            window->Close();
        else
            front->close();
    }
    return true;
}

bool App::_EditPreferences_Action() {
    if (!gAppPref)
        throw NilObjectException(QStringLiteral("The preferences are not read yet"));
    if (showPreferencesWindow)
        showPreferencesWindow(gAppPref->lastPrefPanelSelected());
    return true;
}

bool App::_AppleVisitTarvex_Action() {
    TarvexGlobals::Tarvex_WebActionVisitOnlineSite();
    return true;
}

bool App::_HelpMenuOnlineSupport_Action() {
    TarvexGlobals::Tarvex_WebActionManualOnline();
    return true;
}

bool App::_AppleUpdates_Action() {
    // The Updates pane offers the check; without a preferences window the check runs at once.
    if (showPreferencesWindow)
        showPreferencesWindow(1);
    else
        SparkleModule::Sparkle::CheckForUpdates(true);
    return true;
}

bool App::_HelpMenuTimerSupport_Action() {
    TarvexGlobals::Tarvex_WebActionSupport();
    return true;
}

bool App::_FileNewTimer_Action() {
    App_CreateTimerWindow();
    return true;
}

bool App::_FileOpen_Action() {
    DialogService::FileRequest request;
    if (gAppPref && gAppPref->isFirstLaunch())
        request.initialFolder = UserFolder::documents();
    const FileTypePtr timerDocument = FileTypes::TimerDocument();
    if (!timerDocument)
        throw NilObjectException(QStringLiteral("The file types are not built yet"));
    request.filter = timerDocument->toText();
    // A timer document is a folder: the dialog lets the user pick it as a whole.
    request.documentFolders = true;
    const FolderItemPtr pick = DialogService::current().chooseFileToOpen(request);
    if (pick && hasDocumentExtension(*pick))
        _openDocument(pick);
    return true;
}

namespace {
// The documents named on the command line (after Qt took its own options), as absolute paths, so
// that a running instance with another working folder finds them.
QStringList commandLineDocuments() {
    QStringList paths;
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument.startsWith(QStringLiteral("file://"))) {
            if (const FolderItemPtr item = FolderItem::fromURL(argument))
                paths << item->absolutePath();
        } else if (!argument.isEmpty()) {
            paths << QDir::current().absoluteFilePath(argument);
        }
    }
    return paths;
}

FolderItemPtr documentItem(const QString& text) {
    return text.startsWith(QStringLiteral("file://")) ? FolderItem::fromURL(text)
                                                      : FolderItem::fromPath(text);
}
} // namespace

void App::serveOnBus(AppDBusService& service) {
    mBusService = &service;
    service.openDocument = [this](const QString& path) { Event_OpenDocument(documentItem(path)); };
    service.bringForward = [this] { bringTimerWindowForward(); };
    service.handleAppleEvent = [this](AppleEvent& event, const QString& eventClass, const QString& eventID) {
        return Event_HandleAppleEvent(event, eventClass, eventID);
    };
}

void App::reportUnansweredLaunch() {
    // No application object exists yet: the texts come from the bundle directly.
    const std::shared_ptr<Bundle> bundle = Bundle::main();
    const auto text = [&bundle](const QString& key, const QString& english) {
        return bundle ? bundle->localizedString(key, english, QStringLiteral("tarvex")) : english;
    };
    DialogService::Message box;
    box.icon = DialogService::Stop;
    box.message = text(QStringLiteral("kMessageRunningNoAnswer"),
                       QStringLiteral("Tarvex Timer is running but did not answer."));
    box.explanation = text(QStringLiteral("kMessageRunningNoAnswerExplanation"),
                           QStringLiteral("It may be busy or hung. Quit the running Tarvex Timer, or end it "
                                          "if it does not respond, and try again."));
    DialogService::current().showMessage(box);
}

int App::run(int argc, char** argv,
             const std::function<std::shared_ptr<TimerWindowFactory>(App&)>& timerWindows) {
    // Window placement and cursor moves need X11: under Wayland, run through XWayland unless the
    // user chose a platform.
    if (std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "xcb", 0);

    GuardedApplication qtApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvex Timer"));
    QApplication::setOrganizationName(QStringLiteral("Tarvex"));
    QApplication::setDesktopFileName(ApplicationId());
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                            .arg(TARVEX_VERSION_MAJOR)
                                            .arg(TARVEX_VERSION_MINOR)
                                            .arg(TARVEX_VERSION_BUG));
    // The settings file is owner-only before anything (the update checker among them) writes it.
    OwnerOnlySettingsFile::prepare();
    // The menu bar lives in the windows here: when the last window closes the application quits
    // (Qt's default), instead of running on with nothing the user can reach.

    // One instance per user: a second launch hands its documents to the first and ends, unless the
    // first is quitting.
    const QStringList documents = commandLineDocuments();
    AppDBusService busService;
    switch (busService.start(QDBusConnection::sessionBus(), documents)) {
    case AppDBusService::Start::HandedOver:
        return 0;
    case AppDBusService::Start::NoAnswer:
        std::fputs("Tarvex Timer is running but did not answer.\n", stderr);
        reportUnansweredLaunch();
        return 1;
    case AppDBusService::Start::Owned:
    case AppDBusService::Start::OnItsOwn:
        break;
    }

    // The file types exist before the application object.
    FileTypes::_Initialize();
    App app;
    // However the run ends, the sound parts end here, on this thread, before the application objects
    // go: the alert sounds' players and the media backend's warm-up (its part on the pool's thread
    // waited for), then the sound server's connection, whose thread is stopped and joined from here.
    // Left to themselves, the players went with the Qt application, after it had taken down what they
    // build on, and the connection only after main had returned, in whatever order the statics
    // happened to go, while the sound server's library was still busy on other threads.
    const auto endSound = qScopeGuard([] {
        AlertSoundPlayer::current().end();
        AudioOutputService::current().end();
    });
    if (timerWindows)
        app.setTimerWindowFactory(timerWindows(app));
    app.serveOnBus(busService);
    app.open();
    if (app.startupRefused())
        return 0;
    for (const QString& path : documents)
        RunGuarded([&] { app.Event_OpenDocument(documentItem(path)); });
    QObject::connect(&qtApplication, &QCoreApplication::aboutToQuit,
                     [&app] { RunGuarded([&] { app.close(); }); });
    // From here on the end of the session is a quit that keeps the user's work. A signal during the
    // start-up still ends the program at once, before the user has changed anything.
    const TerminationSignals endings([&app](int) { RunGuarded([&] { app.quitWithoutQuestions(); }); });
    const int status = app.exitStatus(QApplication::exec());
    if (app.somethingUnsaved())
        SystemLog::write(QStringLiteral("Tarvex Timer ended with work that could not be saved (see the lines "
                                        "before); exit status %1.")
                             .arg(status),
                         SystemLog::Level::Error);
    return status;
}
