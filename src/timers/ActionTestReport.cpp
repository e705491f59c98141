/*
 * Collects each distinct failure of the followed actions through one receiver, restores their
 * earlier receivers on destruction, and shows all of them together in tell.
 */
#include "timers/ActionTestReport.h"

#include "foundation/Locales.h"
#include "platform/DialogService.h"

ActionTestReport::ActionTestReport()
    : mReceiver(ActionFailureReceiver::make([this](const QString& message) {
          // A message reported twice, say by the same action run twice, is kept once.
          if (!mFailures.contains(message))
              mFailures.append(message);
      })) {}

ActionTestReport::~ActionTestReport() {
    for (const auto& [action, before] : mFollowed)
        action->routeFailuresTo(before);
}

void ActionTestReport::follow(const ActionPtr& action) {
    if (!action)
        return;
    for (const auto& followed : mFollowed) {
        // Following an action twice would store this report as its earlier receiver, so the
        // destructor could not give back the original.
        if (followed.first == action)
            return;
    }
    mFollowed.emplace_back(action, action->failureReceiver());
    action->routeFailuresTo(mReceiver);
}

void ActionTestReport::tell(QWidget* parent) const {
    if (mFailures.isEmpty())
        return;
    DialogService::Message message;
    message.icon = DialogService::Caution;
    message.message = Locales::localizedString(QStringLiteral("The test of the action failed."));
    message.explanation = mFailures.join(QLatin1Char('\n'));
    message.parent = parent;
    DialogService::current().showMessage(message);
}
