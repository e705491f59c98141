// Gallery scenes of the combined-action editor, the quit alert and the About and Credits windows.
#include "GalleryScene.h"

#include "actions/ActionCombo.h"
#include "actions/ActionKinds.h"
#include "platform/Dictionary.h"
#include "platform/Variant.h"
#include "timers/ActionFactory.h"
#include "windows/secondary/AboutBox.h"
#include "windows/secondary/ActionsComboWindow.h"
#include "windows/secondary/AlertQuitWindow.h"
#include "windows/secondary/CreditsWindow.h"

#include <QTimer>

namespace {

// The editor loaded with kinds, shown without blocking the gallery.
std::unique_ptr<QWidget> comboEditor(const QStringList& kinds) {
    // A function-static initializer runs registerActionKinds only on the first call. Later editors
    // reuse the kinds already registered.
    static const bool ready = [] {
        registerActionKinds();
        return true;
    }();
    (void)ready;
    // The combined action comes from the factory and is cast to ActionCombo. An empty kinds list
    // adds nothing, which gives the one-row scene.
    auto combo =
        std::dynamic_pointer_cast<ActionCombo>(ActionFactory::NewAction(QStringLiteral("CombinedAction")));
    for (const QString& kind : kinds)
        combo->ActionAdd(ActionFactory::NewAction(kind));
    // The editor is passed as a dictionary that holds the combo under the ACTION key.
    auto editor = std::make_shared<Dictionary>();
    editor->setValue(QStringLiteral("ACTION"), Variant(std::static_pointer_cast<Object>(combo)));
    // Every editor gets this same static Window as the timer window it belongs to.
    static Window timerWindow;
    auto window = std::make_unique<ActionsComboWindow>();
    // Hidden once loaded, which ends its modal run: the gallery shows it again on its own.
    QTimer::singleShot(0, window.get(), [w = window.get()] { w->hide(); });
    window->EntryPoint(editor, &timerWindow);
    return window;
}

// Wraps the window's single instance in a unique_ptr. Delete-on-close is turned off so that
// closing the window cannot delete the object the pointer owns.
template <typename W> std::unique_ptr<QWidget> single() {
    W* window = W::instance();
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    return std::unique_ptr<QWidget>(window);
}

} // namespace

std::vector<GalleryScene> secondaryWindowScenes() {
    std::vector<GalleryScene> scenes;
    scenes.push_back({QStringLiteral("combo-editor-one-row"), [] { return comboEditor({}); }});
    scenes.push_back({QStringLiteral("combo-editor-rows"), [] {
                          return comboEditor(
                              {QStringLiteral("ActionQuitTimer"), QStringLiteral("ActionSpeak"),
                               QStringLiteral("PlaySystemSound"), QStringLiteral("ActionLogOut")});
                      }});
    scenes.push_back({QStringLiteral("quit-alert"), [] { return single<AlertQuitWindow>(); }});
    scenes.push_back({QStringLiteral("about"), [] { return single<AboutBox>(); }});
    scenes.push_back({QStringLiteral("credits"), [] { return single<CreditsWindow>(); }});
    return scenes;
}
