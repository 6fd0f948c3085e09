/*
 * Reflects the abstract reward subpanel as a Panel without fields of its own.
 */
#include "game/screens/reward_subpanel.h"

#include "engine/scene/reflection.h"

void RewardSubpanel::Reflect(engine::TypeBuilder<RewardSubpanel>& type) {
    type.Base<Panel>();
}
