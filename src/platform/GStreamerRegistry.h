#pragma once

#include <QString>
#include <QStringList>

// GStreamer's registry of elements, as this process sees it (GST_PLUGIN_PATH,
// GST_PLUGIN_SYSTEM_PATH and the registry cache decide what is in it). GStreamer is loaded at run
// time: a machine without it simply has no elements, and the program does not need its headers.
class GStreamerRegistry {
public:
    // The names among `elements` that no installed plugin provides; all of them when GStreamer
    // cannot be loaded or started. Starts GStreamer in this process on first use (as the media
    // backend would), which never makes an element.
    static QStringList missingElements(const QStringList& elements);
    // Starts GStreamer in this process, once: in a new account it builds the registry cache of the
    // plugins first, which takes up to a second. Any thread may call it (the media backend's warm-up
    // calls it on a thread of its own); a call meanwhile waits for the start under way. False when
    // GStreamer cannot be loaded or started.
    static bool start();
    // Makes one of each of the elements and drops it at once, so that their plugins are loaded
    // (as the media backend's first player would load them); nothing is played or connected. Any
    // thread may call it.
    static void loadElements(const QStringList& elements);
};
