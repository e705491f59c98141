#pragma once

#include <memory>

// The system's power and session events. The real backend asks systemd-logind and the desktop's
// session manager; tests install a recording one, so that no test ever ends the session.
class SystemEventService {
public:
    enum class Event { ShutDown, Restart, Sleep, LogOut };

    virtual ~SystemEventService() = default;

    // Sends the request without waiting for it to be carried out; true when it was sent.
    virtual bool send(Event event) = 0;

    static SystemEventService& current();
    // nullptr goes back to the system's own.
    static void setCurrent(std::shared_ptr<SystemEventService> service);
};
