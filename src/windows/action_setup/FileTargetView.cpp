/*
 * Shows a file target as an elided name and an icon fetched from the settings window host. It also
 * runs an action's own target chooser and then shows whatever target the action ends up with.
 */
#include "windows/action_setup/FileTargetView.h"

#include "actions/ApplicationFiles.h"
#include "gui/Canvas.h"
#include "platform/RuntimeException.h"
#include "platform/StaticText.h"
#include "windows/host/SettingsWindowHost.h"

#include <QFontMetrics>
#include <cmath>
#include <exception>

FileTargetView::FileTargetView(StaticText* name, Canvas* icon) : mName(name), mIcon(icon) {}

void FileTargetView::show(const FolderItemPtr& target) {
    if (!target) {
        mName->clear();
        mName->setToolTip(QString());
        mIcon->setBackdrop(nullptr);
        return;
    }
    const QString name = ApplicationFiles::shownName(*target);
    // The name is shortened in the middle only when it is wider than the label, and only then does
    // the tool tip carry the whole name.
    const QString shown = mName->fontMetrics().elidedText(name, Qt::ElideMiddle, mName->width());
    mName->setText(shown);
    mName->setToolTip(shown == name ? QString() : name);

    // The icon is made at the screen's pixels, so that it stays sharp at every pixel ratio.
    PicturePtr icon;
    if (SettingsWindowHost* app = SettingsWindowHost::current()) {
        const qreal ratio = mIcon->pixelRatio();
        // Example: a canvas 32 wide at ratio 2 asks for a 64-pixel icon, which the device pixel
        // ratio then draws 32 wide. With no host, the icon stays null and the canvas is emptied.
        icon = app->App_GetFileIcon(target, static_cast<std::int32_t>(std::lround(mIcon->width() * ratio)));
        if (icon)
            icon->image().setDevicePixelRatio(ratio);
    }
    mIcon->setBackdrop(icon);
}

void FileTargetView::SelectFile(Action& action) {
    try {
        action.ActionDialog_SelectTarget();
        const FolderItemPtr target = action.ActionTarget();
        if (!target)
            throw NilObjectException(QStringLiteral("The action has no target"));
        show(target);
    } catch (const std::exception&) {
        show(nullptr);
    }
}

bool FileTargetView::showsTarget() const {
    // A target whose shown name is empty counts as no target.
    return !mName->text().isEmpty();
}
