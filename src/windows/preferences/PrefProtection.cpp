/*
 * Runs the Protection pane. Five check boxes are each bound to one boolean preference: their
 * caption and value are set at open and the value is written back at every change. The lock button
 * toggles the "adminMode" preference, but only after the application's password check succeeds.
 * HandleLockStatus then redraws the lock, rewrites the status line and enables or disables the
 * option controls. It runs at open and after every change of the lock, so the controls always
 * follow the stored state.
 */
#include "windows/preferences/PrefProtection.h"

#include "controls/CanvasToolbarItem.h"
#include "foundation/Locales.h"
#include "gui/CheckBox.h"
#include "gui/DesignFonts.h"
#include "gui/Separator.h"
#include "platform/RuntimeException.h"
#include "platform/StaticText.h"
#include "storage/AppPreferences.h"
#include "ui_PrefProtection.h"
#include "windows/host/SettingsWindowHost.h"
#include "windows/preferences/PaneSupport.h"

PrefProtection::PrefProtection(QWidget* parent)
    : ContainerControl(parent), ui(std::make_unique<Ui::PrefProtection>()) {
    ui->setupUi(this);
    DesignFonts::apply(this);
    // Each preference name is passed twice: the getter and setter parameter types of bindOption
    // pick the const reader overload and the bool writer overload.
    bindOption(ui->CheckForceQuit, "Disable Force Quit", &AppPreferences::forceQuitDisabled,
               &AppPreferences::forceQuitDisabled);
    bindOption(ui->CheckRequiresStartupPassword, "Requires password at application startup",
               &AppPreferences::startupPasswordRequired, &AppPreferences::startupPasswordRequired);
    bindOption(ui->CheckQuitonIdle, "Allow to quit only when inactive", &AppPreferences::quitOnIdle,
               &AppPreferences::quitOnIdle);
    bindOption(ui->CheckLogPwdFailed, "Log failed attempts to insert password",
               &AppPreferences::logPasswordInsertFailed, &AppPreferences::logPasswordInsertFailed);
    bindOption(ui->CheckRequiresBlankScreenPassword, "kDismissBlankScreenPassword",
               &AppPreferences::blankScreenPasswordRequired, &AppPreferences::blankScreenPasswordRequired);
    // The force-quit box applies its value to the system as well.
    PaneSupport::on(ui->CheckForceQuit, &CheckBox::Action, this,
                    [this] { PaneSupport::app().handleForceQuit(ui->CheckForceQuit->Value()); });
    PaneSupport::onOpen(ui->BtnLock, this, [this] { BtnLock_Open(); });
    PaneSupport::on(ui->BtnLock, &CanvasToolbarItem::Action, this, [this] { BtnLock_Action(); });
    PaneSupport::onOpen(ui->StaticText1, this, [this] { StaticText1_Open(); });
    PaneSupport::onOpen(ui->StaticText2, this, [this] { StaticText2_Open(); });
}

PrefProtection::~PrefProtection() = default;

// The key is both the localization key and the caption's source. The box pointer, caption and
// member pointer are captured by value, so the lambdas do not depend on this call's arguments.
void PrefProtection::bindOption(CheckBox* box, const char* key, bool (AppPreferences::*read)() const,
                                void (AppPreferences::*write)(bool)) {
    const QString caption = QString::fromLatin1(key);
    PaneSupport::onOpen(box, this, [box, caption, read] {
        box->setCaption(Locales::localizedString(caption));
        box->setValue((PaneSupport::prefs().*read)());
    });
    PaneSupport::on(box, &CheckBox::Action, this,
                    [box, write] { (PaneSupport::prefs().*write)(box->Value()); });
}

void PrefProtection::BtnLock_Open() {
    HandleLockStatus();
}

void PrefProtection::StaticText1_Open() {
    ui->StaticText1->setText(Locales::localizedString(QStringLiteral("Use Protected Mode")));
}

void PrefProtection::StaticText2_Open() {
    // The lock state sets this text.
}

// Example: with adminMode true, the "closedLock" and "closedLockMask" pictures are shown, the text
// invites a click to make changes, and the options are disabled.
void PrefProtection::HandleLockStatus() {
    const bool locked = PaneSupport::prefs().adminMode();
    const QString picture = locked ? QStringLiteral("closedLock") : QStringLiteral("openedLock");
    ui->BtnLock->Constructor(
        ui->BtnLock->bundlePicture(picture, QStringLiteral("pct")),
        ui->BtnLock->bundlePicture(picture + QStringLiteral("Mask"), QStringLiteral("pct")));
    ui->StaticText2->setText(
        Locales::localizedString(locked ? QStringLiteral("Click the lock to make changes")
                                        : QStringLiteral("Click the lock to prevent further changes")));
    ui->BtnLock->update();
    SubEnabler(!locked);
}

void PrefProtection::SubEnabler(bool enable) {
    // Only direct children are walked. A disabled container also disables the widgets inside it,
    // so nested controls follow.
    const auto controls = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* control : controls) {
        if (control == ui->BtnLock || control == ui->StaticText1 || control == ui->StaticText2)
            continue;
        control->setEnabled(enable);
    }
}

void PrefProtection::BtnLock_Action() {
    // Kept so that a failed or refused authentication puts the previous status text back instead
    // of leaving "Authenticating..." on screen.
    const QString before = ui->StaticText2->text();
    ui->StaticText2->setText(Locales::localizedString(QStringLiteral("Authenticating...")));
    // On screen before the system's question comes up and the handler waits for the answer.
    ui->StaticText2->repaint();
    if (!PaneSupport::app().App_ValidateWithPassword()) {
        ui->StaticText2->setText(before);
        return;
    }
    AppPreferences& prefs = PaneSupport::prefs();
    // Reached only after a successful validation: the lock flips in both directions, and the pane
    // is refreshed from the new value.
    prefs.adminMode(!prefs.adminMode());
    HandleLockStatus();
}
