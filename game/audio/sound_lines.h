#pragma once
// --print-sounds: every sound start and stop and every mute and volume change of an audio source
// as one JSON line on the stream, stamped like the event lines:
//   {"sound":"start","clip":"level_win","source":"Audio/Level Completed Sound","looped":false,
//    "volume":1,"muted":false,"frame":812,"time":13.5}
//   {"sound":"mute","source":"Audio/Music","volume":0.45,"muted":true,"why":"ad",...}
// A null stream stops the lines.

#include <iosfwd>

namespace game {

void PrintSounds(std::ostream* out);

}  // namespace game
