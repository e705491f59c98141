#pragma once

#include "gui/Window.h"

#include <cstdint>
#include <memory>

class SettingsWindowHost;
class ToolButton;

namespace Ui {
class PreferencesWindow;
}

// The application's one settings window: a toolbar of three items over a page panel with the
// General, Updates and Protection panes. Choosing an item shows its pane, titles the window with the
// item's caption, remembers the item as the pane shown last and slides the window's height to fit
// the pane. The panes write every change into the preferences themselves: there is no OK or Cancel.
// Closing the window (close box, Escape, File > Close) has every timer window recompute when it
// mails its event log next, since the mailing settings may have changed.
class PreferencesWindow : public Window {
    Q_OBJECT
public:
    ~PreferencesWindow() override;

    // The open preferences window, or a new one with freshly opened panes; it is shown by Show.
    static PreferencesWindow* instance();
    // Has the application's Preferences and Check for Updates commands open this window; nothing
    // without an application.
    static void installIn(SettingsWindowHost* app);

    // Selects the item at index (0 General, 1 Updates, 2 Protection; anything else is General) and
    // shows the window in front.
    void Show(std::int32_t index);

protected:
    bool Event_KeyDown(QKeyEvent* event) override;
    void Event_Close() override;

private:
    explicit PreferencesWindow(QWidget* parent = nullptr);

    void ToolbarSettings1_Open();
    void ToolbarSettings1_Action(ToolButton* item);
    void AddMenuHandlers();
    bool _FileClose_Action();

    void ToolbarItemSelected(ToolButton* item);
    void RollOver(std::int32_t page);
    std::int32_t ManageWindowHeight(std::int32_t page) const;

    std::unique_ptr<Ui::PreferencesWindow> ui;
};
