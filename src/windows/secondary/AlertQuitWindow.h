#pragma once

#include "gui/SingleWindow.h"
#include "gui/Window.h"
#include "platform/Dictionary.h"

#include <cstdint>
#include <memory>

namespace Ui {
class AlertQuitWindow;
}

// Asks whether a timer window may close while one of its timers runs. "Close" answers yes by
// setting "ACTION" to true in the dictionary given to display; "Cancel" (or any other way of
// closing) writes nothing. "Don't ask me again" switches the preference that lets later closes go
// through without asking, at once and whichever button follows. One application-wide window; a
// closed one is gone, and the next use builds a fresh one that reads the preference again.
//
// An action of another timer may come to wait inside the alert's loop (its timer ends while the
// question is up), and the alert cannot return before that wait ends. When the application quits,
// "Close" therefore calls off every run that started while the alert was up, as the quit would,
// so that the quit goes on at once.
class AlertQuitWindow : public Window {
    Q_OBJECT
public:
    ~AlertQuitWindow() override;

    // The open alert, or a new one.
    static AlertQuitWindow* instance();

    // Keeps info (when given) for the answer and shows the alert application-modal; returns when it
    // has closed.
    void display(const DictionaryPtr& info);

private:
    friend class SingleWindow<AlertQuitWindow>;
    explicit AlertQuitWindow(QWidget* parent = nullptr);

    void CheckBox1_Open();
    void CheckBox1_Action();
    void BtnOk_Action();

    std::unique_ptr<Ui::AlertQuitWindow> ui;
    DictionaryPtr mInfo;
    // The runs started before the alert came up (CancellableRun::startedSoFar).
    std::uint64_t mRunsBefore = 0;
};
