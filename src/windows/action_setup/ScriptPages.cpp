#include "windows/action_setup/ScriptPages.h"

#include "actions/ActionExecAutomator.h"
#include "actions/ActionExecScript.h"
#include "actions/ActionSHExec.h"
#include "controls/ActionOptionsPane.h"
#include "controls/EditTimersEvents.h"
#include "gui/BevelButton.h"
#include "gui/Canvas.h"
#include "platform/StaticText.h"
#include "windows/action_setup/PageCaptions.h"

namespace {
const QString kParameters = QStringLiteral("SHPM");

constexpr int kScriptPage = 6;
constexpr int kShellScriptPage = 14;
constexpr int kWorkflowPage = 16;
} // namespace

ScriptPages::ScriptPages(ActionSetupWindow& window)
    : ActionSetupPage(window),
      mScript(control<StaticText>("StaticASName"), control<Canvas>("CanvasASDocIcon")),
      mShellScript(control<StaticText>("StaticSHName"), control<Canvas>("CanvasShellDocIcon")),
      mWorkflow(control<StaticText>("StaticAWName"), control<Canvas>("CanvasAWDocIcon")) {
    PageCaptions::labels(window, this,
                         {{"StaticText12", "Choose an AppleScript file to execute"},
                          {"StaticText31", "Options"},
                          {"StaticText23", "Choose a shell script file to execute"},
                          {"StaticText25", "Type in optional shell parameters"},
                          {"StaticText27", "Options"},
                          {"StaticText37", "Automator Workflow file to execute"},
                          {"StaticText36", "Options"}});
    PageCaptions::emptyLabels(window, this, {"StaticASName", "StaticSHName", "StaticAWName"});
    PageCaptions::selectButtons(window, this, {"BtnSelectAS", "BtnSelectSH", "BtnSelectAW"});

    const struct {
        const char* button;
        FileTargetView& target;
    } selects[] = {{"BtnSelectAS", mScript}, {"BtnSelectSH", mShellScript}, {"BtnSelectAW", mWorkflow}};
    for (const auto& select : selects) {
        BevelButton* button = control<BevelButton>(select.button);
        FileTargetView* target = &select.target;
        on(button, &BevelButton::Action, [this, target] {
            target->SelectFile(*sheet().actionEdited());
            enableParameters();
        });
    }

    EditTimersEvents* parameters = control<EditTimersEvents>("EditSHParams");
    on(parameters, &EditField::TextChange, [this, parameters] {
        sheet().actionEdited()->Parameter(kParameters, parametersLine(parameters->text()));
    });
}

QString ScriptPages::parametersLine(const QString& text) {
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

void ScriptPages::enableParameters() {
    control<EditTimersEvents>("EditSHParams")->setEnabled(mShellScript.showsTarget());
}

void ScriptPages::load(const char* pane, FileTargetView& target, int page) {
    sheet().useOptionsPane(control<ActionOptionsPane>(pane));
    target.show(sheet().actionEdited()->ActionTarget());
    sheet().showPage(page);
}

bool ScriptPages::SetAction(const ActionPtr& action) {
    if (std::dynamic_pointer_cast<ActionExecScript>(action)) {
        load("ActionOptionsAS", mScript, kScriptPage);
    } else if (std::dynamic_pointer_cast<ActionExecAutomator>(action)) {
        load("ActionOptionsAutomator", mWorkflow, kWorkflowPage);
    } else if (std::dynamic_pointer_cast<ActionSHExec>(action)) {
        sheet().useOptionsPane(control<ActionOptionsPane>("ActionOptionsShellScript"));
        mShellScript.show(action->ActionTarget());
        // Stored line ends become blanks as soon as the parameters are shown.
        const QString parameters = action->Parameter(kParameters).toString();
        if (!parameters.isEmpty())
            control<EditTimersEvents>("EditSHParams")->setText(parameters);
        enableParameters();
        sheet().showPage(kShellScriptPage);
    } else {
        return false;
    }
    return true;
}
