#include "engine/engine_module.h"

#include "engine/animation/animation_types.h"
#include "engine/audio/audio_types.h"
#include "engine/camera_rig/camera_rig_types.h"
#include "engine/navigation/navigation_module.h"
#include "engine/physics/physics_module.h"
#include "engine/render/components/render_types.h"
#include "engine/scene/scene_types.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_types.h"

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
