/*
 * Implements one row of the combined-action editor. The constructor wires the popup and the three
 * buttons to handlers that run under RunGuarded, and init must follow to give the row its source
 * window, its handler, its identifier and its own copy of the action. Picking a kind builds an
 * action through ActionEditing and runs its setup; only a taken or confirmed outcome replaces the
 * row's action. The action button either reopens setup or runs a test through the handler and
 * reports afterwards. Add and delete only hand the row's identifier to the handler.
 */
#include "windows/secondary/ComboActionPane.h"

#include "controls/PopUpMenuActions.h"
#include "controls/ZRKBarButton.h"
#include "foundation/Locales.h"
#include "foundation/ZRKAppBundle.h"
#include "gui/BevelButton.h"
#include "gui/DesignFonts.h"
#include "gui/Window.h"
#include "platform/UnhandledExceptionHandler.h"
#include "storage/AppPreferences.h"
#include "timers/ActionFactory.h"
#include "timers/ActionTestReport.h"
#include "ui_ComboActionPane.h"
#include "windows/host/ActionEditing.h"
#include "windows/host/TimerWindowHost.h"
#include "windows/secondary/ComboPaneActionHandler.h"

#include <QPointer>
#include <exception>

namespace {
// One counter for every row in the process, starting at 1, so the field's default 0 only belongs
// to a row before init.
std::int32_t nextIdentifier() {
    static std::int32_t last = 0;
    return ++last;
}

// The bundle pictures "<stem>normal" and "<stem>pressed", drawn at the button's size and screen.
void setBarIcons(ZRKBarButton& button, const char* stem) {
    // For the stem "minus" the pictures are "minusnormal" and "minuspressed", both of type "tif".
    const QString type = QStringLiteral("tif");
    button.setIcons(button.bundlePicture(QLatin1String(stem) + QStringLiteral("normal"), type),
                    button.bundlePicture(QLatin1String(stem) + QStringLiteral("pressed"), type), nullptr);
}

// The pane is the connection's context object, so Qt drops the connection when the pane is
// destroyed and the handler never runs on a dead row.
template <typename Sender, typename Signal, typename Handler>
void on(Sender* sender, Signal signal, ComboActionPane* pane, Handler handler) {
    QObject::connect(sender, signal, pane, [handler] { RunGuarded(handler); });
}
} // namespace

ComboActionPane::ComboActionPane(QWidget* parent)
    : ContainerControl(parent), ui(std::make_unique<Ui::ComboActionPane>()) {
    ui->setupUi(this);
    DesignFonts::apply(this);
    // Tab focus only: a click does not move the keyboard focus onto the button.
    ui->BtnAction->setFocusPolicy(Qt::TabFocus);
    on(ui->PopUpActions, &PopupMenu::Open, this, [this] { PopUpActions_Open(); });
    on(ui->PopUpActions, &PopupMenu::Change, this, [this] { PopUpActions_Change(); });
    on(ui->BtnAction, &BevelButton::Open, this, [this] { BtnAction_Open(); });
    on(ui->BtnAction, &BevelButton::Action, this, [this] { BtnAction_Action(); });
    on(ui->BtnDelete, &ZRKBarButton::Open, this, [this] { BtnDelete_Open(); });
    on(ui->BtnDelete, &ZRKBarButton::Action, this, [this] { BtnDelete_Action(); });
    on(ui->BtnAdd, &ZRKBarButton::Open, this, [this] { BtnAdd_Open(); });
    on(ui->BtnAdd, &ZRKBarButton::Action, this, [this] { BtnAdd_Action(); });
}

ComboActionPane::~ComboActionPane() = default;

void ComboActionPane::init(Window* src, ComboPaneActionHandler* handler, const ActionPtr& action) {
    pSrc = src;
    pRequestHandler = handler;
    // Taken at init, not in the constructor, so a row gets a new identifier each time init runs.
    pPaneIdentifier = nextIdentifier();
    if (action) {
        // The row edits its own copy and never the caller's sub-action; when the copy comes back
        // empty the popup is left as it is.
        pAction = ActionFactory::NewActionCopy(action);
        if (pAction)
            ui->PopUpActions->SelectAction(pAction->Name());
    } else {
        ui->PopUpActions->setListIndex(0);
    }
}

void ComboActionPane::startTest() {
    // Held by the test: the row may take another action while this one waits on the event loop.
    const ActionPtr action = pAction;
    runTest(action);
}

void ComboActionPane::runTest(const ActionPtr& action) {
    // Both conditions must hold; otherwise nothing runs and nothing is said.
    if (pRequestHandler && ActionFactory::ActionReady(action))
        pRequestHandler->runTest(action);
}

void ComboActionPane::endTest() {
    // A row without action, or with one that is not running, is left alone.
    if (pAction && pAction->IsRunning())
        pAction->ExecuteCancel();
}

void ComboActionPane::showDeleteButton() {
    ui->BtnDelete->setVisible(true);
}

void ComboActionPane::PopUpActions_Open() {
    // Reloaded from the bundle's xml resource named "actions" each time the popup opens.
    ui->PopUpActions->Load(ZRKAppBundle::require().getCFBundleResource(QStringLiteral("actions"),
                                                                       QStringLiteral("xml"), QString()));
}

void ComboActionPane::PopUpActions_Change() {
    try {
        // The selected row's tag names the kind; an exception in any step here stops the remaining
        // ones, so the caption may lag behind the action.
        const QString kind = ui->PopUpActions->RowTag(ui->PopUpActions->ListIndex()).toString();
        Action_Setup(ActionEditing::changedKind(kind, pAction));
        if (pAction)
            ui->BtnAction->setCaption(ActionEditing::buttonCaption(pAction));
    } catch (const std::exception&) {
        // A kind that could not be taken leaves the row as it is.
    }
}

void ComboActionPane::Action_Setup(const ActionPtr& action) {
    const std::shared_ptr<AppPreferences> prefs = TimerWindowHost::current().gAppPref();
    switch (ActionEditing::setup(action, prefs.get(), qobject_cast<Window*>(window()), pSrc.data())) {
    case ActionEditing::Outcome::TakenAtOnce:
    case ActionEditing::Outcome::Confirmed:
        // For example, a change from one kind to another that the user confirms makes the new
        // action the row's own.
        pAction = action;
        break;
    case ActionEditing::Outcome::Cancelled:
        // Back to the row's own kind; a row without action stays on the kind chosen.
        if (pAction)
            ui->PopUpActions->SelectAction(pAction->Name());
        break;
    // These outcomes leave the row's action and the popup as they are.
    case ActionEditing::Outcome::Nothing:
    case ActionEditing::Outcome::WindowClosed:
        break;
    }
}

void ComboActionPane::BtnAction_Open() {
    // The caption set later by a kind change replaces this one.
    ui->BtnAction->setCaption(Locales::localizedAction(QStringLiteral("Select")));
}

void ComboActionPane::BtnAction_Action() {
    if (!pAction)
        return;
    // An action with its own setup sheet is edited here, never tested.
    if (pAction->HasGUI()) {
        Action_Setup(pAction);
        return;
    }
    // runTest returns only after the action ended, and the row or the editor may go away
    // meanwhile; the QPointer turns empty if the row is destroyed.
    const QPointer<ComboActionPane> self(this);
    const ActionPtr action = pAction;
    ActionTestReport report;
    // Followed before the run starts, so the report sees the whole run.
    report.follow(action);
    runTest(action);
    // The editor closed during the run (the row's run was called off with it): nobody to tell.
    if (!self || (pRequestHandler && pRequestHandler->editorClosed()))
        return;
    report.tell(window());
}

void ComboActionPane::BtnDelete_Open() {
    setBarIcons(*ui->BtnDelete, "minus");
}

void ComboActionPane::BtnDelete_Action() {
    // The editor decides; the row only names itself, here and in BtnAdd_Action.
    if (pRequestHandler)
        pRequestHandler->removeRequest(pPaneIdentifier);
}

void ComboActionPane::BtnAdd_Open() {
    setBarIcons(*ui->BtnAdd, "plus");
}

void ComboActionPane::BtnAdd_Action() {
    if (pRequestHandler)
        pRequestHandler->addRequest(pPaneIdentifier);
}
