#pragma once

#include <vector>

class Window;

// The application's windows in activation order: index 0 is the frontmost. A window enters the
// list when it is made, comes to the front when it is shown or activated, and leaves it when it
// closes or is destroyed (a closed window that is shown again comes back at the front).
class WindowList {
public:
    static int count();
    // The window at index, 0 being the frontmost; nullptr outside 0 ... count() - 1.
    static Window* at(int index);

private:
    friend class Window;
    // At the back, unless the window is listed already.
    static void add(Window* window);
    static void bringToFront(Window* window);
    static void remove(Window* window);

    static std::vector<Window*>& windows();
};
