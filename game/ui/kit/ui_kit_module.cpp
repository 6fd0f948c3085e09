/*
 * Fills the engine's type registry with the UI kit's component classes in a single call, and also
 * hooks the open offers into the engine's state reset. A component class that declares itself with
 * ENGINE_COMPONENT needs a line here too, since the game refuses to start while such a class is
 * unregistered.
 */
#include "game/ui/kit/ui_kit_module.h"

#include "engine/core/state_reset.h"
#include "engine/scene/reflection.h"
#include "game/ui/kit/counter.h"
#include "game/ui/kit/effects/feedback_image.h"
#include "game/ui/kit/effects/feedback_message.h"
#include "game/ui/kit/effects/praise_feedback_message.h"
#include "game/ui/kit/effects/score_feedback_message.h"
#include "game/ui/kit/effects/ui_animation.h"
#include "game/ui/kit/effects/ui_composite_animation.h"
#include "game/ui/kit/effects/ui_particle_jump_animation.h"
#include "game/ui/kit/effects/ui_rotate_animation.h"
#include "game/ui/kit/effects/ui_shake_animation.h"
#include "game/ui/kit/open_offer.h"
#include "game/ui/kit/panel.h"
#include "game/ui/kit/progress_bar.h"
#include "game/ui/kit/safe_area.h"
#include "game/ui/kit/screen_ratio_scaler.h"

void RegisterUiKitTypes() {
    engine::RegisterType<Panel>();
    engine::RegisterType<Counter>();
    engine::RegisterType<ProgressBar>();
    engine::RegisterType<AspectRatioScaler>();
    engine::RegisterType<SafeArea>();
    // Not a type registration: only the function's address is handed over, with a label, so the
    // reset can call it later.
    engine::StateReset::Add("open offers", &OpenOffer::ResetForTests);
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
