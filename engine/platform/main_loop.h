#pragma once
// The frame loop of a program. On the desktop a plain loop, paced to the application's target
// frame rate when asked; in the browser one frame per animation frame of the page, since a page
// that never returns to the browser neither draws nor receives input.

#include <functional>

namespace engine {

class MainLoop {
public:
    // Calls frame until it returns false, then finish once. On the desktop this returns after
    // finish; in the browser it returns at once and the frames follow.
    static void Run(std::function<bool()> frame, std::function<void()> finish, bool paced);
    // Whether Run returns before the loop has ended (the browser).
    [[nodiscard]] static bool ReturnsEarly();
};

}  // namespace engine
