/*
 * Builds the pane for an action's pre-run options and ties it to the action given to init. Each
 * control writes its change straight into that action, and init copies the action's values back
 * into the controls. Every control event runs through RunGuarded. Resizing stretches the alert
 * field with the pane while its top stays where it was. Focus changes of the field are passed on
 * as TextEditChanged.
 */
#include "controls/ActionOptionsPane.h"

#include "controls/EditTimersEvents.h"
#include "foundation/Locales.h"
#include "gui/CheckBox.h"
#include "platform/UnhandledExceptionHandler.h"

#include <QFont>
#include <algorithm>

namespace {

// The alert field's margins from the pane's edges: it is fixed to all four, so it grows and shrinks
// with the pane.
constexpr int kAlertLeft = 21;
constexpr int kAlertTop = 62;
// The field's initial right edge is 21 + 244 = 265, so this margin is 272 - 265 = 7.
constexpr int kAlertRight = ActionOptionsPane::kWidth - (21 + 244);
// The field's initial bottom edge is 62 + 46 = 108, so this margin is 115 - 108 = 7.
constexpr int kAlertBottom = ActionOptionsPane::kHeight - (62 + 46);

// Only the pixel size changes; the control's other font settings are kept.
template <typename T> void systemFont(T* control) {
    QFont font = control->font();
    font.setPixelSize(13);
    control->setFont(font);
}

} // namespace

ActionOptionsPane::ActionOptionsPane(QWidget* parent)
    : ContainerControl(parent), mCheckPlayAlert(new CheckBox(this)), mCheckDisplayAlert(new CheckBox(this)),
      mEditAlert(new EditTimersEvents(this)) {
    resize(kWidth, kHeight);
    setFocusPolicy(Qt::NoFocus);

    mCheckPlayAlert->setObjectName(QStringLiteral("CheckPlayAlert"));
    mCheckPlayAlert->setGeometry(0, 3, 265, 20);
    mCheckPlayAlert->setCaption(QStringLiteral("Play Alert Beep"));
    systemFont(mCheckPlayAlert);

    mCheckDisplayAlert->setObjectName(QStringLiteral("CheckDisplayAlert"));
    mCheckDisplayAlert->setGeometry(0, 35, 219, 20);
    mCheckDisplayAlert->setCaption(QStringLiteral("Display an Alert Box"));
    systemFont(mCheckDisplayAlert);

    mEditAlert->setObjectName(QStringLiteral("EditAlert"));
    // These figures agree with the margins, so a resize to 272 × 115 gives the same rectangle: 272
    // - 21 - 7 = 244 and 115 - 62 - 7 = 46.
    mEditAlert->setGeometry(kAlertLeft, kAlertTop, 244, 46);
    mEditAlert->setMultiline(true);
    mEditAlert->setStyled(false);
    mEditAlert->setBorder(true);
    mEditAlert->setScrollbarVertical(true);
    mEditAlert->setScrollbarHorizontal(false);
    mEditAlert->setFieldTextColor(Qt::black);
    mEditAlert->setBackColor(Qt::white);
    systemFont(mEditAlert);
    // The field starts disabled, and only CheckDisplayAlert_Action changes this state.
    mEditAlert->setEnabled(false);

    setTabOrder(mCheckPlayAlert, mCheckDisplayAlert);
    setTabOrder(mCheckDisplayAlert, mEditAlert);

    connect(mCheckPlayAlert, &CheckBox::Open, this,
            [this] { RunGuarded([this] { CheckPlayAlert_Open(); }); });
    connect(mCheckPlayAlert, &CheckBox::Action, this,
            [this] { RunGuarded([this] { CheckPlayAlert_Action(); }); });
    connect(mCheckDisplayAlert, &CheckBox::Open, this,
            [this] { RunGuarded([this] { CheckDisplayAlert_Open(); }); });
    connect(mCheckDisplayAlert, &CheckBox::Action, this,
            [this] { RunGuarded([this] { CheckDisplayAlert_Action(); }); });
    connect(mEditAlert, &EditTimersEvents::TextChange, this,
            [this] { RunGuarded([this] { EditAlert_TextChange(); }); });
    connect(mEditAlert, &EditTimersEvents::GotFocus, this,
            [this] { RunGuarded([this] { EditAlert_GotFocus(); }); });
    connect(mEditAlert, &EditTimersEvents::LostFocus, this,
            [this] { RunGuarded([this] { EditAlert_LostFocus(); }); });
}

void ActionOptionsPane::init(const ActionPtr& action) {
    // The action is stored before the controls are set, so any event those setters raise writes
    // into the new action rather than the previous one.
    mAction = action;
    if (!action)
        return;
    // The controls raise their events only for a real change, so a second action whose options equal
    // those shown raises none.
    mCheckPlayAlert->setValue(action->playAlertBeforeExec());
    mCheckDisplayAlert->setValue(action->displayAlertBeforeExec());
    const QString message = action->displayAlertMessage();
    // The text is compared first, so an equal message is not set again.
    if (mEditAlert->text() != message)
        mEditAlert->setText(message);
}

void ActionOptionsPane::resizeEvent(QResizeEvent* event) {
    // The field keeps its top where its holder put it (a page may move it up); its other edges
    // follow the pane's.
    const int top = mEditAlert->y();
    // For example, at 300 × 150 with the top at 62, the field becomes 300 - 21 - 7 = 272 wide and
    // 150 - 62 - 7 = 81 high. std::max keeps both sizes at zero when the pane is smaller than its
    // margins.
    mEditAlert->setGeometry(kAlertLeft, top, std::max(0, width() - kAlertLeft - kAlertRight),
                            std::max(0, height() - top - kAlertBottom));
    ContainerControl::resizeEvent(event);
}

void ActionOptionsPane::CheckPlayAlert_Open() {
    // The caption is localised again at each Open.
    mCheckPlayAlert->setCaption(Locales::localizedString(QStringLiteral("Play Alert Beep")));
}

void ActionOptionsPane::CheckPlayAlert_Action() {
    // With no action attached, a click changes only the box.
    if (mAction)
        mAction->playAlertBeforeExec(mCheckPlayAlert->Value());
}

void ActionOptionsPane::CheckDisplayAlert_Open() {
    mCheckDisplayAlert->setCaption(Locales::localizedString(QStringLiteral("Display an Alert Box")));
}

void ActionOptionsPane::CheckDisplayAlert_Action() {
    if (!mAction)
        return;
    mAction->displayAlertBeforeExec(mCheckDisplayAlert->Value());
    // Unchecking keeps the text: only the field's state follows the box.
    mEditAlert->setEnabled(mCheckDisplayAlert->Value());
}

void ActionOptionsPane::EditAlert_TextChange() {
    if (mAction)
        mAction->displayAlertMessage(mEditAlert->text());
}

void ActionOptionsPane::EditAlert_GotFocus() {
    Q_EMIT TextEditChanged(mEditAlert);
}

void ActionOptionsPane::EditAlert_LostFocus() {
    Q_EMIT TextEditChanged(nullptr);
}
