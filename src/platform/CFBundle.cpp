#include "platform/CFBundle.h"

#include "platform/CFRegistry.h"
#include "platform/CFString.h"
#include "platform/CFURL.h"

#include <QDir>
#include <QUrl>
#include <mutex>

namespace {

struct MainBundleObject {
    std::mutex mutex;
    std::shared_ptr<Bundle> bundle;
    CFTypeRef reference = 0;
};

MainBundleObject& mainBundleObject() {
    static MainBundleObject* const state = new MainBundleObject;
    return *state;
}

} // namespace

CFBundle::~CFBundle() {
    if (mIdentifier)
        CFRegistry::releaseIfAlive(mIdentifier);
}

CFTypeRef CFBundle::mainBundle() {
    std::shared_ptr<Bundle> bundle = Bundle::main();
    MainBundleObject& state = mainBundleObject();
    const std::lock_guard lock(state.mutex);
    if (state.reference) {
        // Kept while it still stands for Bundle::main() (tests reset the main bundle) and nobody
        // released it beyond what they owned.
        const std::shared_ptr<CFObject> object = CFRegistry::find(state.reference);
        const bool current =
            object && object->typeID() == kTypeID && static_cast<const CFBundle&>(*object).bundle() == bundle;
        if (current)
            return state.reference;
        if (object && object->typeID() == kTypeID &&
            static_cast<const CFBundle&>(*object).bundle() == state.bundle)
            CFRegistry::release(state.reference);
        state.reference = 0;
        state.bundle.reset();
    }
    if (!bundle)
        return 0;
    state.reference = CFRegistry::add(std::make_shared<CFBundle>(bundle));
    state.bundle = std::move(bundle);
    return state.reference;
}

CFTypeRef CFBundle::copyBundleURL() const {
    const FolderItemPtr folder = mBundle ? mBundle->folder() : nullptr;
    if (!folder)
        return 0;
    QString path = folder->absolutePath();
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return CFURL::create(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded));
}

CFTypeRef CFBundle::copyRelativeFolderURL(const FolderItemPtr& folder) const {
    const FolderItemPtr root = mBundle ? mBundle->folder() : nullptr;
    if (!root || !folder)
        return 0;
    QUrl relative;
    relative.setPath(QDir(root->absolutePath()).relativeFilePath(folder->absolutePath()) + QLatin1Char('/'),
                     QUrl::DecodedMode);
    const CFTypeRef base = copyBundleURL();
    if (!base)
        return 0;
    const CFTypeRef url = CFURL::create(relative.toString(QUrl::FullyEncoded), base);
    CFRegistry::release(base);
    return url;
}

CFTypeRef CFBundle::identifier() const {
    if (!mIdentifier && mBundle) {
        const QString text = mBundle->identifier();
        if (!text.isEmpty())
            mIdentifier = CFString::create(text);
    }
    return mIdentifier;
}
