/*
 * Stamps a JSON object and prints it as one flushed line.
 */
#include "game/core/game_time_line.h"

#include <cmath>
#include <ostream>

#include "engine/time/time.h"

namespace Cindrel {

void WriteGameTimeLine(std::ostream& out, nlohmann::ordered_json line) {
    line["frame"] = engine::Time::FrameCount();
    line["time"] = std::round(engine::Time::GameTimeAsDouble() * 1000.0) / 1000.0;
    // The replace handler swaps invalid UTF-8 for U+FFFD; strict would throw.
    out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    out.flush();
}

}  // namespace Cindrel
