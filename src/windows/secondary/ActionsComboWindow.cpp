#include "windows/secondary/ActionsComboWindow.h"

#include "actions/ActionCombo.h"
#include "controls/ActionEditorButtons.h"
#include "foundation/Locales.h"
#include "gui/ContentScroller.h"
#include "gui/DesignFonts.h"
#include "gui/Placement.h"
#include "gui/PushButton.h"
#include "platform/CancellableRun.h"
#include "platform/StaticText.h"
#include "platform/UnhandledExceptionHandler.h"
#include "platform/Variant.h"
#include "timers/ActionFactory.h"
#include "timers/ActionTestReport.h"
#include "ui_ActionsComboWindow.h"
#include "windows/secondary/ComboActionPane.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <algorithm>
#include <exception>
#include <functional>
#include <vector>

namespace {
// The buttons' top lies this far above the bottom edge.
constexpr int kButtonsFromBottom = 40;
// The design's height, with one row.
constexpr int kOneRowHeight = 147;
// The room between the last row and the buttons, which stays when the rows scroll.
constexpr int kRowsAboveButtons = 18;
} // namespace

ActionsComboWindow::ActionsComboWindow(QWidget* parent)
    : Window(parent), ui(std::make_unique<Ui::ActionsComboWindow>()) {
    setObjectName(QStringLiteral("ActionsComboWindow"));
    setFrame(MovableModal);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    ui->setupUi(content());
    DesignFonts::apply(this);
    setDesignSizeLimits();
    setWidth(435);
    setHeight(kOneRowHeight);
    setResizable(false);
    // The rows scroll above the buttons when the screen is too short for all of them.
    mRows = new ContentScroller(*this, *content(), {ui->StaticText1, ui->ActionPane});

    const auto on = [this](PushButton* button, std::function<void()> handler) {
        connect(button, &PushButton::Action, this, [handler] { RunGuarded(handler); });
    };
    on(ui->BtnApply, [this] { ApplyConfig(); });
    on(ui->BtnCancel, [this] { close(); });
    on(ui->BtnTest, [this] { Test(); });
    connect(ui->StaticText1, &StaticText::Open, this, [this] {
        ui->StaticText1->setText(Locales::localizedString(QStringLiteral("Perform the following actions:")));
    });
    ActionEditorButtons::captionOnOpen(ui->BtnApply, ui->BtnCancel, ui->BtnTest);
    openWindow();
}

ActionsComboWindow::~ActionsComboWindow() = default;

void ActionsComboWindow::Event_Open() {
    setTitle(Locales::localizedString(QStringLiteral("Multiple Actions Setting")));
    Window::Event_Open();
}

void ActionsComboWindow::EntryPoint(const DictionaryPtr& params, Window* src) {
    pSrc = src;
    bool loaded = false;
    try {
        const QString key = QStringLiteral("ACTION");
        loaded = src && params && params->hasKey(key) && SetActionItem(params->value(key).objectAs<Action>());
    } catch (const std::exception&) {
        loaded = false;
    }
    if (!loaded) {
        close();
        return;
    }
    pParamsPtr = params;
    fitRows();
    Placement::mainScreen(*this);
    ShowModal();
}

bool ActionsComboWindow::SetActionItem(const ActionPtr& action) {
    try {
        auto combo = std::dynamic_pointer_cast<ActionCombo>(action);
        if (!combo)
            return false;
        pActionEdited = combo;
        ui->ActionPane->init(pSrc.data(), this, combo->IsValid() ? combo->ActionGet(0) : nullptr);
        pPanes.push_back(ui->ActionPane);
        for (std::int32_t i = 1; i < combo->ActionCount(); ++i)
            insertPane(static_cast<int>(pPanes.size()) - 1, combo->ActionGet(i));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void ActionsComboWindow::insertPane(int after, const ActionPtr& action) {
    try {
        if (static_cast<int>(pPanes.size()) >= kMaxRows || after < 0 ||
            after >= static_cast<int>(pPanes.size()))
            return;
        const ComboActionPane* reference = pPanes[static_cast<std::size_t>(after)];
        const QRect place = reference->geometry();
        auto* pane = new ComboActionPane(mRows->holder());
        pane->showDeleteButton();
        for (std::size_t i = static_cast<std::size_t>(after) + 1; i < pPanes.size(); ++i)
            pPanes[i]->move(pPanes[i]->x(), pPanes[i]->y() + pPanes[i]->height());
        pane->setGeometry(place.left(), place.top() + place.height(), pane->width(), pane->height());
        OpenControls(pane);
        pane->show();
        pane->init(pSrc.data(), this, action);
        pPanes.insert(pPanes.begin() + after + 1, pane);
        fitRows();
        mRows->ensureWidgetVisible(pane, 0, 0);
    } catch (const std::exception&) {
        // The insertion ends quietly.
    }
}

void ActionsComboWindow::removePane(int index) {
    ComboActionPane* pane = pPanes[static_cast<std::size_t>(index)];
    const int height = pane->height();
    pPanes.erase(pPanes.begin() + index);
    pane->hide();
    for (std::size_t i = static_cast<std::size_t>(index); i < pPanes.size(); ++i)
        pPanes[i]->move(pPanes[i]->x(), pPanes[i]->y() - height);
    fitRows();
    // The row's own button is still delivering its click: the row goes once that is over.
    pane->deleteLater();
}

int ActionsComboWindow::PaneIndexForIdentifier(std::int32_t id) const {
    for (std::size_t i = 0; i < pPanes.size(); ++i)
        if (pPanes[i]->identifier() == id)
            return static_cast<int>(i);
    return -1;
}

void ActionsComboWindow::addRequest(std::int32_t paneId) {
    const int index = PaneIndexForIdentifier(paneId);
    if (index != -1)
        insertPane(index, nullptr);
}

void ActionsComboWindow::removeRequest(std::int32_t paneId) {
    const int index = PaneIndexForIdentifier(paneId);
    if (index > 0)
        removePane(index);
}

void ActionsComboWindow::fitRows() {
    const int before = Height();
    const int rows = std::max(1, static_cast<int>(pPanes.size()));
    const int wanted = kOneRowHeight + kRowHeight * (rows - 1);
    // Before the editor is shown it has no frame to measure; the timer window's is of its kind.
    const QWidget& framed = isVisible() || !pSrc ? static_cast<const QWidget&>(*this) : *pSrc->window();
    const int room = Placement::freeContentHeight(*this, framed);
    setHeight(room > 0 ? std::min(wanted, std::max(room, kOneRowHeight)) : wanted);
    const int top = Height() - kButtonsFromBottom;
    for (PushButton* button : {ui->BtnCancel, ui->BtnTest, ui->BtnApply})
        button->move(button->x(), top);
    mRows->fit(top - kRowsAboveButtons, wanted - kButtonsFromBottom - kRowsAboveButtons);
    // Moved only as it grows, or once its frame is known: a place the user gave it stays.
    if (isVisible() && (Height() > before || !mPlacedWithFrame))
        Placement::keepOnScreen(*this);
}

void ActionsComboWindow::showEvent(QShowEvent* event) {
    Window::showEvent(event);
    mPlacedWithFrame = false;
    fitRows();
}

void ActionsComboWindow::Event_Activate() {
    // A window manager that frames the editor does so once it is shown: fitted again with the frame,
    // the first time it comes to the front.
    fitRows();
    mPlacedWithFrame = true;
    Window::Event_Activate();
}

void ActionsComboWindow::ApplyConfig() {
    if (pActionEdited) {
        pActionEdited->ExecuteCancel();
        pActionEdited->ActionClear();
        for (ComboActionPane* pane : pPanes)
            pActionEdited->ActionAdd(pane->getAction());
    }
    if (pParamsPtr) {
        pParamsPtr->setValue(QStringLiteral("ACTION"),
                             Variant(std::static_pointer_cast<Object>(pActionEdited)));
        pParamsPtr->setValue(QStringLiteral("UPDATE"), Variant(true));
    }
    close();
}

void ActionsComboWindow::Test() {
    const QPointer<ActionsComboWindow> self(this);
    ActionTestReport report;
    // A row's action may run the event loop, in which the editor can close.
    const std::vector<QPointer<ComboActionPane>> panes(pPanes.begin(), pPanes.end());
    for (const QPointer<ComboActionPane>& pane : panes) {
        // Closed during a row's run: the rows after it are not tried.
        if (!self || self->mClosed)
            return;
        if (!pane)
            continue;
        report.follow(pane->getAction());
        pane->startTest();
    }
    // Closed during the last row's run: the report has nobody to go to either.
    if (!self || self->mClosed)
        return;
    report.tell(self);
}

void ActionsComboWindow::runTest(const ActionPtr& action) {
    const QPointer<ActionsComboWindow> self(this);
    mTested.push_back(action);
    ActionFactory::ActionExecuteAlone(action);
    if (self)
        mTested.erase(std::find(mTested.begin(), mTested.end(), action));
}

void ActionsComboWindow::Event_Close() {
    mClosed = true;
    // A Test's run that waits ends with the editor, also when its row has gone or taken another
    // action since; its report has nobody to go to.
    for (const ActionPtr& action : mTested)
        CancellableRun::callOff(action.get());
    Window::Event_Close();
}

bool ActionsComboWindow::Event_KeyDown(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape)
        return false;
    close();
    return true;
}

void ActionsComboWindow::changeEvent(QEvent* event) {
    Window::changeEvent(event);
    // A modal editor does not stay minimised: it would hold the application without being seen.
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
}
