#pragma once

#include "platform/Dictionary.h"

#include <cstdint>
#include <memory>

class TimerLabel;
class TimerServiceInterface;
class Window;

// The windows a timer window opens that belong to other parts of the application: the action
// setup sheet, the combined-action editor, the full-screen timer window, the iconized window and
// the quit alert. The application installs the real ones; until then (and in tests) this default
// answers as if each closed at once: editors leave the dictionary without "UPDATE" and nothing is
// shown full screen or iconized. The quit alert asks through a message box, so that a window with a
// running timer can always be closed.
class TimerWindowCompanions {
public:
    virtual ~TimerWindowCompanions() = default;

    // The action setup sheet on editor's "ACTION", modal within parent; returns when it closed. On
    // Done it sets "UPDATE" to true.
    virtual void ActionSetupEntryPoint(const DictionaryPtr& /*editor*/, Window* /*parent*/) {}
    // The same for an editor other than the timer window (a combined-action row, a preferences
    // pane): the sheet is modal within parent and edits the action of the timer window container.
    // By default it goes to the sheet of the timer window itself.
    virtual void ActionSetupEntryPoint(const DictionaryPtr& editor, Window* parent, Window* container) {
        static_cast<void>(parent);
        ActionSetupEntryPoint(editor, container);
    }
    // The combined-action editor on editor's "ACTION" (a combined action); the same contract.
    virtual void ActionsComboEntryPoint(const DictionaryPtr& /*editor*/, Window* /*source*/) {}
    // Shows timer in the single full-screen window (nil closes it).
    virtual void FullScreenDisplay(TimerServiceInterface* /*timer*/) {}
    // A timer stopped while the full-screen window is up.
    virtual void FullScreenTimerStopped(TimerLabel* /*timer*/) {}
    // A new iconized window for owner showing timer at (x, y), made visible. It calls owner's
    // MAINWD_IconizedCoord as it is placed and moved, and when it closes it shows owner again; when
    // owner closes first, it closes with it. The default has no such window and shows owner again
    // at once, so that a hidden timer window is never lost.
    virtual void Iconize(Window* owner, TimerServiceInterface* timer, std::int32_t x, std::int32_t y);
    // Whether window is one of the iconized windows (each closes through its own Close, which shows
    // its timer window again).
    virtual bool IsIconizedWindow(const Window* /*window*/) const { return false; }
    // The quit alert, modal: its confirming button sets "ACTION" to true in editor.
    virtual void AlertQuitDisplay(const DictionaryPtr& editor);

    static TimerWindowCompanions& current();
    // nullptr goes back to the default.
    static void setCurrent(std::shared_ptr<TimerWindowCompanions> companions);
};
