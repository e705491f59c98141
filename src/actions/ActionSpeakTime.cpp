/*
 * Fills "MESG" with a sentence for the moment of the call just before ActionSpeak speaks it or
 * builds its shell line; the description stays fixed.
 */
#include "actions/ActionSpeakTime.h"

#include "platform/Date.h"
#include "platform/TextFunctions.h"

namespace {
const QString kSpeakTimeMessage = QStringLiteral("MESG");
} // namespace

void ActionSpeakTime::Constructor() {
    ActionSpeak::Constructor();
    Parameter(kSpeakTimeMessage, QString());
}

void ActionSpeakTime::storeSentence() {
    const Date now;
    QString sentence = localizedString(actionName() + QStringLiteral("1"));
    sentence = Replace(sentence, QStringLiteral("^0"), now.shortTime());
    sentence = Replace(sentence, QStringLiteral("^1"), now.longDate());
    Parameter(kSpeakTimeMessage, sentence);
}

void ActionSpeakTime::Execute() {
    // Must come first: after Constructor "MESG" is empty, and ActionSpeak::Execute would report
    // that as invalid.
    storeSentence();
    ActionSpeak::Execute();
}

QString ActionSpeakTime::ShellEquivalent() {
    storeSentence();
    return ActionSpeak::ShellEquivalent();
}

QString ActionSpeakTime::ActionDescription() {
    return localizedString(actionName());
}
