#pragma once

// What the user is told when the administrator's password cannot be asked on this computer (no
// authentication agent, no system bus): one message box, so that a protected change that cannot
// happen is never silent.
class AdministratorPasswordNotice {
public:
    // Shows the box, through the dialog service, and waits until the user closes it.
    static void showCannotAsk();
};
