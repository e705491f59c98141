/*
 * Routes events to handlers installed on one target object per Qt application. application() finds
 * the existing child by its object name, or creates one owned by the Qt application. Handlers are
 * kept in installation order and searched newest first. postEvent builds a CarbonEvent from a
 * parameter map and queues its delivery on the event loop, where it runs through RunGuarded.
 */
#include "platform/ApplicationEventTarget.h"

#include "platform/UnhandledExceptionHandler.h"

#include <QCoreApplication>
#include <algorithm>

ApplicationEventTarget::ApplicationEventTarget(QObject* parent) : QObject(parent) {
    setObjectName(kObjectName);
}

ApplicationEventTarget* ApplicationEventTarget::application() {
    QCoreApplication* const qtApplication = QCoreApplication::instance();
    if (!qtApplication)
        return nullptr;
    // Only a direct child with the fixed name counts, so repeated calls return the same target.
    if (auto* const existing =
            qtApplication->findChild<ApplicationEventTarget*>(kObjectName, Qt::FindDirectChildrenOnly))
        return existing;
    return new ApplicationEventTarget(qtApplication);
}

std::int32_t ApplicationEventTarget::InstallEventHandler(EventHandlerProcPtr handler,
                                                         const std::vector<EventTypeSpec>& types,
                                                         void* userData) {
    if (!handler || types.empty())
        return paramErr;
    // Installing the same handler twice keeps both entries, and RemoveEventHandler removes all of
    // them.
    mHandlers.push_back(Installed{handler, types, userData});
    return noErr;
}

void ApplicationEventTarget::RemoveEventHandler(EventHandlerProcPtr handler) {
    std::erase_if(mHandlers, [handler](const Installed& installed) { return installed.handler == handler; });
}

std::int32_t ApplicationEventTarget::SendEventToEventTarget(CarbonEvent& event) {
    // A handler may install or remove handlers: work on the list as it was.
    const std::vector<Installed> handlers = mHandlers;
    // Walking in reverse asks the newest installation first.
    for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
        const bool wanted = std::any_of(it->types.begin(), it->types.end(), [&](const EventTypeSpec& type) {
            return type.eventClass == event.GetEventClass() && type.eventKind == event.GetEventKind();
        });
        if (!wanted)
            continue;
        // The call reference is always null; the handler gets the CarbonEvent behind a void*.
        const std::int32_t status = it->handler(nullptr, &event, it->userData);
        if (status != eventNotHandledErr)
            return status;
    }
    return eventNotHandledErr;
}

void ApplicationEventTarget::postEvent(const QString& eventClass, quint32 kind,
                                       const QVariantMap& parameters) {
    CarbonEvent event(FourCharCode(eventClass), kind);
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it) {
        // Each key becomes a four-character code; values of other kinds, such as an int, are
        // skipped.
        const std::uint32_t name = FourCharCode(it.key());
        const QVariant& value = it.value();
        if (value.typeId() == QMetaType::Bool) {
            event.setBooleanParameter(name, value.toBool());
        } else if (value.typeId() == QMetaType::QString) {
            event.setStringParameter(name, value.toString());
        } else if (value.typeId() == QMetaType::QVariantMap) {
            // Only the map's "type" and "data" entries are read; any other key is ignored.
            const QVariantMap typed = value.toMap();
            event.setParameter(name, FourCharCode(typed.value(QStringLiteral("type")).toString()),
                               typed.value(QStringLiteral("data")).toByteArray());
        }
    }
    // The event is captured by value and delivered later through the queue on this object's
    // thread, never inside postEvent itself.
    QMetaObject::invokeMethod(
        this, [this, event]() mutable { RunGuarded([&] { SendEventToEventTarget(event); }); },
        Qt::QueuedConnection);
}
