/*
 * Turns the "MESG" parameter into speech through SpeechService, and also into a shell line and a
 * list description. Constructor must run first so that the key exists. Each of IsValid, Execute,
 * ShellEquivalent and ActionDescription reads the message afresh, so a subclass that rewrites
 * "MESG" before calling them gets the new text.
 */
#include "actions/ActionSpeak.h"

#include "actions/SpeechService.h"
#include "platform/TextFunctions.h"

namespace {
const QString kMessage = QStringLiteral("MESG");
} // namespace

void ActionSpeak::Constructor() {
    ActionKind::Constructor();
    Parameter(kMessage, QString());
}

bool ActionSpeak::IsValid() {
    return !Parameter(kMessage).toString().isEmpty();
}

void ActionSpeak::Execute() {
    const QString message = Parameter(kMessage).toString();
    if (message.isEmpty()) {
        reportInvalidParameters();
        return;
    }
    unMutedSound();
    if (!SpeechService::current().speak(message, false))
        reportFailure(localizedString(QStringLiteral("Speech is not available on this computer.")));
}

QString ActionSpeak::ShellEquivalent() {
    const QString message = Parameter(kMessage).toString();
    if (message.isEmpty())
        return {};
    return QStringLiteral("osascript -e 'say\"") + message + QStringLiteral("\"'");
}

QString ActionSpeak::ActionDescription() {
    const QString text = localizedString(actionName());
    if (!IsValid())
        return Replace(text, QStringLiteral("^0"), QStringLiteral("\"\""));
    QString message = Parameter(kMessage).toString();
    // Example: a 25-character message shows its first 20 characters and "...", 23 in all; exactly
    // 20 stays whole.
    if (message.size() > kShownLength)
        message = message.left(kShownLength) + QStringLiteral("...");
    return Replace(text, QStringLiteral("^0"), QStringLiteral("\"") + message + QStringLiteral("\""));
}
