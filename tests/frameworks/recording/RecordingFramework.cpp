// A stand-in for the update-check library with the same C entry points: each call appends one line
// to the file that TARVEX_RECORDING_FRAMEWORK_LOG names, so that a test sees which entry points the
// application called, with which arguments and in which order.
#include <cstdio>
#include <cstdlib>

#define RECORDING_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
void record(const char* line) {
    const char* const path = std::getenv("TARVEX_RECORDING_FRAMEWORK_LOG");
    if (!path)
        return;
    if (std::FILE* const file = std::fopen(path, "a")) {
        std::fprintf(file, "%s\n", line);
        std::fclose(file);
    }
}
} // namespace

RECORDING_EXPORT void SUSparkleInitializeForCarbon() {
    record("SUSparkleInitializeForCarbon");
}

RECORDING_EXPORT void SUSparkleCheckForUpdates(bool value) {
    record(value ? "SUSparkleCheckForUpdates true" : "SUSparkleCheckForUpdates false");
}

RECORDING_EXPORT void SUSparkleCheckWithInterval(double seconds) {
    char line[64];
    std::snprintf(line, sizeof line, "SUSparkleCheckWithInterval %g", seconds);
    record(line);
}

RECORDING_EXPORT void SUSparkleCheckStatus(void* reserved) {
    record(reserved ? "SUSparkleCheckStatus non-null" : "SUSparkleCheckStatus");
}
