// Gallery scenes of the action setup sheet: each of its 18 pages, and the speech page empty.
#include "GalleryScene.h"

#include "actions/ActionKinds.h"
#include "controls/DraggableWindow.h"
#include "platform/Dictionary.h"
#include "platform/Variant.h"
#include "timers/ActionFactory.h"
#include "windows/action_setup/ActionSetupWindow.h"

namespace {

// The timer window the sheets belong to.
DraggableWindow& owner() {
    // The action kinds are registered once, before the first window is made. The window lives for
    // the rest of the process, so every sheet can point at it.
    static DraggableWindow* const window = [] {
        registerActionKinds();
        return new DraggableWindow();
    }();
    return *window;
}

// Makes the action by its kind name and runs prepare only when the factory returned one. The
// action is stored under "ACTION" in a dictionary that LoadAction reads, and the sheet is built
// even when the factory returned no action.
std::unique_ptr<QWidget> sheetOn(const char* kind, const std::function<void(Action&)>& prepare = {}) {
    const ActionPtr action = ActionFactory::NewAction(QString::fromLatin1(kind));
    if (action && prepare)
        prepare(*action);
    auto editor = std::make_shared<Dictionary>();
    editor->setValue(QStringLiteral("ACTION"), Variant(std::static_pointer_cast<Object>(action)));
    auto sheet = std::make_unique<ActionSetupWindow>();
    // The same window is passed as both arguments of LoadAction.
    sheet->LoadAction(editor, &owner(), &owner());
    return sheet;
}

} // namespace

std::vector<GalleryScene> actionSetupWindowScenes() {
    struct Page {
        const char* name;
        const char* kind;
    };
    // The position in this table becomes part of the scene name: "system-sound" at index 7 gives
    // action-setup-07-system-sound.
    const Page pages[] = {{"sound-file", "PlaySound"},
                          {"application", "ActionLaunch"},
                          {"web", "ShowUrlHTTP"},
                          {"ftp", "ShowUrlFTP"},
                          {"mail", "ShowUrlMAIL"},
                          {"speech", "ActionSpeak"},
                          {"script", "ActionASExec"},
                          {"system-sound", "PlaySystemSound"},
                          {"ping", "ActionPing"},
                          {"music-play", "iTunesActionPlay"},
                          {"music-stop", "iTunesActionStop"},
                          {"document", "ActionLaunchDocument"},
                          {"log-status", "LogStatus"},
                          {"music-volume", "iTunesActionVolume"},
                          {"shell-script", "ActionShellExec"},
                          {"full-screen-clock", "FullScreenClock"},
                          {"workflow", "ActionAutomatorExec"},
                          {"quit-application", "ActionQuitApp"}};
    std::vector<GalleryScene> scenes;
    // index runs over the 18 entries of pages.
    for (int index = 0; index < 18; ++index) {
        const Page page = pages[index];
        // arg(index, 2, 10, '0') pads the index to two digits, so 7 becomes "07".
        scenes.push_back(
            {QStringLiteral("action-setup-%1-%2").arg(index, 2, 10, QLatin1Char('0')).arg(page.name), [page] {
                 return sheetOn(page.kind, [](Action& action) {
                     // Every page gets the same message and address, whether or not it shows them.
                     action.Parameter(QStringLiteral("MESG"), Variant("It is time for tea."));
                     action.Parameter(QStringLiteral("URL"), Variant("example.org"));
                 });
             }});
    }
    // The speech page with no parameters set, showing its empty state.
    scenes.push_back({QStringLiteral("action-setup-speech-empty"), [] { return sheetOn("ActionSpeak"); }});
    scenes.push_back({QStringLiteral("action-setup-log-status-mailing"), [] {
                          return sheetOn("LogStatus", [](Action& action) {
                              // With EMAIL on, the log-status page shows the mail address it sends
                              // to.
                              action.Parameter(QStringLiteral("EMAIL"), Variant(true));
                              action.Parameter(QStringLiteral("URL"), Variant("me@example.org"));
                          });
                      }});
    scenes.push_back({QStringLiteral("action-setup-alert-text"), [] {
                          return sheetOn("ActionSpeak", [](Action& action) {
                              action.Parameter(QStringLiteral("MESG"), Variant("Tea"));
                              // Both alert flags are set, so the page shows its alert options
                              // turned on.
                              action.playAlertBeforeExec(true);
                              action.displayAlertBeforeExec(true);
                          });
                      }});
    return scenes;
}
