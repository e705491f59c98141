#pragma once
// What every benchmark that builds windows or reads the bundle needs before its QApplication: the
// offscreen platform (unless one was chosen) and the build's bundle (unless another was named), so
// that a benchmark never touches the desktop and always finds its resources.
#include <QTemporaryDir>
#include <cstdlib>

// A user of the benchmark's own: HOME and the XDG configuration and data folders inside home, so
// that nothing of the real user's is read or written.
inline void useHomeIn(const QTemporaryDir& home) {
    setenv("HOME", qPrintable(home.path()), 1);
    setenv("XDG_CONFIG_HOME", qPrintable(home.filePath(".config")), 1);
    setenv("XDG_DATA_HOME", qPrintable(home.filePath(".local/share")), 1);
}

inline void useOffscreenPlatform() {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

#ifdef TARVEX_BENCH_BUNDLE_DIR
inline void useBuildBundle() {
    if (!std::getenv("TARVEX_BUNDLE_DIR"))
        setenv("TARVEX_BUNDLE_DIR", TARVEX_BENCH_BUNDLE_DIR, 1);
}

inline void useHeadlessBundle() {
    useOffscreenPlatform();
    useBuildBundle();
}
#endif
