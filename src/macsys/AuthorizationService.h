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
    // Refused, or the question could not be asked at all.
    static constexpr std::int32_t kDenied = -60005;

    virtual ~AuthorizationService() = default;

    // Blocks until the user has answered: kGranted, kCancelled or kDenied. Never grants by default:
    // every failure is a refusal.
    virtual std::int32_t authorize(const QString& rightName) = 0;

    // The application's own right: the polkit action that the setup installs.
    static QString applicationRight();

    static AuthorizationService& current();
    // nullptr goes back to polkit.
    static void setCurrent(std::shared_ptr<AuthorizationService> service);
};
