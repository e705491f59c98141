// The library's C entry points, looked up by name by the application that loads it.
#include "frameworks/updatecheck/UpdateChecker.h"

#include <exception>

#define UPDATECHECK_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
// Nothing may unwind into the caller, which knows no C++ exceptions.
template <typename Work> void guarded(Work&& work) noexcept {
    try {
        if (UpdateCheck::UpdateChecker* const checker = UpdateCheck::UpdateChecker::application())
            work(*checker);
    } catch (const std::exception& error) {
        qWarning("Update check: %s", error.what());
    } catch (...) {
        qWarning("Update check: unknown failure");
    }
}
} // namespace

UPDATECHECK_EXPORT void SUSparkleInitializeForCarbon() {
    guarded([](UpdateCheck::UpdateChecker& checker) { checker.initialize(); });
}

// true: the user asked, the outcome is shown; false: a quiet check, reported as by CheckStatus.
UPDATECHECK_EXPORT void SUSparkleCheckForUpdates(bool userInitiated) {
    guarded([userInitiated](UpdateCheck::UpdateChecker& checker) {
        if (userInitiated)
            checker.checkForUser();
        else
            checker.checkQuietly();
    });
}

UPDATECHECK_EXPORT void SUSparkleCheckWithInterval(double seconds) {
    guarded([seconds](UpdateCheck::UpdateChecker& checker) { checker.checkWithInterval(seconds); });
}

UPDATECHECK_EXPORT void SUSparkleCheckStatus(void* /*reserved*/) {
    guarded([](UpdateCheck::UpdateChecker& checker) { checker.checkQuietly(); });
}
