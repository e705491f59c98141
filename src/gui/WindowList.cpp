/*
 * Keeps one process-wide list of window pointers, frontmost first: add appends a window not yet
 * listed, bringToFront takes it out and reinserts it at index 0, and remove drops it.
 */
#include "gui/WindowList.h"

#include <algorithm>

std::vector<Window*>& WindowList::windows() {
    static std::vector<Window*> list;
    return list;
}

int WindowList::count() {
    return static_cast<int>(windows().size());
}

Window* WindowList::at(int index) {
    if (index < 0 || index >= count())
        return nullptr;
    return windows()[static_cast<std::size_t>(index)];
}

void WindowList::add(Window* window) {
    auto& list = windows();
    if (std::find(list.begin(), list.end(), window) == list.end())
        list.push_back(window);
}

void WindowList::bringToFront(Window* window) {
    // Removing first keeps the window listed once, whether or not it was listed before.
    remove(window);
    auto& list = windows();
    list.insert(list.begin(), window);
}

void WindowList::remove(Window* window) {
    auto& list = windows();
    list.erase(std::remove(list.begin(), list.end(), window), list.end());
}
