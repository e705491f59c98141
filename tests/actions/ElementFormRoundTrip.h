#pragma once

#include "platform/XmlDocument.h"
#include "platform/XmlNode.h"
#include "timers/Action.h"
#include "timers/ActionFactory.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace kindtest {

// The action written to its element form, the document turned to text and parsed again, and a new
// action of the stored kind made by the factory and read from it, as a timer file is read back.
// nil when the factory cannot make the kind.
inline ActionPtr throughElementForm(const ActionPtr& action) {
    XmlDocument doc;
    XmlNode element = doc.appendElement(QStringLiteral("ACTION"));
    action->XmlWrite(&doc, element);
    XmlDocument reread;
    reread.loadXml(doc.toString());
    const XmlNode stored = reread.documentElement();
    const ActionPtr back = ActionFactory::NewAction(stored.attribute(QStringLiteral("NAME")));
    if (back)
        back->XmlRead(stored);
    return back;
}

// The keys of the action's parameters, in order.
inline QStringList keysOf(const Action& action) {
    QStringList keys;
    const DictionaryPtr params = action.propertiesList();
    for (std::size_t i = 0; i < params->count(); ++i)
        keys.append(params->keyAt(i).toString());
    return keys;
}

// Records the failure reports of an action as "code message".
class ErrorLog {
public:
    void attach(Action& action) {
        action.ActionError = [this](std::int32_t code, const QString& message) {
            reports.append(QStringLiteral("%1 %2").arg(code).arg(message));
        };
    }
    QStringList reports;
};

inline const QStringList kCommonKeys = {"NAME", "URL", "LOGF", "BEEP", "ALRT", "ALRTMSG", "TIME", "DATE"};
inline const QString kInvalidReport = QStringLiteral("-50 Invalid Action Parameter(s)");

} // namespace kindtest
