/*
 * Clamps a saved count to its bounds and logs a warning when it lay outside them.
 */
#include "game/core/saved_counts.h"

#include <map>
#include <string>

#include "engine/core/log.h"

int WithinBounds(int value, int lowest, int highest, const char* what) {
    if (value >= lowest && value <= highest) {
        return value;
    }
    const int bounded = std::clamp(value, lowest, highest);
    // Read every frame by some screens: one line per value seen, not one per read.
    static std::map<std::string, int> warned;
    // Only the last bad value per name is remembered: -5 read twice warns once, a following -7
    // warns again, and so does a return to -5.
    const auto [at, added] = warned.try_emplace(what, value);
    if (added || at->second != value) {
        at->second = value;
        engine::Log::Warning("The saved " + std::string(what) + " " + std::to_string(value) + " is outside " +
                             std::to_string(lowest) + " to " + std::to_string(highest) + "; it counts as " +
                             std::to_string(bounded) + ".");
    }
    return bounded;
}
