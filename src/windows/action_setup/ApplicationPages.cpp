#include "windows/action_setup/ApplicationPages.h"

#include "actions/ActionLaunchDocument.h"
#include "actions/ActionQuitApp.h"
#include "controls/ActionOptionsPane.h"
#include "gui/BevelButton.h"
#include "gui/Canvas.h"
#include "gui/CheckBox.h"
#include "platform/StaticText.h"
#include "windows/action_setup/PageCaptions.h"

namespace {
const QString kFront = QStringLiteral("FORE");

constexpr int kApplicationPage = 1;
constexpr int kDocumentPage = 11;
constexpr int kQuitPage = 17;
} // namespace

ApplicationPages::ApplicationPages(ActionSetupWindow& window)
    : ActionSetupPage(window),
      mApplication(control<StaticText>("StaticItemName"), control<Canvas>("CanvasAppIcon")),
      mDocument(control<StaticText>("StaticDocName"), control<Canvas>("CanvasDocIcon")),
      mQuitApplication(control<StaticText>("StaticAppToQuitName"), control<Canvas>("CanvasAppQuitIcon")) {
    PageCaptions::labels(window, this,
                         {{"StaticText9", "Choose an application to launch"},
                          {"StaticText21", "Options"},
                          {"StaticText19", "Choose a document to launch"},
                          {"StaticText26", "Options"},
                          {"StaticText40", "Application to quit"},
                          {"StaticText39", "Options"}});
    PageCaptions::emptyLabels(window, this, {"StaticItemName", "StaticDocName", "StaticAppToQuitName"});
    PageCaptions::selectButtons(window, this, {"BtnSelect", "BtnSelectDoc", "BtnSelectAppQuit"});

    const struct {
        const char* button;
        FileTargetView& target;
    } selects[] = {
        {"BtnSelect", mApplication}, {"BtnSelectDoc", mDocument}, {"BtnSelectAppQuit", mQuitApplication}};
    for (const auto& select : selects) {
        BevelButton* button = control<BevelButton>(select.button);
        FileTargetView* target = &select.target;
        on(button, &BevelButton::Action, [this, target] { target->SelectFile(*sheet().actionEdited()); });
    }

    for (const char* box : {"CheckLaunchFore", "CheckLaunchDocFore"}) {
        CheckBox* front = control<CheckBox>(box);
        onOpen(front, [front] { front->setCaption(localized("Bring to front")); });
        on(front, &CheckBox::Action,
           [this, front] { sheet().actionEdited()->Parameter(kFront, front->Value()); });
    }
}

void ApplicationPages::load(const char* pane, FileTargetView& target, CheckBox* front, int page) {
    const ActionPtr& action = sheet().actionEdited();
    sheet().useOptionsPane(control<ActionOptionsPane>(pane));
    target.show(action->ActionTarget());
    if (front)
        front->setValue(action->Parameter(kFront).toBool());
    sheet().showPage(page);
}

bool ApplicationPages::SetAction(const ActionPtr& action) {
    // A document launcher is a launcher too: it is tested first.
    if (std::dynamic_pointer_cast<ActionLaunchDocument>(action))
        load("ActionOptionsLaunchDoc", mDocument, control<CheckBox>("CheckLaunchDocFore"), kDocumentPage);
    else if (std::dynamic_pointer_cast<ActionLaunch>(action))
        load("ActionOptionsLaunchApp", mApplication, control<CheckBox>("CheckLaunchFore"), kApplicationPage);
    else if (std::dynamic_pointer_cast<ActionQuitApp>(action))
        load("ActionOptionsQuitApp", mQuitApplication, nullptr, kQuitPage);
    else
        return false;
    return true;
}
