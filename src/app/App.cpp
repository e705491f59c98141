#include "app/App.h"

#include "actions/ActionKinds.h"
#include "actions/SpeechService.h"
#include "app/FileTypes.h"
#include "app/MenuFontItem.h"
#include "foundation/TarvexGlobals.h"
#include "gui/InstalledFonts.h"
#include "platform/ApplicationId.h"
#include "platform/RuntimeException.h"
#include "platform/SystemLog.h"
#include "platform/TextFunctions.h"
#include "platform/UnhandledExceptionHandler.h"
#include "storage/AppPreferencesMailLogSettings.h"
#include "storage/PreferencesImport.h"
#include "storage/TarvexPrefsImport.h"
#include "timers/ActionFactory.h"
#include "timers/MailLogSettings.h"
#include "windows/secondary/AlertWindowPresenter.h"

#include <QApplication>
#include <QWidget>
#include <cstdlib>

App::App() : mMenuBar(AppMenu::Menu()) {
    setVersion(TARVEX_VERSION_MAJOR, TARVEX_VERSION_MINOR, TARVEX_VERSION_BUG, TARVEX_NON_RELEASE_VERSION);
    _ApplicationAddMenuHandlers();
    mMenuBar->setEnableMenuItems([this] { Event_EnableMenuItems(); });
}

App::~App() {
    // The handlers know this object; the menu bar ends with the application.
    mMenuBar->clearApplicationHandlers();
    AppMenu::release();
}

namespace {
// An exception that reached the event loop: logged, shown in the localised error dialog, and the
// application keeps running.
class AppExceptionHandler final : public UnhandledExceptionHandler {
public:
    void handleException(std::int32_t code, const QString& message) override {
        SystemLog::write(logLine(code, message));
        App* app = App::current();
        if (!app)
            return;
        const QString pattern = app->getCFBundleLocalizedString(
            QStringLiteral("errors"), QStringLiteral("An error of type ^0 has occurred"), {});
        app->displayLocalizedErrorMessage(Replace(pattern, QStringLiteral("^0"), Str(code)), message);
    }
};
} // namespace

App* App::current() {
    return dynamic_cast<App*>(Application::current());
}

void App::Open() {
    UnhandledExceptionHandler::setCurrent(std::make_shared<AppExceptionHandler>());
    installAlertWindowPresenter();
    ActionFactory::setQuitSilentlyHandler([] {
        App* app = App::current();
        if (!app)
            throw NilObjectException(QStringLiteral("There is no application object"));
        app->gQuitSilently = true;
    });
    registerActionKinds();

    // The preferences, with the one-time import of the previous preference file.
    PreviousPreferencesImport::setCurrent(std::make_shared<TarvexPrefsImport>());
    gAppPref = NewObject<AppPreferences>();
    MailLogSettings::setCurrent(std::make_shared<AppPreferencesMailLogSettings>(gAppPref));
    // The rest of the defaults step (start-up password, support folder) grows here as those parts
    // arrive; the menus follow it.
    App_Load_LocalizedMenus();
    App_LoadMenuFont();
    // Then the music player, the update checker, the start-up action, the documents and their
    // windows.
}

void App::Close() {
    if (gAppPref) {
        gAppPref->write();
        if (const ActionPtr quitAction = gAppPref->actionOnExit())
            ActionFactory::ActionExecute(quitAction);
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
    else if (QWidget* const front = QApplication::activeWindow())
        front->close();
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
    if (checkForUpdates)
        checkForUpdates();
    return true;
}

bool App::_HelpMenuTimerSupport_Action() {
    TarvexGlobals::Tarvex_WebActionSupport();
    return true;
}

bool App::_FileNewTimer_Action() {
    if (createTimerWindow)
        createTimerWindow();
    return true;
}

bool App::_FileOpen_Action() {
    if (chooseDocumentToOpen)
        chooseDocumentToOpen();
    return true;
}

int App::run(int argc, char** argv) {
    // Window placement and cursor moves need X11: under Wayland, run through XWayland unless the
    // user chose a platform.
    if (std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "xcb", 0);

    QApplication qtApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvex Timer"));
    QApplication::setOrganizationName(QStringLiteral("Tarvex"));
    QApplication::setDesktopFileName(ApplicationId());
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                            .arg(TARVEX_VERSION_MAJOR)
                                            .arg(TARVEX_VERSION_MINOR)
                                            .arg(TARVEX_VERSION_BUG));

    // The file types exist before the application object.
    FileTypes::_Initialize();
    App app;
    app.open();
    QObject::connect(&qtApplication, &QCoreApplication::aboutToQuit, [&app] { app.close(); });
    return QApplication::exec();
}
