#pragma once

#include "actions/ActionQuitApp.h"

// Quits this application through the application quitter (exit code 0), so that the application's
// own quit handling runs as for the Quit command. Its defaults name this application: "URL" its
// folder, "APPL" "Tarvex Timer", "SIGN" the type code of its executable ("APPL" for a program),
// which makes it valid. Description, validity and target are those of ActionQuitApp.
class ActionQuitTimer : public ActionQuitApp {
public:
    ActionQuitTimer() = default;

    using ActionQuitApp::Constructor;
    void Constructor() override;

    // Does not ask IsValid and guards nothing.
    void Execute() override;
    bool HasGUI() override { return false; }
    // There is nothing to choose.
    void ActionDialog_SelectTarget() override {}

protected:
    QString actionName() const override { return QStringLiteral("ActionQuitTimer"); }
};
