#pragma once

#include <cstdint>
#include <memory>

// The system's presentation mode: how much of the desktop is hidden and which ways out of the
// session are locked. Full-screen, stay-on-top handling belongs to the windows themselves; this
// service does what the system can do for the whole session. Tests install a recording one.
class PresentationModeService {
public:
    // The system's mode numbers; the application uses normal, content suppressed and all hidden.
    static constexpr std::int32_t kModeNormal = 0;
    static constexpr std::int32_t kModeContentSuppressed = 1;
    static constexpr std::int32_t kModeContentHidden = 2;
    static constexpr std::int32_t kModeAllHidden = 3;
    static constexpr std::int32_t kModeAllSuppressed = 4;

    // Option bits.
    static constexpr std::int32_t kDisableApplicationMenu = 4;
    static constexpr std::int32_t kDisableProcessSwitch = 8;
    static constexpr std::int32_t kDisableForceQuit = 16;
    static constexpr std::int32_t kDisableSessionTermination = 32;

    // Statuses besides 0: a mode the system does not have, and a lock the system refused or
    // could not give.
    static constexpr std::int32_t kParameterError = -50;
    static constexpr std::int32_t kLockRefused = -5000;

    virtual ~PresentationModeService() = default;

    // Sets the mode and options; 0 on success, else a status above.
    virtual std::int32_t setMode(std::int32_t mode, std::int32_t options) = 0;

    static PresentationModeService& current();
    // nullptr goes back to the system's own.
    static void setCurrent(std::shared_ptr<PresentationModeService> service);
};
