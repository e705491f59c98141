#pragma once

#include "platform/CarbonEvent.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <cstdint>
#include <vector>

// The application's event target: the handlers installed for event classes and kinds, and the
// delivery of events to them on the event loop. There is one per application, a child of the Qt
// application object under a fixed object name, so that code loaded at run time reaches it through
// Qt alone (QObject::findChild and QMetaObject::invokeMethod on postEvent).
class ApplicationEventTarget final : public QObject {
    Q_OBJECT
public:
    // A handler gets a call reference (unused, null), the event (a CarbonEvent*) and its user data,
    // and answers noErr (handled) or eventNotHandledErr (the next handler gets the event).
    using EventHandlerProcPtr = std::int32_t (*)(void* callRef, void* event, void* userData);

    static inline const QString kObjectName = QStringLiteral("tarvex-application-event-target");

    // The application's target, made on first use; nullptr without a Qt application object.
    static ApplicationEventTarget* application();

    // Installs handler for every listed class and kind. noErr; paramErr for a null handler or an
    // empty list. The latest installed handler is asked first.
    std::int32_t InstallEventHandler(EventHandlerProcPtr handler, const std::vector<EventTypeSpec>& types,
                                     void* userData);
    // Removes every installation of handler.
    void RemoveEventHandler(EventHandlerProcPtr handler);

    // Hands event to the handlers of its class and kind at once, latest installed first, until one
    // answers other than eventNotHandledErr; that answer, or eventNotHandledErr when none took it.
    std::int32_t SendEventToEventTarget(CarbonEvent& event);

    // Queues an event for delivery on the event loop. Parameters are named by four-character codes:
    // a bool value becomes a "bool" parameter, a text a "cfst" one, and a map {"type": code,
    // "data": bytes} a parameter of that type with those bytes. Delivery runs guarded: an
    // exception of a handler goes to the unhandled-exception handler.
    Q_INVOKABLE void postEvent(const QString& eventClass, quint32 kind, const QVariantMap& parameters);

private:
    explicit ApplicationEventTarget(QObject* parent);

    struct Installed {
        EventHandlerProcPtr handler;
        std::vector<EventTypeSpec> types;
        void* userData;
    };
    std::vector<Installed> mHandlers;
};
