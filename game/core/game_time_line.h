#pragma once
// The lines a run prints on standard output for whoever watches it from outside (the events, the
// sounds, the screens): one JSON object each, ending with the frame and the game time at which it
// happened, so that the three kinds read as one log in the order of play.

#include <iosfwd>

#include <nlohmann/json.hpp>

namespace Cindrel {

// Adds "frame" and "time" (seconds of game time, to the millisecond) and writes the line.
void WriteGameTimeLine(std::ostream& out, nlohmann::ordered_json line);

}  // namespace Cindrel
