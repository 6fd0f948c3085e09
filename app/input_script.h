#pragma once
// Scripted input for --script FILE: one command per line, run in order as the game plays.
//
//   # a comment
//   wait 1.5                         game seconds
//   frames 3                         whole frames
//   until Canvas/HomePanel/Content 10  wait until the object is active (at most 10 game seconds)
//   click Canvas/HomePanel/Content/Play  press and release at the centre of a UI object
//   tap 540 300                      press and release at a point (pixels, or "50%" of the screen)
//   drag 270 400 810 400 0.5         press, move over the seconds, release
//   press 540 300 / move 600 300 / release
//   screens                          print what is on screen now
//   quit                             end the run
//
// Points are in pixels from the bottom-left corner; "NN%" is a fraction of the screen's width or height.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sizeshift {

struct ScriptCommand {
    enum class Kind { Wait, Frames, Until, Click, Tap, Drag, Press, Move, Release, Screens, Quit };
    Kind kind = Kind::Wait;
    std::string path;
    float values[5] = {0, 0, 0, 0, 0};
    bool percent[4] = {false, false, false, false};
    int line = 0;
};

// Parses a script; on a bad line, returns nothing and sets error to "FILE:LINE: reason".
std::optional<std::vector<ScriptCommand>> ParseInputScript(const std::string& text, const std::string& fileName,
                                                           std::string& error);

// Plays the commands as a frame system (before each frame's components run); the screens command
// calls showScreens.
void StartInputScript(std::vector<ScriptCommand> commands, std::function<void()> showScreens = {});
// True once a quit command ran.
[[nodiscard]] bool InputScriptQuit();

}  // namespace sizeshift
