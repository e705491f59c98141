#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

// One picture of the gallery: a window built in one state, and what to do to it (a press held
// down, a key typed) before it is drawn.
struct GalleryScene {
    QString name;
    std::function<std::unique_ptr<QWidget>()> make;
    std::function<void(QWidget&)> act = {};
    // Taken from the screen instead of the window alone: for popups and menus, which open windows
    // of their own over it.
    bool fromScreen = false;
};

// Every scene of the gallery, in the order in which they are drawn.
std::vector<GalleryScene> galleryScenes();

// The timer window's scenes (TimerWindowScenes.cpp).
std::vector<GalleryScene> timerWindowScenes();

// The update check's window (UpdateWindowScenes.cpp).
std::vector<GalleryScene> updateWindowScenes();

// The preferences window, each pane (PreferencesWindowScenes.cpp).
std::vector<GalleryScene> preferencesWindowScenes();

// The combined-action editor, the quit alert, About and Credits (SecondaryWindowScenes.cpp).
std::vector<GalleryScene> secondaryWindowScenes();
// The iconized window in both forms and the action alert (IconizedWindowScenes.cpp).
std::vector<GalleryScene> iconizedWindowScenes();
// The full-screen window on two screen sizes (FullScreenWindowScenes.cpp).
std::vector<GalleryScene> fullScreenWindowScenes();

// The action setup sheet, each page (ActionSetupWindowScenes.cpp).
std::vector<GalleryScene> actionSetupWindowScenes();
// The action setup sheet's address, mail, application and script pages (FilePagesScenes.cpp).
std::vector<GalleryScene> filePagesScenes();

// The action setup sheet's sound-file page over full libraries and the music-player page with a file
// (SoundPagesScenes.cpp).
std::vector<GalleryScene> soundPagesScenes();
