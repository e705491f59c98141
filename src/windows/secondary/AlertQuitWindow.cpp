/*
 * Builds and drives the application-modal question asked before a timer window closes while timers
 * run. display keeps the caller's dictionary, records how many cancellable runs have started so
 * far and blocks in ShowModal. Close writes "ACTION" as true into that dictionary and, when the
 * application is quitting, calls off the runs started after the recorded count; Cancel only
 * closes. The checkbox reads the quit-silently preference on Open and writes it back on every
 * click, and the window deletes itself when closed.
 */
#include "windows/secondary/AlertQuitWindow.h"

#include "foundation/Locales.h"
#include "gui/Canvas.h"
#include "gui/CheckBox.h"
#include "gui/DesignFonts.h"
#include "gui/Placement.h"
#include "gui/PushButton.h"
#include "gui/SingleWindow.h"
#include "platform/CancellableRun.h"
#include "platform/StaticText.h"
#include "platform/UnhandledExceptionHandler.h"
#include "platform/Variant.h"
#include "storage/AppPreferences.h"
#include "ui_AlertQuitWindow.h"
#include "windows/host/TimerWindowHost.h"
#include "windows/secondary/AlertPicture.h"

AlertQuitWindow::AlertQuitWindow(QWidget* parent)
    : Window(parent), ui(std::make_unique<Ui::AlertQuitWindow>()) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("AlertQuitWindow"));
    // A sheet attached to no window: an application-modal dialog without a close box.
    setFrame(MovableModal);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ui->setupUi(content());
    DesignFonts::apply(this);
    setTitle(Locales::localizedString(QStringLiteral("Quitting Application")));
    setWidth(486);
    setHeight(140);
    setResizable(false);
    Placement::mainScreen(*this);

    connect(ui->Canvas1, &Canvas::Open, this, [this] { AlertPicture::show(*ui->Canvas1); });
    connect(ui->StaticText1, &StaticText::Open, this, [this] {
        ui->StaticText1->setText(Locales::localizedString(QStringLiteral("Quitting Application")));
    });
    connect(ui->StaticText2, &StaticText::Open, this, [this] {
        ui->StaticText2->setText(Locales::localizedString(QStringLiteral(
            "There are one or more timers currently running, are you sure you want to quit?")));
    });
    connect(ui->CheckBox1, &CheckBox::Open, this, [this] { RunGuarded([this] { CheckBox1_Open(); }); });
    connect(ui->CheckBox1, &CheckBox::Action, this, [this] { RunGuarded([this] { CheckBox1_Action(); }); });
    connect(ui->BtnOk, &PushButton::Open, this,
            [this] { ui->BtnOk->setCaption(Locales::localizedAction(QStringLiteral("Close"))); });
    connect(ui->BtnOk, &PushButton::Action, this, [this] { RunGuarded([this] { BtnOk_Action(); }); });
    connect(ui->BtnCancel, &PushButton::Open, this,
            [this] { ui->BtnCancel->setCaption(Locales::localizedAction(QStringLiteral("Cancel"))); });
    connect(ui->BtnCancel, &PushButton::Action, this, [this] { close(); });
    openWindow();
}

AlertQuitWindow::~AlertQuitWindow() = default;

AlertQuitWindow* AlertQuitWindow::instance() {
    return SingleWindow<AlertQuitWindow>::instance();
}

void AlertQuitWindow::display(const DictionaryPtr& info) {
    // A null info keeps whatever dictionary the window already holds, so BtnOk_Action may write to
    // none.
    if (info)
        mInfo = info;
    // Taken before the modal loop starts, so that every run begun while the alert is up counts as
    // started after it.
    mRunsBefore = CancellableRun::startedSoFar();
    ShowModal();
}

void AlertQuitWindow::CheckBox1_Open() {
    ui->CheckBox1->setCaption(Locales::localizedString(QStringLiteral("Don't ask me again")));
    // Without preferences the box keeps its default value.
    if (const auto prefs = TimerWindowHost::current().gAppPref())
        ui->CheckBox1->setValue(prefs->quitSilently());
}

void AlertQuitWindow::CheckBox1_Action() {
    // Saved at the click itself, so the choice stands even when Cancel follows.
    if (const auto prefs = TimerWindowHost::current().gAppPref())
        prefs->quitSilently(ui->CheckBox1->Value());
}

void AlertQuitWindow::BtnOk_Action() {
    if (mInfo)
        mInfo->setValue(QStringLiteral("ACTION"), Variant(true));
    // The quit is confirmed: what waits above the alert ends now, rather than holding the quit (and
    // the windows, which cannot close before the alert returns) until it ends by itself.
    if (appQuitting())
        CancellableRun::callOffStartedAfter(mRunsBefore);
    close();
}
