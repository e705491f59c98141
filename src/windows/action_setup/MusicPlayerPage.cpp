/*
 * Loads and edits the music-player actions. SetAction refuses anything that is not an
 * ActioniTunes, then picks by kind. A play action goes through loadPlay to page 9, a stop action
 * loads its QUIT flag and shows page 10, and a volume action loads AVOL into the slider and shows
 * page 13. Any other ActioniTunes is accepted without showing a page. After loading, every control
 * handler writes its value straight into the edited action, so the action holds what the page
 * shows.
 */
#include "windows/action_setup/MusicPlayerPage.h"

#include "actions/ActioniTunes.h"
#include "actions/ActioniTunesPlay.h"
#include "actions/ActioniTunesStop.h"
#include "actions/ActioniTunesVolume.h"
#include "controls/ActionOptionsPane.h"
#include "foundation/Locales.h"
#include "foundation/TarvexGlobals.h"
#include "gui/BevelButton.h"
#include "gui/Canvas.h"
#include "gui/CheckBox.h"
#include "gui/RadioButton.h"
#include "gui/RadioGroup.h"
#include "gui/Slider.h"
#include "platform/StaticText.h"
#include "windows/action_setup/PageCaptions.h"
#include "windows/action_setup/SoundFilePage.h"
#include "windows/host/SettingsWindowHost.h"

namespace {
// The chosen song's path; empty means the player plays its own selection.
const QString kFile = QStringLiteral("FILE");
} // namespace

MusicPlayerPage::MusicPlayerPage(ActionSetupWindow& sheet)
    : ActionSetupPage(sheet), mPlay(sheet.radioGroup(QStringLiteral("RadioiTunesPlay"))),
      mSelectFile(control<BevelButton>("BtnSelectiTunesFile")) {
    PageCaptions::labels(sheet, this,
                         {{"StaticText33", "Choose a song file to play"},
                          {"StaticText34", "Options"},
                          {"StaticText28", "Options"}});
    auto* quit = control<CheckBox>("CheckQuitiTunes");
    onOpen(quit, [quit] { quit->setCaption(localized("Quit iTunes after stop it")); });
    onOpen(mSelectFile,
           [this] { mSelectFile->setCaption(Locales::localizedAction(QStringLiteral("Select"))); });
    for (const auto& [index, key] : {std::pair{kPlaySelection, "Launch iTunes and play"},
                                     std::pair{kPlayFile, "Launch iTunes and play this file"}}) {
        RadioButton* member = mPlay->member(index);
        // A plain copy for the lambda: clang before 16 cannot capture a structured binding.
        const char* const caption = key;
        onOpen(member, [member, caption] { member->setCaption(localized(caption)); });
    }
    // Each volume icon loads its bundled picture as it opens; when none is found the canvas keeps
    // no backdrop.
    for (const auto& [name, picture] :
         {std::pair{"IconVolumeMin", "sndquiet"}, std::pair{"IconVolumeMax", "sndloud"}}) {
        auto* icon = control<Canvas>(name);
        const QString drawing = QString::fromLatin1(picture);
        onOpen(icon, [icon, drawing] {
            if (const PicturePtr backdrop = icon->bundlePicture(drawing, QStringLiteral("pct"))) {
                backdrop->setTransparent(true);
                icon->setBackdrop(backdrop);
            }
        });
    }
    on(mPlay, &RadioGroup::Action, [this] { RadioiTunesPlay_Action(mPlay->selectedIndex()); });
    on(mSelectFile, &BevelButton::Action, [this] { BtnSelectiTunesFile_Action(); });
    on(quit, &CheckBox::Action, [this] { CheckQuitiTunes_Action(); });
    auto* volume = control<Slider>("SlideriTunesVolume");
    on(volume, &Slider::ValueChanged, [this] { SlideriTunesVolume_ValueChanged(); });
}

bool MusicPlayerPage::SetAction(const ActionPtr& action) {
    if (!std::dynamic_pointer_cast<ActioniTunes>(action))
        return false;
    if (std::dynamic_pointer_cast<ActioniTunesPlay>(action)) {
        loadPlay(action);
    } else if (std::dynamic_pointer_cast<ActioniTunesStop>(action)) {
        control<CheckBox>("CheckQuitiTunes")->setValue(action->Parameter(QStringLiteral("QUIT")).toBool());
        sheet().showPage(10);
    } else if (std::dynamic_pointer_cast<ActioniTunesVolume>(action)) {
        control<Slider>("SlideriTunesVolume")->setValue(action->Parameter(QStringLiteral("AVOL")).toInt32());
        sheet().showPage(13);
    }
    return true;
}

void MusicPlayerPage::loadPlay(const ActionPtr& action) {
    // The play page uses its own options pane, installed before the page is shown.
    sheet().useOptionsPane(control<ActionOptionsPane>("ActionOptionsPlayITunes"));
    const SettingsWindowHost* app = SettingsWindowHost::current();
    // A play action with no target is given the player the application located, written under URL;
    // without a current host or a located player nothing is written.
    if (!action->ActionTarget() && app) {
        if (const FolderItemPtr player = app->App_iTunesTarget())
            action->Parameter(QStringLiteral("URL"), Variant(player->absolutePath()));
    }
    // An empty FILE selects kPlaySelection, any path kPlayFile.
    mPlay->setSelectedIndex(action->Parameter(kFile).toString().isEmpty() ? kPlaySelection : kPlayFile);
    sheet().showPage(9);
}

void MusicPlayerPage::RadioiTunesPlay_Action(int index) {
    // The select button is usable only for the file choice. Switching to the selection clears FILE
    // so the player plays what it has selected; switching to the file choice leaves FILE as it is
    // until a file is picked.
    mSelectFile->setEnabled(index == kPlayFile);
    if (index == kPlaySelection)
        sheet().actionEdited()->Parameter(kFile, Variant(QString()));
}

void MusicPlayerPage::BtnSelectiTunesFile_Action() {
    const FolderItemPtr chosen =
        TarvexGlobals::Tarvex_OpenDialog(nullptr, QString::fromLatin1(SoundFilePage::kSoundFilter), nullptr);
    // A cancelled dialog yields null and leaves FILE unchanged.
    if (chosen)
        sheet().actionEdited()->Parameter(kFile, Variant(chosen->absolutePath()));
}

void MusicPlayerPage::CheckQuitiTunes_Action() {
    sheet().actionEdited()->Parameter(QStringLiteral("QUIT"),
                                      Variant(control<CheckBox>("CheckQuitiTunes")->Value()));
}

void MusicPlayerPage::SlideriTunesVolume_ValueChanged() {
    // The slider value is stored as a 32-bit integer, the type SetAction reads AVOL back as.
    sheet().actionEdited()->Parameter(
        QStringLiteral("AVOL"),
        Variant(static_cast<std::int32_t>(control<Slider>("SlideriTunesVolume")->Value())));
}
