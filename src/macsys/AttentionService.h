#pragma once

#include <memory>

// Asks the desktop to draw the user's attention to the application (its task-bar entry flashes or
// bounces) until it is stopped or the application is activated. Tests install a recording one.
class AttentionService {
public:
    virtual ~AttentionService() = default;

    // true when the desktop was asked.
    virtual bool start() = 0;
    // true when the request was withdrawn.
    virtual bool stop() = 0;

    static AttentionService& current();
    // nullptr goes back to the desktop's own.
    static void setCurrent(std::shared_ptr<AttentionService> service);
};
