/*
 * Builds a modal sheet that edits one action. The constructor builds it in this order: the
 * design's controls, the two-button radio groups, the Done, Close and Test handlers, and the page
 * groups. Edit and EntryPoint then hand over the editor dictionary, and LoadAction checks it and
 * offers the action to each page group in turn until one claims it by showing a page. The sheet's
 * height is then fitted to that page within the screen, with a scroller and a bottom row anchored
 * to the lower edge. Done writes the action back into the dictionary, Close and Escape only close,
 * and Test runs the action under a hold while the event loop keeps turning.
 */
#include "windows/action_setup/ActionSetupWindow.h"

#include "controls/ActionEditorButtons.h"
#include "controls/ActionOptionsPane.h"
#include "controls/DraggableWindow.h"
#include "controls/EditTimersEvents.h"
#include "foundation/Locales.h"
#include "gui/ContentScroller.h"
#include "gui/DesignFonts.h"
#include "gui/LineEditField.h"
#include "gui/MenuBar.h"
#include "gui/PagePanel.h"
#include "gui/Placement.h"
#include "gui/PushButton.h"
#include "gui/RadioButton.h"
#include "gui/RadioGroup.h"
#include "gui/Separator.h"
#include "platform/CancellableRun.h"
#include "platform/SystemBeep.h"
#include "platform/UnhandledExceptionHandler.h"
#include "platform/Variant.h"
#include "timers/ActionFactory.h"
#include "timers/ActionRunHold.h"
#include "timers/ActionTestReport.h"
#include "ui_ActionSetupWindow.h"
#include "windows/action_setup/ApplicationPages.h"
#include "windows/action_setup/FullScreenClockPage.h"
#include "windows/action_setup/LogStatusPage.h"
#include "windows/action_setup/MailPage.h"
#include "windows/action_setup/MusicPlayerPage.h"
#include "windows/action_setup/PingPage.h"
#include "windows/action_setup/ScriptPages.h"
#include "windows/action_setup/SoundFilePage.h"
#include "windows/action_setup/SpeechPage.h"
#include "windows/action_setup/SystemSoundPage.h"
#include "windows/action_setup/UrlPages.h"
#include "windows/host/TimerWindowHost.h"

#include <QKeyEvent>
#include <algorithm>

namespace {
// The editor dictionary's keys: the action comes in under kAction and goes back under it on Done,
// which also sets kUpdate to true.
const QString kAction = QStringLiteral("ACTION");
const QString kUpdate = QStringLiteral("UPDATE");

// The room below a page's lowest control: the separator and the button row.
constexpr int kBottomRoom = 80;
// Offsets from the sheet's bottom edge: at the design height of 555 the buttons sit at y 515 and
// the separator at 499, where the page area also ends.
constexpr int kButtonsAboveBottom = 40;
constexpr int kSeparatorAboveBottom = 56;

// Each named group is built from exactly two buttons, "<name>_0" and "<name>_1"; if either is
// missing, control() raises NilObjectException out of the constructor.
const char* const kRadioGroups[] = {"RadioSoundList", "RadioMailSend", "RadioiTunesPlay",
                                    "RadioEmailLogOptions"};

// The text fields the Edit menu follows while they have the focus.
const char* const kTextFields[] = {
    "EditHTTPAddress", "EditHTTPLogin",       "EditHTTPPassword", "EditFTPAddress", "EditFTPLogin",
    "EditFTPPassword", "EditMailAddress",     "EditMailSubject",  "EditMailBody",   "EditSpeakMessage",
    "EditPingHost",    "EditEmailLogAddress", "EditSHParams"};

// Only the parent chain is walked, so a pane itself does not count as inside a pane; controlNamed
// uses this to pass over controls that belong to option panes.
bool insideOptionsPane(const QObject* object) {
    for (const QObject* up = object->parent(); up; up = up->parent()) {
        if (qobject_cast<const ActionOptionsPane*>(up))
            return true;
    }
    return false;
}

} // namespace

// The order of steps counts: the design is set up in content() before the fonts and sizes, the
// scroller wraps the panel before any height is fixed, and the page groups bind to controls that
// must already exist. The bottom row is placed before the window opens.
ActionSetupWindow::ActionSetupWindow(QWidget* parent)
    : Window(parent), ui(std::make_unique<Ui::ActionSetupWindow>()) {
    setObjectName(QStringLiteral("ActionSetupWindow"));
    setFrame(Sheet);
    ui->setupUi(content());
    DesignFonts::apply(this);
    setTitle(Locales::localizedString(QStringLiteral("Action Setting")));
    setDesignSizeLimits();
    setWidth(399);
    setHeight(555);
    makePageScroll();
    ui->PanelAction->setValue(0);

    for (const char* name : kRadioGroups) {
        auto* group = new RadioGroup(this);
        group->setObjectName(QString::fromLatin1(name));
        for (int index = 0; index < 2; ++index)
            group->add(
                control<RadioButton>(QString::fromLatin1(name) + QLatin1Char('_') + QString::number(index)));
        mRadioGroups.push_back(group);
    }

    // Each press reaches its handler, a member pointer called on this, through RunGuarded.
    auto onButton = [this](PushButton* button, auto handler) {
        connect(button, &PushButton::Action, this,
                [this, handler] { RunGuarded([&] { (this->*handler)(); }); });
    };
    onButton(ui->BtnApply, &ActionSetupWindow::BtnApply_Action);
    onButton(ui->BtnClose, &ActionSetupWindow::BtnClose_Action);
    onButton(ui->BtnTest, &ActionSetupWindow::BtnTest_Action);
    ActionEditorButtons::captionOnOpen(ui->BtnApply, ui->BtnClose, ui->BtnTest);

    // The loader's order: each kind before its base class.
    mPages.push_back(std::make_unique<SoundFilePage>(*this));
    mPages.push_back(std::make_unique<SystemSoundPage>(*this));
    mPages.push_back(std::make_unique<MusicPlayerPage>(*this));
    mPages.push_back(std::make_unique<SpeechPage>(*this));
    mPages.push_back(std::make_unique<ApplicationPages>(*this));
    mPages.push_back(std::make_unique<ScriptPages>(*this));
    mPages.push_back(std::make_unique<MailPage>(*this));
    mPages.push_back(std::make_unique<UrlPages>(*this));
    mPages.push_back(std::make_unique<PingPage>(*this));
    mPages.push_back(std::make_unique<LogStatusPage>(*this));
    mPages.push_back(std::make_unique<FullScreenClockPage>(*this));

    // Needs the page groups' fields and panes already built; a name in kTextFields with no control
    // makes control() raise.
    trackTextFocus();
    AddMenuHandlers();
    placeBottomRow();
    openWindow();
}

// Member destructors run after this body, so mPages is freed before the Window base deletes the
// child controls; without these disconnects, a child signalling as it goes could reach a page
// group that no longer exists.
ActionSetupWindow::~ActionSetupWindow() {
    // The controls go after the page groups: nothing they raise while going may reach a handler.
    const auto children = findChildren<QObject*>();
    for (QObject* child : children)
        child->disconnect(this);
    for (const auto& page : mPages) {
        for (QObject* child : children)
            child->disconnect(page.get());
    }
}

// A container that is not a DraggableWindow becomes nullptr, and LoadAction then closes the sheet
// unseen. The QPointer makes the delete a no-op if the sheet was destroyed while it was up,
// because data() is then null.
void ActionSetupWindow::Edit(const DictionaryPtr& editor, Window* parent, Window* container) {
    QPointer<ActionSetupWindow> sheet = new ActionSetupWindow();
    sheet->EntryPoint(editor, parent, dynamic_cast<DraggableWindow*>(container));
    delete sheet.data();
}

// ---------------------------------------------------------------------------------------------
// Opening and loading

void ActionSetupWindow::EntryPoint(const DictionaryPtr& params, DraggableWindow* parent) {
    // The timer window serves both as the window the sheet opens over and as the container.
    EntryPoint(params, parent, parent);
}

void ActionSetupWindow::EntryPoint(const DictionaryPtr& params, Window* parent, TimersContainer* container) {
    // LoadAction may close the sheet, and closing may destroy it; the guard keeps ShowModalWithin
    // from running on a window that is gone.
    const QPointer<ActionSetupWindow> self(this);
    if (LoadAction(params, parent, container) && self)
        ShowModalWithin(parent);
}

bool ActionSetupWindow::LoadAction(const DictionaryPtr& params, Window* parent, TimersContainer* container) {
    // A missing parent, container or dictionary, or an ACTION key that is absent or nil, closes
    // the sheet before it was ever shown.
    if (!parent || !container || !params || !params->hasKey(kAction) || params->value(kAction).isNil()) {
        Close();
        return false;
    }
    pParamsPtr = params;
    pSrc = container;
    mOver = parent;
    const QPointer<ActionSetupWindow> self(this);
    try {
        // A value that is not an Action gives a null pointer here and takes the same failure path
        // as an action no page claims.
        const ActionPtr action = params->value(kAction).objectAs<Action>();
        if (!action)
            throw IllegalCastException(QStringLiteral("ActionSetupWindow: no action"));
        SetActionItem(action);
        // The height is fitted to the page the action chose, so it must follow SetActionItem.
        setSheetHeight(ManageWindowHeight());
    } catch (const std::exception&) {
        if (self)
            Close();
        return false;
    }
    return true;
}

void ActionSetupWindow::SetActionItem(const ActionPtr& action) {
    pActionEdited = action;
    mPageChosen = false;
    // The groups are asked in mPages order, and the first that returns true ends the loop. Only
    // showPage sets mPageChosen, so a group that returns true without showing a page still makes
    // the load fail.
    for (const auto& page : mPages) {
        if (page->SetAction(action))
            break;
    }
    // A kind without a page has nothing to edit here: the sheet closes unseen.
    if (!mPageChosen)
        throw RuntimeException(QStringLiteral("ActionSetupWindow: no page for ") + action->Name());
}

void ActionSetupWindow::useOptionsPane(ActionOptionsPane* pane) {
    pane->init(pActionEdited);
    pOptionsPane = pane;
}

void ActionSetupWindow::showPage(int page) {
    ui->PanelAction->setValue(page);
    mPageChosen = true;
}

int ActionSetupWindow::pageShown() const {
    return ui->PanelAction->Value();
}

// Only the direct, non-hidden children of the page on show count; hidden controls add no height.
std::int32_t ActionSetupWindow::ManageWindowHeight() const {
    int lowest = 0;
    if (const QWidget* page = ui->PanelAction->page(ui->PanelAction->Value())) {
        const auto controls = page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (const QWidget* widget : controls) {
            if (widget->isHidden())
                continue;
            // Mapped into the panel's parent, so each bottom is measured in the content area
            // whatever the page's offset inside the panel.
            const int top = widget->mapTo(ui->PanelAction->parentWidget(), QPoint(0, 0)).y();
            lowest = std::max(lowest, top + widget->height());
        }
    }
    // Example: a lowest control at y 300 and 25 high gives 325 + 80 = 405.
    return lowest > 0 ? lowest + kBottomRoom : Height();
}

void ActionSetupWindow::setSheetHeight(int height) {
    // The page's full height is kept before any clipping to the screen, so the scroller knows how
    // far the page reaches.
    mPageHeight = height - kSeparatorAboveBottom;
    // The sheet comes up on the screen of the window it opens over, with that window's frame.
    const QWidget& over = mOver ? *mOver->window() : *this;
    const int room = Placement::freeContentHeight(over);
    // When the screen leaves 80 or less, the requested height is used unclipped. Example: a
    // request of 700 with 600 free gives 600; the page area is then 544 high and the 644-high page
    // scrolls.
    setHeight(room > kBottomRoom ? std::min(height, room) : height);
    placeBottomRow();
}

void ActionSetupWindow::makePageScroll() {
    mPageScroller = new ContentScroller(*this, *content(), {ui->PanelAction});
    mPageScroller->setObjectName(QStringLiteral("PageScroller"));
    // The height here is still the design's 555, which gives 499 until a load sets the page
    // height.
    mPageHeight = Height() - kSeparatorAboveBottom;
}

void ActionSetupWindow::Event_Resized() {
    // The bottom row follows the new height before the base class handles the resize.
    placeBottomRow();
    Window::Event_Resized();
}

void ActionSetupWindow::placeBottomRow() {
    const int height = Height();
    for (PushButton* button : {ui->BtnApply, ui->BtnClose, ui->BtnTest}) {
        // Only y changes; each button keeps its x from the design.
        button->move(button->x(), height - kButtonsAboveBottom);
        // Over the page panel, which reaches down into the row on a short page.
        button->raise();
    }
    ui->Separator1->move(ui->Separator1->x(), height - kSeparatorAboveBottom);
    // The page takes the room above the row, and scrolls when it needs more.
    mPageScroller->fit(height - kSeparatorAboveBottom, mPageHeight);
}

// findChildren searches the whole tree, so a name also used inside an option pane resolves to the
// first match outside any pane. It returns nullptr when there is no match or every match is inside
// a pane.
QObject* ActionSetupWindow::controlNamed(const QString& name) const {
    const auto found = findChildren<QObject*>(name);
    for (QObject* object : found) {
        if (!insideOptionsPane(object))
            return object;
    }
    return nullptr;
}

// A linear search of the groups the constructor built; an unknown name raises instead of returning
// null.
RadioGroup* ActionSetupWindow::radioGroup(const QString& name) const {
    for (RadioGroup* group : mRadioGroups) {
        if (group->objectName() == name)
            return group;
    }
    throw NilObjectException(QStringLiteral("ActionSetupWindow: no radio group ") + name);
}

// ---------------------------------------------------------------------------------------------
// Done, Cancel, Escape, Test

void ActionSetupWindow::BtnApply_Action() {
    ApplyConfig();
}

void ActionSetupWindow::ApplyConfig() {
    if (pActionEdited) {
        // A Test still running is cancelled first. An alert set to show before execution but with
        // no message blocks Done when an option pane exists: the sheet beeps, moves the focus to
        // the pane's alert field and stays open. Without a pane, the alert option is switched off
        // and Done goes on.
        pActionEdited->ExecuteCancel();
        if (pActionEdited->displayAlertBeforeExec() && pActionEdited->displayAlertMessage().isEmpty()) {
            Beep();
            if (pOptionsPane) {
                pOptionsPane->EditAlert()->setFocus(Qt::OtherFocusReason);
                return;
            }
            pActionEdited->displayAlertBeforeExec(false);
        }
    }
    if (pParamsPtr) {
        // The action is stored back under ACTION even though it was edited in place, and UPDATE
        // tells the caller that Done was chosen.
        pParamsPtr->setValue(kAction, Variant(std::static_pointer_cast<Object>(pActionEdited)));
        pParamsPtr->setValue(kUpdate, true);
    }
    Close();
}

// The dictionary is left untouched; changes already made to the action stay.
void ActionSetupWindow::BtnClose_Action() {
    if (pActionEdited)
        pActionEdited->ExecuteCancel();
    Close();
}

void ActionSetupWindow::BtnTest_Action() {
    if (!pActionEdited)
        return;
    const ActionPtr action = pActionEdited;
    // A press while the action runs acts as Stop: it cancels the run and restores the Test
    // caption.
    if (action->IsRunning()) {
        action->ExecuteCancel();
        ui->BtnTest->setCaption(ActionEditorButtons::testCaption());
        return;
    }
    const QPointer<ActionSetupWindow> self(this);
    ActionTestReport report;
    report.follow(action);
    // Actions that wait keep the event loop running: the sheet may be closed meanwhile (which calls
    // the run off), or the window under it, which stays until the run has returned here.
    bool closed = false;
    {
        // The hold covers only the run, and the closed state is read while the hold still exists.
        const ActionRunHold hold(action, {this, parentWidget() ? parentWidget()->window() : nullptr});
        ActionFactory::ActionExecute(action);
        // self is tested before self->mClosed, so a destroyed sheet is never read.
        closed = hold.holderClosed() || !self || self->mClosed;
    }
    if (closed)
        return;
    // An action still running after ActionExecute returns goes on, so the button becomes Stop and
    // the next press cancels it.
    if (action->IsRunning())
        ui->BtnTest->setCaption(QStringLiteral("Stop"));
    report.tell(self);
}

bool ActionSetupWindow::Event_KeyDown(QKeyEvent* event) {
    // Escape closes without writing back, like Close; every key, Escape included, returns false.
    if (event->key() == Qt::Key_Escape)
        Close();
    return false;
}

void ActionSetupWindow::Event_Open() {
    // The page groups read and clear this flag through justOpened and consumeJustOpened.
    pJustOpenFlag = true;
    Window::Event_Open();
}

void ActionSetupWindow::Event_Close() {
    // Set first, so that a Test still inside ActionExecute sees the sheet as closed when the run
    // returns.
    mClosed = true;
    if (pActionEdited && pActionEdited->IsRunning())
        pActionEdited->ExecuteCancel();
    // A Test that waits on the event loop ends with the sheet.
    if (pActionEdited)
        CancellableRun::callOff(pActionEdited.get());
    Window::Event_Close();
}

// ---------------------------------------------------------------------------------------------
// Edit menu and text focus

void ActionSetupWindow::trackTextFocus() {
    for (const char* name : kTextFields) {
        // A field of neither text type is passed over; a missing one makes control() raise.
        QWidget* field = control<QWidget>(QString::fromLatin1(name));
        if (auto* edit = qobject_cast<EditField*>(field))
            followTextFocus(edit);
        else if (auto* line = qobject_cast<LineEditField*>(field))
            followTextFocus(line);
    }
    const auto panes = findChildren<ActionOptionsPane*>();
    // Fields inside option panes can't be reached by name, so each pane reports its own field
    // through TextEditChanged.
    for (ActionOptionsPane* pane : panes) {
        connect(pane, &ActionOptionsPane::TextEditChanged, this,
                [this](EditTimersEvents* field) { setEditTarget(field); });
    }
}

void ActionSetupWindow::AddMenuHandlers() {
    const std::shared_ptr<MenuBar> bar = TimerWindowHost::current().menuBar();
    // Without a menu bar the sheet gets no Edit menu handlers and no enabling callback.
    if (!bar)
        return;
    addEditMenuHandlers(*bar, EditShortcuts::InWindow);
    bar->setEnableMenuItems(this, [this] { RunGuarded([this] { Event_EnableMenuItems(); }); });
}

void ActionSetupWindow::Event_EnableMenuItems() {
    // The bar is looked up again on each call instead of being kept.
    if (const std::shared_ptr<MenuBar> bar = TimerWindowHost::current().menuBar())
        enableEditMenuItems(*bar);
}
