/*
 * Keeps a combined action's sub-actions in a Dictionary stored under the "URL" parameter and walks
 * it by insertion index for counting, lookup, copying, running and the element form. Every method
 * reaches that map through subActions, which yields nil until Constructor has set "URL". ActionAdd
 * keys entries by count + 1 while XmlRead keys them by padded position text, so one map can hold
 * both kinds of key. Running takes a snapshot of the list first, and XmlWrite nests each
 * sub-action's own element form.
 */
#include "actions/ActionCombo.h"

#include "platform/CancellableRun.h"
#include "platform/RuntimeException.h"
#include "platform/TextFunctions.h"
#include "timers/ActionFactory.h"

#include <exception>
#include <vector>

namespace {
const QString kName = QStringLiteral("NAME");
const QString kMap = QStringLiteral("URL");

// Position 1 gives "Action_001" and position 12 gives "Action_012".
QString positionKey(std::int64_t position) {
    return QStringLiteral("Action_") + ZeroPadded(position, 3);
}
} // namespace

void ActionCombo::Constructor() {
    ActionKind::Constructor();
    // Each combined action gets its own empty map, and IsValid stays false until an entry is
    // added.
    pActionParams->setValue(kMap, std::make_shared<Dictionary>());
}

void ActionCombo::Constructor(const ActionPtr& source) {
    // The qualified call runs this class's defaults even when a subclass overrides Constructor(),
    // so the copy gets a fresh map of its own.
    ActionCombo::Constructor();
    const auto combo = std::dynamic_pointer_cast<ActionCombo>(source);
    // A source that is not combined, or has no entries, leaves this copy empty and invalid.
    if (!combo || !combo->IsValid())
        return;
    const std::int32_t count = combo->ActionCount();
    for (std::int32_t i = 0; i < count; ++i)
        ActionAdd(ActionFactory::NewActionCopy(combo->ActionGet(i)));
}

DictionaryPtr ActionCombo::subActions() const {
    if (!pActionParams || !pActionParams->hasKey(kMap))
        return nullptr;
    return pActionParams->value(kMap).toDictionary();
}

bool ActionCombo::IsValid() {
    const DictionaryPtr map = subActions();
    return map && map->count() > 0;
}

std::int32_t ActionCombo::ActionCount() {
    if (!IsValid())
        return 0;
    return static_cast<std::int32_t>(subActions()->count());
}

void ActionCombo::ActionAdd(const ActionPtr& action) {
    if (!action)
        return;
    const DictionaryPtr map = subActions();
    if (!map)
        return;
    // Example: with two entries the new one is keyed 3; an empty map gives 0 from ActionCount, so
    // the first entry is keyed 1.
    map->setValue(ActionCount() + 1, action);
}

ActionPtr ActionCombo::ActionGet(std::int32_t index) {
    if (!IsValid())
        return nullptr;
    try {
        const DictionaryPtr map = subActions();
        // The lookup is by insertion index, not by key, so integer and text keys mixed in one map
        // do not matter.
        if (index < 0 || static_cast<std::size_t>(index) >= map->count())
            return nullptr;
        // An exception from the lookup or the conversion becomes nil in the catch below.
        return map->valueAt(static_cast<std::size_t>(index)).objectAs<Action>();
    } catch (const std::exception&) {
        return nullptr;
    }
}

void ActionCombo::ActionClear() {
    if (IsValid())
        subActions()->clear();
}

QString ActionCombo::ActionDescription() {
    return localizedString(actionName());
}

void ActionCombo::Execute() {
    if (!IsValid()) {
        reportInvalidParameters();
        return;
    }
    try {
        const DictionaryPtr map = subActions();
        if (!map)
            throw NilObjectException(QStringLiteral("The combined action has no list"));
        // The steps are taken before the first runs: a step may wait on the event loop, during which
        // the list can be edited (an editor shares it) or the whole action let go.
        std::vector<ActionPtr> steps;
        steps.reserve(map->count());
        for (std::size_t i = 0; i < map->count(); ++i)
            steps.push_back(map->valueAt(i).objectAs<Action>());
        for (const ActionPtr& action : steps) {
            // Called off during a step (its window closed): the steps after it do not start.
            if (CancellableRun::calledOff(this))
                return;
            if (!action)
                throw NilObjectException(QStringLiteral("An entry of the combined action is no action"));
            // A step fails for the combined action: its failures go where the combined action's go.
            action->routeFailuresTo(failureReceiver());
            ActionFactory::ActionExecute(action);
        }
    } catch (const std::exception&) {
        // The sub-actions that ran stay run; the rest are not started.
        reportInvalidParameters();
    }
}

void ActionCombo::XmlWrite(const XmlDocument* doc, XmlNode element) {
    if (!doc || element.isNull())
        return;
    try {
        element.setAttribute(kName, actionName());
        // The "URL" child is appended before the validity check, so an empty combined action still
        // writes an empty list but returns before its other parameters.
        XmlNode list = element.appendChild(doc->createElement(kMap));
        if (!IsValid())
            return;
        const DictionaryPtr map = subActions();
        for (std::size_t i = 0; i < map->count(); ++i) {
            XmlNode child =
                list.appendChild(doc->createElement(positionKey(static_cast<std::int64_t>(i) + 1)));
            const ActionPtr action = map->valueAt(i).objectAs<Action>();
            if (!action)
                throw NilObjectException(QStringLiteral("An entry of the combined action is no action"));
            action->XmlWrite(doc, child);
        }
        // NAME and URL are skipped because they were written above; each other parameter becomes a
        // child named by its key, holding its value as text.
        for (std::size_t i = 0; i < pActionParams->count(); ++i) {
            const QString key = pActionParams->keyAt(i).toString();
            if (key == kName || key == kMap)
                continue;
            XmlNode child = element.appendChild(doc->createElement(key));
            child.appendChild(doc->createTextNode(pActionParams->valueAt(i).toString()));
        }
    } catch (const std::exception&) {
        // What was appended stays; the element simply holds less.
    }
}

void ActionCombo::XmlRead(const XmlNode& element) {
    // Without the map there is nowhere to put sub-actions, so nothing is read, options included.
    if (element.isNull() || !pActionParams || !pActionParams->hasKey(kMap))
        return;
    XmlNode list;
    for (XmlNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        // If several "URL" children appear, the last one is the list that gets read.
        if (child.name() == kMap) {
            list = child;
            continue;
        }
        const XmlNode content = child.firstChild();
        if (!content.isNull())
            Parameter(child.name(), Variant(content.value()));
    }
    if (list.isNull())
        return;
    std::int64_t position = 0;
    for (XmlNode child = list.firstChild(); !child.isNull(); child = child.nextSibling()) {
        // Every child is counted, unknown kinds included, so a skipped entry leaves a gap: an
        // unknown second entry makes the third go under Action_003.
        ++position;
        const ActionPtr action = ActionFactory::NewAction(child.attribute(kName));
        if (!action)
            continue;
        action->XmlRead(child);
        const DictionaryPtr map = subActions();
        if (!map)
            throw NilObjectException(QStringLiteral("The combined action has no list"));
        map->setValue(positionKey(position), action);
    }
}
