// The update check's window in each state a user meets.
#include "GalleryScene.h"
#include "frameworks/updatecheck/CheckOutcome.h"
#include "frameworks/updatecheck/UpdateResultWindow.h"

namespace {

// Builds one scene's window: a null outcome leaves it in the checking state, any other outcome is
// shown as the check's result.
std::unique_ptr<QWidget> updateWindow(const UpdateCheck::CheckOutcome* outcome) {
    auto window = std::make_unique<UpdateCheck::UpdateResultWindow>(QStringLiteral("Tarvex Timer"),
                                                                    QStringLiteral("6.4.0"));
    // The returned unique_ptr owns the widget, so closing it must not also delete it.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    if (outcome)
        window->showOutcome(*outcome);
    else
        window->showChecking();
    // Sizes the window to the content of whichever state was just shown.
    window->adjustSize();
    return window;
}

} // namespace

std::vector<GalleryScene> updateWindowScenes() {
    // Static so the outcomes outlive this function: the scene lambdas keep only their addresses
    // and run later.
    static const UpdateCheck::CheckOutcome newer{
        true, {}, QStringLiteral("6.5.1"), QUrl(QStringLiteral("https://www.tarvex.org/timer")), true};
    // Its version matches the "6.4.0" each window is given as the running version.
    static const UpdateCheck::CheckOutcome same{true, {}, QStringLiteral("6.4.0"), {}, false};
    static const UpdateCheck::CheckOutcome failed{
        false, QStringLiteral("Host www.tarvex.org not found"), {}, {}, false};
    std::vector<GalleryScene> scenes;
    // Each factory builds a fresh window whenever the scene is called.
    scenes.push_back({QStringLiteral("update-checking"), [] { return updateWindow(nullptr); }});
    scenes.push_back({QStringLiteral("update-newer"), [] { return updateWindow(&newer); }});
    scenes.push_back({QStringLiteral("update-up-to-date"), [] { return updateWindow(&same); }});
    scenes.push_back({QStringLiteral("update-failed"), [] { return updateWindow(&failed); }});
    return scenes;
}
