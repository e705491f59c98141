#pragma once

#include <QString>
#include <cstdint>
#include <memory>

// Asks the system whether the user may have a named right, letting the system ask for an
// administrator's password. The real backend asks polkit; tests install a recording one.
class AuthorizationService {
public:
    static constexpr std::int32_t kGranted = 0;
    // The user dismissed or cancelled the question.
    static constexpr std::int32_t kCancelled = -60006;
    // Refused, or the question failed.
    static constexpr std::int32_t kDenied = -60005;
    // Nobody could ask the user: no authentication agent is running, or the system bus or the
    // authority cannot be reached. A refusal for every protected operation; only the blank screen
    // tells it apart, so that it never locks the user out.
    static constexpr std::int32_t kCannotAsk = -60007;

    virtual ~AuthorizationService() = default;

    // Blocks until the user has answered: kGranted, kCancelled, kDenied or kCannotAsk. Never grants
    // by default: every failure is a refusal.
    virtual std::int32_t authorize(const QString& rightName) = 0;

    // The application's own right: the polkit action that the setup installs.
    static QString applicationRight();

    static AuthorizationService& current();
    // nullptr goes back to polkit.
    static void setCurrent(std::shared_ptr<AuthorizationService> service);
};
