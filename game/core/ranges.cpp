/*
 * Both picks draw from one engine generator, so call order affects seeded results.
 */
#include "game/core/ranges.h"

#include "engine/core/random.h"

float FloatRange::RandomValue() const {
    return engine::Random::Range(min, max);
}

int IntRange::RandomValue() const {
    return engine::Random::Range(min, max);
}
