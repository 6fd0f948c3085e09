#include "engine/tween/tween_system.h"

#include "engine/core/state_reset.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "engine/tween/tween_manager.h"

namespace engine {

void RegisterTweenSystem() {
    Frame::AddSystem(FramePhase::AfterRoutines, "tweens",
                     [] { TweenManager::Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
    StateReset::Add("tweens", [] { TweenManager::KillAll(); });
    // Tweens without a target may still call into the old scene's components.
    static const bool listening = [] {
        SceneManager::AddUnloadingListener([](Scene&) { TweenManager::KillAll(); });
        return true;
    }();
    (void)listening;
}

}  // namespace engine
