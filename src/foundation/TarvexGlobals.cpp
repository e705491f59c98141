/*
 * Locates and makes the user's own Tarvex/Timer folders under Preferences and application data,
 * open to the owner alone, and restricts items placed inside them. It also wraps file and message
 * dialogs, composes masked pictures, loads the shared localized strings, opens web pages only
 * after a network check, and builds the version text. The folder helpers catch runtime and
 * filesystem errors and answer nil. Tarvex_InitCommonLocalizedStrings must run before the three
 * kTarvexString globals hold any text.
 */
#include "foundation/TarvexGlobals.h"

#include "foundation/Locales.h"
#include "foundation/ZRKAppBundle.h"
#include "platform/Application.h"
#include "platform/DialogService.h"
#include "platform/NetworkStatus.h"
#include "platform/RuntimeException.h"
#include "platform/TextFunctions.h"
#include "platform/UrlOpener.h"
#include "platform/UserFolder.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QUrl>
#include <algorithm>
#include <filesystem>

namespace TarvexGlobals {

QString kTarvexStringCurLanguage;
QString kTarvexStringPrefFileCorrupted;
QString kTarvexStringPrefFileCorruptedEXP;

namespace {
// The child folder of that name, made when missing; nil when it can't be made (a file of that name
// in the way, no permission).
FolderItemPtr makeChildFolder(const FolderItem& parent, const QString& name) {
    FolderItemPtr child = parent.child(name);
    // A failed create answers nil, so each caller stops at the first level it cannot make.
    if (!child || !child->createAsFolder())
        return nullptr;
    return child;
}

// Draws the whole source scaled to the whole target, as a picture is drawn: its own transparency
// lets the target show through.
void drawScaled(QImage& target, const QImage& source) {
    if (source.isNull())
        return;
    QPainter painter(&target);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Drawing into target.rect() stretches the source to the target's size without keeping its
    // aspect ratio.
    painter.drawImage(target.rect(), source);
}

void openMakersPage(const char* path) {
    // Offline, nothing is opened and the user sees the no-network message; the path is appended to
    // kTarvexWebSite as Latin-1 text.
    if (Tarvex_CheckNetworkConnection())
        ShowURL(QUrl(QLatin1String(kTarvexWebSite) + QLatin1String(path)));
}

// "Tarvex"/"Timer" in base, nothing made; nil without a base.
FolderItemPtr ownFolderIn(const FolderItemPtr& base) {
    if (!base)
        return nullptr;
    const FolderItemPtr maker = base->child(QStringLiteral("Tarvex"));
    // Only looks children up, unlike Tarvex_PreferencesFolder; whenever child gives a Timer
    // folder, it is set owner-only.
    FolderItemPtr own = maker ? maker->child(QStringLiteral("Timer")) : nullptr;
    if (own)
        own->setOwnerOnly(true);
    return own;
}

// Makes the missing folders down to folder, each open to the user alone as the base folders'
// standard wants of one it makes; the existing ones stay as they are.
bool makeBaseFolder(const FolderItem& folder) {
    // The recursion climbs through the parents to the nearest existing directory and makes each
    // missing level on the way back down. A level without a parent that is not a directory fails.
    if (folder.isDirectory())
        return true;
    const FolderItemPtr parent = folder.parent();
    if (!parent || !makeBaseFolder(*parent))
        return false;
    FolderItem made(folder.path());
    made.setOwnerOnly(true);
    return made.createAsFolder();
}
} // namespace

FolderItemPtr Tarvex_PreferencesFolder() {
    try {
        FolderItemPtr preferences = UserFolder::preferences();
        if (!preferences)
            return nullptr;
        // The Preferences folder itself is restricted to its owner before its children are made.
        preferences->setOwnerOnly(true);
        const FolderItemPtr maker = makeChildFolder(*preferences, QStringLiteral("Tarvex"));
        if (!maker)
            return nullptr;
        return makeChildFolder(*maker, QStringLiteral("Timer"));
    } catch (const RuntimeException&) {
        return nullptr;
    } catch (const std::filesystem::filesystem_error&) {
        return nullptr;
    }
}

FolderItemPtr Tarvex_AppSupportFolder() {
    try {
        const FolderItemPtr applicationData = UserFolder::applicationData();
        if (!applicationData)
            return nullptr;
        // On a fresh account even the folders above the data folder (~/.local) may be missing.
        makeBaseFolder(*applicationData);
        applicationData->setOwnerOnly(true);
        const FolderItemPtr maker = Tarvex_AddChildFolder(applicationData, QStringLiteral("Tarvex"));
        if (!maker)
            return nullptr;
        return Tarvex_AddChildFolder(maker, QStringLiteral("Timer"));
    } catch (const RuntimeException&) {
        return nullptr;
    } catch (const std::filesystem::filesystem_error&) {
        return nullptr;
    }
}

FolderItemPtr Tarvex_AddChildFolder(const FolderItemPtr& parent, const QString& name) {
    try {
        // Making the parent leaves an existing folder untouched and fails for a file in its place.
        if (!parent || !parent->createAsFolder())
            return nullptr;
        // An empty name answers the parent itself, so a call can just ensure that one folder
        // exists.
        if (name.isEmpty())
            return parent;
        return makeChildFolder(*parent, name);
    } catch (const RuntimeException&) {
        return nullptr;
    } catch (const std::filesystem::filesystem_error&) {
        return nullptr;
    }
}

void Tarvex_KeepPrivateInOwnFolders(FolderItem& item) {
    for (const FolderItemPtr& own :
         {ownFolderIn(UserFolder::applicationData()), ownFolderIn(UserFolder::preferences())}) {
        if (!own)
            continue;
        // Compared as the paths resolve, so that a link or ".." cannot lead around the check.
        std::error_code folderError;
        std::error_code pathError;
        const std::filesystem::path folder = std::filesystem::weakly_canonical(own->path(), folderError);
        const std::filesystem::path path = std::filesystem::weakly_canonical(item.path(), pathError);
        if (folderError || pathError)
            continue;
        // item lies inside when every component of folder matches the start of path:
        // /a/Tarvex/Timer matches /a/Tarvex/Timer/x.plist, but not /a/Tarvex/Timer2/x, whose last
        // compared component differs.
        const auto [end, unused] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
        if (end == folder.end()) {
            item.setOwnerOnly(true);
            // The first folder that contains item ends the search.
            return;
        }
    }
}

FolderItemPtr Tarvex_MusicFolder() {
    FolderItemPtr music = UserFolder::music();
    // A music path that is not a directory counts as no music folder.
    if (!music || !music->isDirectory())
        return nullptr;
    return music;
}

FolderItemPtr Tarvex_OpenDialog(const FolderItemPtr& initialFolder, const QString& filter, QWidget* parent) {
    DialogService::FileRequest request;
    request.initialFolder = initialFolder;
    request.filter = filter;
    request.parent = parent;
    return DialogService::current().chooseFileToOpen(request);
}

void Tarvex_ShowMessageBox(const QString& message, const QString& explanation, std::int32_t icon,
                           const QString& actionCaption) {
    DialogService::Message box;
    box.icon = icon;
    box.message = message;
    box.explanation = explanation;
    box.actionCaption = actionCaption;
    DialogService::current().showMessage(box);
}

PicturePtr Tarvex_GraphicsCreateMaskedPict(const PicturePtr& picture, const PicturePtr& mask,
                                           std::int32_t size) {
    return Tarvex_GraphicsCreateMaskedPict(picture, mask, size, size);
}

PicturePtr Tarvex_GraphicsCreateMaskedPict(const PicturePtr& picture, const PicturePtr& mask,
                                           std::int32_t width, std::int32_t height) {
    // A missing picture or mask, or a side that is not positive, answers nil without drawing.
    if (!picture || !mask || width <= 0 || height <= 0)
        return nullptr;
    // The mask is drawn into the result's mask image first, then the picture into its main image,
    // each stretched to the full size: a 16 × 16 mask on a 64 × 64 result is scaled fourfold.
    auto result = std::make_shared<Picture>(width, height, 32);
    drawScaled(result->mask(true)->image(), mask->composed());
    drawScaled(result->image(), picture->composed());
    return result;
}

void Tarvex_InitCommonLocalizedStrings() {
    ZRKAppBundle& app = ZRKAppBundle::require();
    const QString table = QStringLiteral("tarvex");
    kTarvexStringCurLanguage = app.getCFBundleLocalizedString(table, QStringLiteral("language"), QString());
    kTarvexStringPrefFileCorrupted = app.getCFBundleLocalizedString(
        table, QStringLiteral("The preference file is strongly damaged!"), QString());
    kTarvexStringPrefFileCorruptedEXP = app.getCFBundleLocalizedString(
        table, QStringLiteral("Try to restart the application after removing it from the Preferences folder"),
        QString());
}

bool Tarvex_CheckNetworkConnection() {
    if (NetworkStatus::current().isConnected())
        return true;
    // The user is told why before false is returned, so callers need not report the missing
    // connection again.
    Tarvex_ShowMessageBox(Locales::localizedTarvexString(QStringLiteral("kMessageNoNetwork")),
                          Locales::localizedTarvexString(QStringLiteral("kMessageNoNetworkExplanation")),
                          DialogService::Stop, Locales::localizedAction(QStringLiteral("OK")));
    return false;
}

void Tarvex_WebActionVisitOnlineSite() {
    openMakersPage("/");
}

void Tarvex_WebActionManualOnline() {
    openMakersPage("/timer/help/");
}

void Tarvex_WebActionSupport() {
    openMakersPage("/timer/support/");
}

QString Tarvex_VersionDetailsString() {
    const Application* app = Application::current();
    // Without a running application this raises NilObjectException instead of building partial
    // text.
    if (!app)
        throw NilObjectException();
    // Versions 2, 1 and 0 with non-release number 7 give "2.1.0 (build 007)".
    return QStringLiteral("%1.%2.%3 (build %4)")
        .arg(app->majorVersion())
        .arg(app->minorVersion())
        .arg(app->bugVersion())
        .arg(ZeroPadded(app->nonReleaseVersion(), 3));
}

} // namespace TarvexGlobals
