#include "platform/GStreamerRegistry.h"

#include <QLibrary>

namespace {
// The few entry points needed, in GStreamer's C ABI (gboolean is an int, GError** may be null).
using InitCheck = int (*)(int* argc, char*** argv, void** error);
using FactoryFind = void* (*)(const char* name);
using ObjectUnref = void (*)(void* object);
using ElementMake = void* (*)(const char* factory, const char* name);
using ObjectRefSink = void* (*)(void* object);

struct FactoryEntry {
    FactoryFind find = nullptr;
    ObjectUnref unref = nullptr;
    ElementMake make = nullptr;
    ObjectRefSink refSink = nullptr;
};

// Loads and starts GStreamer once (the static is made by one thread while any other waits); the
// library stays loaded for the life of the process, as it does for the media backend that uses it
// later.
FactoryEntry startedGStreamer() {
    static const FactoryEntry entry = [] {
        QLibrary library(QStringLiteral("gstreamer-1.0"), 0);
        if (!library.load())
            return FactoryEntry{};
        const auto init = reinterpret_cast<InitCheck>(library.resolve("gst_init_check"));
        FactoryEntry found{reinterpret_cast<FactoryFind>(library.resolve("gst_element_factory_find")),
                           reinterpret_cast<ObjectUnref>(library.resolve("gst_object_unref")),
                           reinterpret_cast<ElementMake>(library.resolve("gst_element_factory_make")),
                           reinterpret_cast<ObjectRefSink>(library.resolve("gst_object_ref_sink"))};
        if (!init || !found.find || !found.unref || !found.make || !found.refSink ||
            !init(nullptr, nullptr, nullptr))
            return FactoryEntry{};
        return found;
    }();
    return entry;
}
} // namespace

QStringList GStreamerRegistry::missingElements(const QStringList& elements) {
    const FactoryEntry gstreamer = startedGStreamer();
    if (!gstreamer.find)
        return elements;
    QStringList missing;
    for (const QString& name : elements) {
        // Looking up the factory only reads the registry; nothing is built.
        void* const factory = gstreamer.find(name.toUtf8().constData());
        if (factory)
            gstreamer.unref(factory);
        else
            missing.append(name);
    }
    return missing;
}

bool GStreamerRegistry::start() {
    return startedGStreamer().find != nullptr;
}

void GStreamerRegistry::loadElements(const QStringList& elements) {
    const FactoryEntry gstreamer = startedGStreamer();
    if (!gstreamer.make)
        return;
    for (const QString& name : elements) {
        // A new element is floating: it is taken, then dropped, in NULL state all along.
        if (void* const element = gstreamer.make(name.toUtf8().constData(), nullptr)) {
            gstreamer.refSink(element);
            gstreamer.unref(element);
        }
    }
}
