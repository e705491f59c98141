/*
 * Keeps the installed preferences import in a function-local shared pointer. current() hands out
 * that import or, while none is installed, a static default whose importInto always answers false.
 */
#include "storage/PreferencesImport.h"

namespace {
std::shared_ptr<PreviousPreferencesImport>& installed() {
    static std::shared_ptr<PreviousPreferencesImport> import;
    return import;
}
} // namespace

bool PreviousPreferencesImport::importInto(AppPreferences& /*preferences*/) {
    return false;
}

PreviousPreferencesImport& PreviousPreferencesImport::current() {
    static PreviousPreferencesImport nothingToImport;
    auto& import = installed();
    return import ? *import : nothingToImport;
}

void PreviousPreferencesImport::setCurrent(std::shared_ptr<PreviousPreferencesImport> import) {
    installed() = std::move(import);
}
