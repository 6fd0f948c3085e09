/*
 * Enters the UI effects and the floating feedback components into the engine's type registry, so
 * that they can be looked up by type, as the object copier does.
 */
#include "game/ui/effects/effects_types.h"

#include "engine/scene/reflect.h"
#include "game/ui/effects/feedback_image.h"
#include "game/ui/effects/feedback_message.h"
#include "game/ui/effects/score_feedback_message.h"
#include "game/ui/effects/ui_animation.h"
#include "game/ui/effects/ui_composite_animation.h"
#include "game/ui/effects/ui_particle_jump_animation.h"
#include "game/ui/effects/ui_rotate_animation.h"
#include "game/ui/effects/ui_shake_animation.h"

void RegisterUiEffectsTypes() {
    engine::RegisterType<UIAnimation>();
    engine::RegisterType<UICompositeAnimation>();
    engine::RegisterType<UIRotateAnimation>();
    engine::RegisterType<UIShakeAnimation>();
    engine::RegisterType<UIParticleJumpAnimation>();
    // FeedbackGraphic is an abstract template without an entry of its own; its concrete classes
    // list the inherited timing fields in their Reflect.
    engine::RegisterType<FeedbackImage>();
    engine::RegisterType<FeedbackMessage>();
    engine::RegisterType<ScoreFeedbackMessage>();
}
