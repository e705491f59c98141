#pragma once

#include <memory>

class RecordingDialogService;

// The system services a program under test runs with: recording fakes in place of the real dialogs,
// browser, network check, sounds, quitting, attention, volume, authentication, cursor, presentation
// mode, processes, power requests and window effects, so that nothing reaches the real desktop.
// Tests of a real backend install it themselves.
class RecordingServices {
public:
    static void install(std::shared_ptr<RecordingDialogService> dialogs);
    // Every service back to its real backend.
    static void remove();
};
