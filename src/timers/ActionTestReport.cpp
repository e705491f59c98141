#include "timers/ActionTestReport.h"

#include "foundation/Locales.h"
#include "platform/DialogService.h"

ActionTestReport::ActionTestReport()
    : mScope([this](const QString& message) {
          if (!mFailures.contains(message))
              mFailures.append(message);
      }) {}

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
