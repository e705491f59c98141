#pragma once

#include <cstdint>

class QWidget;

// Effects on a window, in the form the system's code calls them.
namespace ZRK_LibWindow {
// Sets the window's opacity; values outside 0 to 1 are ignored.
void transparency(QWidget& window, float alpha);
// Resizes the window's content to width x height with a sliding animation; the top-left corner of
// its frame stays where it is. false when the window's bounds can't be read or the resize failed.
bool slideResize(QWidget& window, std::int32_t width, std::int32_t height);
} // namespace ZRK_LibWindow
