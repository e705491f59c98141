/*
 * Runs the Updates pane. The check box stores the automatic-check preference and passes the update
 * checker its interval: a day when on, 0 when off. "Check Version" needs a network connection. It
 * records the check's moment only when the checker reports that a check started.
 * updateLastVersionCheck builds the status line from that stored moment, both at open and after
 * each successful on-demand check.
 */
#include "windows/preferences/PrefUpdates.h"

#include "app/SparkleModule.h"
#include "foundation/Locales.h"
#include "foundation/TarvexGlobals.h"
#include "foundation/ZRKAppBundle.h"
#include "gui/BevelButton.h"
#include "gui/CheckBox.h"
#include "gui/DesignFonts.h"
#include "gui/ProgressWheel.h"
#include "platform/Date.h"
#include "platform/StaticText.h"
#include "platform/UnhandledExceptionHandler.h"
#include "storage/AppPreferences.h"
#include "ui_PrefUpdates.h"
#include "windows/preferences/PaneSupport.h"

PrefUpdates::PrefUpdates(QWidget* parent)
    : ContainerControl(parent), ui(std::make_unique<Ui::PrefUpdates>()) {
    ui->setupUi(this);
    DesignFonts::apply(this);
    PaneSupport::onOpen(ui->StaticText1, this, [this] { StaticText1_Open(); });
    PaneSupport::onOpen(ui->BtnCheckVers, this, [this] { BtnCheckVers_Open(); });
    PaneSupport::onOpen(ui->StaticText2, this, [this] { StaticText2_Open(); });
    PaneSupport::onOpen(ui->CheckAllowCheckVersion, this, [this] { CheckAllowCheckVersion_Open(); });
    PaneSupport::on(ui->CheckAllowCheckVersion, &CheckBox::Action, this,
                    [this] { CheckAllowCheckVersion_Action(); });
    PaneSupport::on(ui->BtnCheckVers, &BevelButton::Action, this, [this] { BtnCheckVers_Action(); });
}

PrefUpdates::~PrefUpdates() = default;

void PrefUpdates::CheckAllowCheckVersion_Open() {
    ui->CheckAllowCheckVersion->setCaption(
        Locales::localizedString(QStringLiteral("Allow Version Checking")));
    ui->CheckAllowCheckVersion->setValue(PaneSupport::prefs().checkVersion());
}

void PrefUpdates::CheckAllowCheckVersion_Action() {
    const bool on = ui->CheckAllowCheckVersion->Value();
    PaneSupport::prefs().checkVersion(on);
    // Example: turning the box on passes 86400 seconds; turning it off passes 0.0.
    SparkleModule::Sparkle::CheckWithInterval(on ? kCheckInterval : 0.0);
}

void PrefUpdates::BtnCheckVers_Open() {
    ui->BtnCheckVers->setCaption(Locales::localizedTarvexString(QStringLiteral("Check Version")));
}

void PrefUpdates::BtnCheckVers_Action() {
    // Without a connection nothing happens here: no status text, no stored date.
    if (!TarvexGlobals::Tarvex_CheckNetworkConnection())
        return;
    // Only a check that really started counts as the last check; otherwise the user learns that
    // none could run, and the moment of the previous one stays recorded.
    if (!SparkleModule::Sparkle::CheckForUpdates(true)) {
        ui->StaticText1->setText(Locales::localizedTarvexString(QStringLiteral("Status:")) +
                                 QLatin1Char(' ') +
                                 Locales::localizedTarvexString(QStringLiteral("kMessageCheckCouldNotRun")));
        return;
    }
    // The default-constructed Date is stored as the check's moment, and the status line is rebuilt
    // from the stored value.
    PaneSupport::prefs().checkVersionDate(Date());
    updateLastVersionCheck();
}

void PrefUpdates::StaticText2_Open() {
    ui->StaticText2->setText(ZRKAppBundle::require().getCFBundleResourceAsString(
        QStringLiteral("VersionCheckMsg"), QStringLiteral("txt"), QString()));
}

void PrefUpdates::StaticText1_Open() {
    updateLastVersionCheck();
}

// Example: with no stored date the line reads "Status: never run."; otherwise "Status: version
// checking was last run at <short time> on <short date>", each fragment localized separately.
void PrefUpdates::updateLastVersionCheck() {
    auto tarvex = [](const char* key) { return Locales::localizedTarvexString(QString::fromLatin1(key)); };
    const std::optional<Date> last = PaneSupport::prefs().checkVersionDate();
    QString text = tarvex("Status:") + QLatin1Char(' ');
    if (!last)
        text += tarvex("never run.");
    else
        text += tarvex("version checking was last run at") + QLatin1Char(' ') + last->shortTime() +
                QLatin1Char(' ') + tarvex("on") + QLatin1Char(' ') + last->shortDate();
    ui->StaticText1->setText(text);
}
