/*
 * Makes the effect and feedback classes known to the engine's type registry, which CopyObject also
 * consults: a component whose class is not registered is left out of a copy. UIAnimation and
 * FeedbackMessage stand ahead of the classes that name them as their reflected base.
 * FeedbackGraphic is a template and has no entry of its own.
 */
#include "game/ui/kit/effects/effects_types.h"

#include "engine/scene/reflect.h"
#include "game/ui/kit/effects/feedback_image.h"
#include "game/ui/kit/effects/feedback_message.h"
#include "game/ui/kit/effects/praise_feedback_message.h"
#include "game/ui/kit/effects/score_feedback_message.h"
#include "game/ui/kit/effects/ui_animation.h"
#include "game/ui/kit/effects/ui_composite_animation.h"
#include "game/ui/kit/effects/ui_particle_jump_animation.h"
#include "game/ui/kit/effects/ui_rotate_animation.h"
#include "game/ui/kit/effects/ui_shake_animation.h"

void RegisterUiEffectsTypes() {
    engine::RegisterType<UIAnimation>();
    engine::RegisterType<UICompositeAnimation>();
    engine::RegisterType<UIRotateAnimation>();
    engine::RegisterType<UIShakeAnimation>();
    engine::RegisterType<UIParticleJumpAnimation>();
    engine::RegisterType<FeedbackImage>();
    engine::RegisterType<FeedbackMessage>();
    engine::RegisterType<ScoreFeedbackMessage>();
    engine::RegisterType<PraiseFeedbackMessage>();
}
