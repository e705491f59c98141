#pragma once

#include "platform/FolderItem.h"
#include "platform/Picture.h"
#include "windows/action_setup/ActionSetupPage.h"

class Graphics;
class ListBoxiTunesLike;
class RadioGroup;
class ZRKBarButton;

// The sound-file page (0): the sound that a play-sound action plays, picked from one of two lists,
// the application's own sound library (the folder "Sounds" of the support folder, which the bar
// buttons under the list fill and empty) or the music library (the audio files of the Music
// folder). Selecting a row writes its file into "URL" at once; the page always opens on the music
// library, and the source chosen is kept nowhere.
class SoundFilePage : public ActionSetupPage {
    Q_OBJECT
public:
    // The members of RadioSoundList: the sources of ListSounds.
    static constexpr int kOwnLibrary = 0;
    static constexpr int kMusicLibrary = 1;
    // The file types the add dialog shows.
    static constexpr char kSoundFilter[] = "audio/basic;audio/x-mp3;audio/x-mpeg3;audio/aiff;audiofile";

    explicit SoundFilePage(ActionSetupWindow& sheet);

    bool SetAction(const ActionPtr& action) override;

private:
    void RadioSoundList_Open(int index);
    void RadioSoundList_Action(int index);
    void ListSounds_Change();
    void ZRKBtnAdd_Action();
    void ZRKBtnRemove_Action();
    void Canvas1_Paint(Graphics& g);

    // Fills the list from the own library or from the music library; the row of target, when
    // listed, is selected (which writes "URL" again with the same file).
    void SoundFilesCreateList(const FolderItemPtr& target);
    void SoundFilesCreateiTunesList(const FolderItemPtr& target);
    void fill(const std::vector<FolderItemPtr>& items, const FolderItemPtr& target);
    // The folder "Sounds" of the support folder; nil without one.
    static FolderItemPtr soundsFolder();

    ListBoxiTunesLike* mList;
    ZRKBarButton* mAdd;
    ZRKBarButton* mRemove;
    RadioGroup* mSource;
    // The bar picture as last drawn.
    PicturePtr mBar;
};
