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
};
