/*
 * Runs the registration functions of the engine's libraries one after another behind a single
 * call; their sequence is part of what the header promises, so a new library's call needs a
 * deliberate place in it.
 */
#include "engine/engine_module.h"

#include "engine/animation/animation_module.h"
#include "engine/audio/audio_module.h"
#include "engine/camera_rig/camera_rig_module.h"
#include "engine/navigation/navigation_module.h"
#include "engine/physics/physics_module.h"
#include "engine/render/render_module.h"
#include "engine/scene/scene_module.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_module.h"

namespace engine {

void RegisterEngineTypes() {
    RegisterSceneTypes();
    RegisterTweenSystem();
    RegisterAudioTypes();
    RegisterRenderTypes();
    RegisterAnimationTypes();
    RegisterCameraRigTypes();
    RegisterUiTypes();
    RegisterPhysicsTypes();
    RegisterNavigationTypes();
}

}  // namespace engine
