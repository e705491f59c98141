#include "windows/action_setup/SystemSoundPage.h"

#include "controls/ActionOptionsPane.h"
#include "controls/EditTimersEvents.h"
#include "controls/ListBoxiTunesLike.h"
#include "foundation/BaseObject.h"
#include "gui/CheckBox.h"
#include "gui/PaintedThen.h"
#include "gui/PopupMenu.h"
#include "macsys/StoredFileRow.h"
#include "platform/FileNameOrder.h"
#include "timers/ActionPlaySystemSnd.h"
#include "timers/SystemSounds.h"
#include "windows/action_setup/PageCaptions.h"

#include <filesystem>
#include <system_error>

namespace {
const QString kSoundURL = QStringLiteral("URL");

// The folder's entries, hidden ones included, by name; as many as could be read.
std::vector<FolderItemPtr> folderItems(const FolderItemPtr& folder) {
    std::vector<FolderItemPtr> items;
    std::error_code error;
    std::filesystem::directory_iterator entries(folder->path(), error);
    for (const std::filesystem::directory_iterator end; !error && entries != end; entries.increment(error))
        items.push_back(std::make_shared<FolderItem>(entries->path()));
    FileNameOrder::sort(items);
    return items;
}

// The row text of a sound: its name up to the first ".".
QString soundName(const FolderItem& item) {
    const QString name = item.displayName();
    return name.left(name.indexOf(QLatin1Char('.')));
}
} // namespace

SystemSoundPage::SystemSoundPage(ActionSetupWindow& sheet)
    : ActionSetupPage(sheet), mList(control<ListBoxiTunesLike>("ListSystemSounds")),
      mRings(control<PopupMenu>("PopupRingsNum")) {
    PageCaptions::labels(
        sheet, this,
        {{"StaticText13", "Alarm Sound"}, {"StaticText22", "Number of rings"}, {"StaticText30", "Options"}});
    onOpen(mRings, [this] { PopupRingsNum_Open(); });
    on(mRings, &PopupMenu::Change, [this] { PopupRingsNum_Change(); });
    on(mList, &ListBoxiTunesLike::Change, [this] { ListSystemSounds_Change(); });
}

bool SystemSoundPage::SetAction(const ActionPtr& action) {
    if (!std::dynamic_pointer_cast<ActionPlaySystemSnd>(action))
        return false;
    sheet().useOptionsPane(control<ActionOptionsPane>("ActionOptionsPlayAlarm"));
    rearrangeOptionsPane();
    SoundsSystemCreateList(action->ActionTarget());
    sheet().showPage(7);
    return true;
}

void SystemSoundPage::rearrangeOptionsPane() {
    ActionOptionsPane* pane = sheet().optionsPane();
    CheckBox* beep = pane->CheckPlayAlert();
    CheckBox* box = pane->CheckDisplayAlert();
    EditTimersEvents* text = pane->EditAlert();
    beep->setVisible(false);
    box->move(box->x(), beep->y());
    text->move(text->x(), box->y() + box->height() + 10);
    pane->resize(pane->width(), 125);
}

void SystemSoundPage::SoundsSystemCreateList(const FolderItemPtr& target) {
    const std::vector<FolderItemPtr> items = folderItems(FolderItem::fromPath(SystemSounds::folderPath()));
    const int firstRow = mList->ListCount();
    for (const FolderItemPtr& item : items) {
        mList->AddRow(soundName(*item));
        mList->RowTag(mList->LastIndex(), Variant(item));
    }
    // The theme links several sounds to one file: the row of the stored path is the one chosen.
    if (const int row = StoredFileRow::find(items, target); row >= 0)
        mList->ListIndex(firstRow + row);
    if (mList->ListIndex() < 0 && mList->ListCount() > 0) {
        mList->ListIndex(0);
        // What the page shows is what the action holds: an action without a sound takes the first
        // one, silently.
        const ActionPtr& action = sheet().actionEdited();
        if (action->Parameter(kSoundURL).toString().isEmpty()) {
            if (const FolderItemPtr first = mList->RowTag(0).objectAs<FolderItem>())
                action->Parameter(kSoundURL, Variant(first->absolutePath()));
        }
    }
    const std::int32_t rings = sheet().actionEdited()->Parameter(QStringLiteral("NTMS")).toInt32();
    int row = 0;
    for (int i = 0; i < mRings->ListCount(); ++i) {
        if (mRings->List(i).toInt() == rings) {
            row = i;
            break;
        }
    }
    mRings->setListIndex(row);
}

void SystemSoundPage::ListSystemSounds_Change() {
    const int row = mList->ListIndex();
    if (row < 0)
        return;
    // The loading's own selection is no choice of the user's: it neither plays nor writes.
    if (sheet().justOpened()) {
        sheet().consumeJustOpened();
        return;
    }
    PlaySystemSound(mList->RowTag(row).objectAs<FolderItem>());
}

void SystemSoundPage::PlaySystemSound(const FolderItemPtr& file) {
    if (!file || !file->exists())
        return;
    const QString path = file->absolutePath();
    sheet().actionEdited()->Parameter(kSoundURL, Variant(path));
    // The row clicked is shown selected before the sound starts: the first sound of a run may wait
    // for the media backend to start.
    PaintedThen::run(*mList->viewport(), [path] {
        // A preview plays once, straight away: no validity test, beep or alert box.
        const auto preview = NewObject<ActionPlaySystemSnd>();
        preview->Parameter(kSoundURL, Variant(path));
        preview->Execute();
    });
}

void SystemSoundPage::PopupRingsNum_Open() {
    for (int rings = 1; rings <= 5; ++rings)
        mRings->AddRow(QString::number(rings));
}

void SystemSoundPage::PopupRingsNum_Change() {
    sheet().actionEdited()->Parameter(QStringLiteral("NTMS"),
                                      Variant(static_cast<double>(mRings->Text().toInt())));
}
