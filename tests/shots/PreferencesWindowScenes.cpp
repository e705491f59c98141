// Gallery scenes of the preferences window: each pane, the Protection pane locked and unlocked.
#include "GalleryScene.h"

#include "app/App.h"
#include "foundation/BaseObject.h"
#include "storage/AppPreferences.h"
#include "windows/preferences/PreferencesWindow.h"

namespace {

// The application object the panes read their preferences from: default preferences, never opened.
App& galleryApp() {
    static App* const app = [] {
        auto* made = new App();
        made->gAppPref = NewObject<AppPreferences>();
        return made;
    }();
    return *app;
}

std::unique_ptr<QWidget> preferencesWindow(int pane, bool locked) {
    galleryApp().gAppPref->adminMode(locked);
    PreferencesWindow* window = PreferencesWindow::instance();
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->Show(pane);
    return std::unique_ptr<QWidget>(window);
}

} // namespace

std::vector<GalleryScene> preferencesWindowScenes() {
    std::vector<GalleryScene> scenes;
    scenes.push_back({QStringLiteral("preferences-general"), [] { return preferencesWindow(0, true); }});
    scenes.push_back({QStringLiteral("preferences-updates"), [] { return preferencesWindow(1, true); }});
    scenes.push_back(
        {QStringLiteral("preferences-protection-locked"), [] { return preferencesWindow(2, true); }});
    scenes.push_back(
        {QStringLiteral("preferences-protection-unlocked"), [] { return preferencesWindow(2, false); }});
    return scenes;
}
